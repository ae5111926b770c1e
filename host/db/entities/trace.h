// Filled quadrilaterals in the plane of their normal: TRACE and SOLID (the same record under
// two names). Files give the corners in the order 1, 2, 3, 4 where the outline runs 1, 2, 4, 3;
// three corners make a triangle (the fourth repeats the third).
#pragma once

#include <array>

#include "cad/db_entity.h"

class AcDbTrace : public AcDbEntity {
 public:
  AcDbTrace();
  ~AcDbTrace() override;
  ACRX_DECLARE_MEMBERS(AcDbTrace);

  // Corners in world coordinates, in file order.
  AcGePoint3d corner(int index) const;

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

  // The corners in the plane's coordinates, as files keep them; the codes are in the table.
  struct Data {
    AcGePoint3d first, second, third, fourth;
    double thickness = 0.0;
    AcGeVector3d normal{0, 0, 1};
  };

 private:
  Data data_;
};

class AcDbSolid : public AcDbTrace {
 public:
  AcDbSolid();
  ~AcDbSolid() override;
  ACRX_DECLARE_MEMBERS(AcDbSolid);
};
