// Entities: the objects that have graphics and stand in a space of the drawing. Besides
// its own geometry every entity has the common properties below, and a custom entity
// overrides the virtual operations it needs; the others keep the behaviour given here.
#pragma once

#include "cad/cm_color.h"
#include "cad/db_enums.h"
#include "cad/db_extents.h"
#include "cad/db_object.h"
#include "cad/geometry.h"

class AcGiWorldDraw;

class AcDbEntity : public AcDbObject {
 public:
  ~AcDbEntity() override;
  ACRX_DECLARE_MEMBERS(AcDbEntity);

  AcDbObjectId blockId() const { return ownerId(); }

  // Common properties. The setters need the entity open for write; names are looked up in
  // the entity's database, or the working database for an entity not yet in one.
  AcCmColor color() const { return color_; }
  Adesk::UInt16 colorIndex() const { return color_.colorIndex(); }
  virtual Acad::ErrorStatus setColor(const AcCmColor& color, Adesk::Boolean doSubents = true);
  virtual Acad::ErrorStatus setColorIndex(Adesk::UInt16 color, Adesk::Boolean doSubents = true);
  AcDbObjectId layerId() const { return layerId_; }
  // The name of the layer; the caller releases it with acdbFree. Null without a layer.
  ACHAR* layer() const;
  virtual Acad::ErrorStatus setLayer(AcDbObjectId layer, bool doSubents = true);
  virtual Acad::ErrorStatus setLayer(const ACHAR* layerName, bool doSubents = true);
  AcDbObjectId linetypeId() const { return linetypeId_; }
  // The name of the linetype; the caller releases it with acdbFree. Null without one.
  ACHAR* linetype() const;
  virtual Acad::ErrorStatus setLinetype(AcDbObjectId linetype, bool doSubents = true);
  virtual Acad::ErrorStatus setLinetype(const ACHAR* linetypeName, bool doSubents = true);
  double linetypeScale() const { return linetypeScale_; }
  virtual Acad::ErrorStatus setLinetypeScale(double scale, bool doSubents = true);
  AcDb::LineWeight lineWeight() const { return lineWeight_; }
  virtual Acad::ErrorStatus setLineWeight(AcDb::LineWeight weight, bool doSubents = true);
  AcDb::Visibility visibility() const { return visibility_; }
  virtual Acad::ErrorStatus setVisibility(AcDb::Visibility visibility, bool doSubents = true);
  // Layer 0, linetype and colour by layer, the database's current layer when it has one.
  void setDatabaseDefaults(AcDbDatabase* database = nullptr);
  // Copies the common properties of another entity.
  Acad::ErrorStatus setPropertiesFrom(const AcDbEntity* other, bool doSubents = true);

  // Graphics: draws into the given geometry; false asks for a viewport-dependent draw.
  virtual Adesk::Boolean worldDraw(AcGiWorldDraw* mode);
  // Prints the entity's description on the command line.
  virtual void list() const;

  virtual Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
  virtual Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                           const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                           const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                           AcDbIntArray& geomIds) const;
  virtual Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                          AcDbIntArray& geomIds) const;
  virtual Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);
  virtual Acad::ErrorStatus getStretchPoints(AcGePoint3dArray& stretchPoints) const;
  virtual Acad::ErrorStatus moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);
  virtual Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);
  // A transformed copy, not in any database; the base copies through clone and transformBy.
  virtual Acad::ErrorStatus getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& entity) const;
  // Simpler entities that together make this one; the caller owns them. The base has none.
  virtual Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbEntity();

 private:
  AcCmColor color_;
  AcDbObjectId layerId_;
  AcDbObjectId linetypeId_;
  double linetypeScale_ = 1.0;
  AcDb::LineWeight lineWeight_ = AcDb::kLnWtByLayer;
  AcDb::Visibility visibility_ = AcDb::kVisible;
};

Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& entity, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);
