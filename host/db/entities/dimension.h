// A dimension: drawn as the block its file names (which the dimension alone uses), or from its
// definition points when that block is missing. The parts after its own (aligned, rotated,
// angular, ...) are kept each under its marker.
#pragma once

#include <string>
#include <vector>

#include "cad/db_entity.h"

class AcDbDimension : public AcDbEntity {
 public:
  AcDbDimension();
  ~AcDbDimension() override;
  ACRX_DECLARE_MEMBERS(AcDbDimension);

  const std::u16string& blockName() const { return data_.blockName; }
  // The block that shows the dimension; null when the drawing has none of its name.
  AcDbObjectId blockTableRecord() const;
  int dimensionType() const { return data_.type & 7; }
  // What the dimension measures: from the file, or from its points.
  double measurement() const;

  Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;
  void list() const override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                   const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                   const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                   AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                  AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // The common part's modeled groups; the others of the part are kept. Points in the world.
  struct Data {
    std::u16string blockName;
    AcGePoint3d definitionPoint;
    AcGePoint3d textPoint;
    Adesk::Int16 type = 0;
    std::u16string text;
    AcGeVector3d normal{0, 0, 1};
  };

 private:
  // A definition point of the parts after the common one (13, 14, 15, 16), if the file gave it.
  bool partPoint(int code, AcGePoint3d& point) const;
  std::vector<AcGePoint3d> definitionPoints() const;
  // Every part that may keep groups: the common one (older files put all groups there) and
  // the others.
  std::vector<std::u16string> keptParts() const;

  Data data_;
  // The markers of the parts after the common one, in file order.
  std::vector<std::u16string> parts_;
};
