// The context the host hands to an entity's worldDraw: what to draw with (geometry), the
// traits of what is drawn next, and why the drawing is asked for.
#pragma once

#include "cad/adesk.h"
#include "cad/gi/gi_types.h"
#include "cad/gi/sub_entity_traits.h"
#include "cad/gi/text_style.h"
#include "cad/gi/world_geometry.h"

class AcDbDatabase;

class AcGiContext {
 public:
  virtual ~AcGiContext() = default;
  virtual Adesk::Boolean isPsOut() const = 0;
  virtual Adesk::Boolean isPlotGeneration() const = 0;
  virtual AcDbDatabase* database() const = 0;
  virtual bool isBoundaryClipping() const = 0;

 protected:
  AcGiContext() = default;
};

class AcGiCommonDraw {
 public:
  virtual ~AcGiCommonDraw() = default;
  virtual AcGiRegenType regenType() const = 0;
  // True when the host wants the entity to stop drawing early.
  virtual Adesk::Boolean regenAbort() const = 0;
  virtual AcGiSubEntityTraits& subEntityTraits() const = 0;
  virtual AcGiGeometry* rawGeometry() const = 0;
  virtual Adesk::Boolean isDragging() const = 0;
  virtual AcGiContext* context() = 0;
  virtual Adesk::UInt32 numberOfIsolines() const = 0;
  // The largest distance, in world units, a tessellation may stray from the true curve near
  // the point.
  virtual double deviation(AcGiDeviationType type, const AcGePoint3d& point) const = 0;

 protected:
  AcGiCommonDraw() = default;
};

class AcGiWorldDraw : public AcGiCommonDraw {
 public:
  virtual AcGiWorldGeometry& geometry() const = 0;
};
