// A 3D face: three or four corners in space (the fourth repeats the third for a triangle),
// drawn as its edges, of which the flags may hide any.
#pragma once

#include "cad/db_entity.h"

class AcDbFace : public AcDbEntity {
 public:
  AcDbFace();
  ~AcDbFace() override;
  ACRX_DECLARE_MEMBERS(AcDbFace);

  AcGePoint3d corner(int index) const;
  bool isEdgeVisibleAt(int index) const { return (data_.invisibleEdges & (1 << index)) == 0; }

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

  // The corners in world coordinates; the codes are in the table.
  struct Data {
    AcGePoint3d first, second, third, fourth;
    Adesk::Int16 invisibleEdges = 0;
  };

 private:
  Data data_;
};
