// Construction lines: an xline runs without end both ways through its base point, a ray one
// way from it. Pictures clip them to the view; their extents are the base point alone.
#pragma once

#include "cad/db_entity.h"

class AcDbXline : public AcDbEntity {
 public:
  AcDbXline();
  ~AcDbXline() override;
  ACRX_DECLARE_MEMBERS(AcDbXline);

  AcGePoint3d basePoint() const { return data_.base; }
  AcGeVector3d unitDir() const { return data_.direction; }
  virtual bool runsBothWays() const { return true; }

  // Draws a long stretch of the line for those that cannot clip (a picture clips it itself).
  Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;
  void list() const override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                   const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                   const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                   AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                  AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // Both in world coordinates; the codes are in the table.
  struct Data {
    AcGePoint3d base;
    AcGeVector3d direction{1, 0, 0};
  };

 protected:
  virtual const char16_t* subclassMarker() const { return u"AcDbXline"; }

 private:
  Data data_;
};

class AcDbRay : public AcDbXline {
 public:
  AcDbRay();
  ~AcDbRay() override;
  ACRX_DECLARE_MEMBERS(AcDbRay);

  bool runsBothWays() const override { return false; }

 protected:
  const char16_t* subclassMarker() const override { return u"AcDbRay"; }
};
