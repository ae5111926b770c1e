// The properties of what an entity draws next: colour, layer, linetype, line weight and fill.
// The host sets them to the entity's own properties before it calls worldDraw; a change holds
// for every primitive drawn after it, until the next change.
#pragma once

#include "cad/adesk.h"
#include "cad/cm_color.h"
#include "cad/db_enums.h"
#include "cad/db_object_id.h"
#include "cad/gi/gi_types.h"

class AcGiSubEntityTraits {
 public:
  virtual ~AcGiSubEntityTraits() = default;

  // Colour index: 1 to 255 the usual palette, 0 by block, 256 by layer.
  virtual void setColor(Adesk::UInt16 color) = 0;
  // A true colour, or any colour the entity holds; an index colour sets the index.
  virtual void setTrueColor(const AcCmColor& color) = 0;
  virtual void setLayer(AcDbObjectId layerId) = 0;
  virtual void setLineType(AcDbObjectId linetypeId) = 0;
  virtual void setSelectionMarker(Adesk::GsMarker markerId) = 0;
  virtual void setFillType(AcGiFillType fillType) = 0;
  virtual void setLineWeight(AcDb::LineWeight lineWeight) = 0;
  virtual void setLineTypeScale(double scale = 1.0) = 0;
  virtual void setThickness(double thickness) = 0;

  virtual Adesk::UInt16 color() const = 0;
  virtual AcCmColor trueColor() const = 0;
  virtual AcDbObjectId layerId() const = 0;
  virtual AcDbObjectId lineTypeId() const = 0;
  virtual AcGiFillType fillType() const = 0;
  virtual AcDb::LineWeight lineWeight() const = 0;
  virtual double lineTypeScale() const = 0;
  virtual double thickness() const = 0;

 protected:
  AcGiSubEntityTraits() = default;
  AcGiSubEntityTraits(const AcGiSubEntityTraits&) = default;
  AcGiSubEntityTraits& operator=(const AcGiSubEntityTraits&) = default;
};
