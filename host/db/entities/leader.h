// A leader: a line (or a spline) through its vertices to what it points at, with an arrowhead
// at its first vertex sized by its dimension style.
#pragma once

#include <vector>

#include "cad/db_entity.h"

class AcDbLeader : public AcDbEntity {
 public:
  AcDbLeader();
  ~AcDbLeader() override;
  ACRX_DECLARE_MEMBERS(AcDbLeader);

  const std::vector<AcGePoint3d>& vertices() const { return vertices_; }
  bool hasArrowHead() const { return data_.arrowHead != 0; }
  bool isSplined() const { return data_.pathType == 1; }
  // The arrowhead's length: the style's arrow size times its overall scale.
  double arrowSize() const;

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

  // The leader's single values; the vertices (10) follow them, each in the world.
  struct Data {
    std::u16string dimensionStyle;
    Adesk::Int16 arrowHead = 1;
    Adesk::Int16 pathType = 0;
    AcGeVector3d normal{0, 0, 1};
  };

 private:
  std::vector<AcGePoint3d> path() const;

  Data data_;
  std::vector<AcGePoint3d> vertices_;
};
