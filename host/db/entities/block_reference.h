// An insert of a block definition: placed at a point, scaled on each axis (a negative scale
// mirrors), turned in the plane of its normal, and repeated in columns and rows. The attributes
// that follow it in files are kept with it as records and drawn as its text.
#pragma once

#include <string>
#include <vector>

#include "cad/db_entity.h"

class AcGiWorldDraw;

class AcDbBlockReference : public AcDbEntity {
 public:
  AcDbBlockReference();
  // An insert of the block of that name at the position, turned by rotation about the normal.
  AcDbBlockReference(const AcGePoint3d& position, std::u16string blockName, double rotation = 0.0,
                     const AcGeVector3d& normal = AcGeVector3d::kZAxis);
  ~AcDbBlockReference() override;
  ACRX_DECLARE_MEMBERS(AcDbBlockReference);

  const std::u16string& blockName() const { return data_.blockName; }
  // The block definition of that name in the entity's database; null when there is none.
  AcDbObjectId blockTableRecord() const;
  AcGePoint3d position() const { return data_.position; }
  AcGeVector3d normal() const { return data_.normal; }
  double xScale() const { return data_.xScale; }
  double yScale() const { return data_.yScale; }
  double zScale() const { return data_.zScale; }
  double rotation() const { return data_.rotation; }

  // Block coordinates to world coordinates, one matrix per cell of the array, the first cell
  // first (at most 100,000 cells). The block's base point goes to the position.
  std::vector<AcGeMatrix3d> cellTransforms() const;
  // The text of the attributes that are not invisible, in world coordinates.
  void drawAttributes(AcGiWorldDraw* mode) const;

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

  // What the insert files, the position in world coordinates; the group codes are in its table.
  struct Data {
    Adesk::Int16 attributesFollow = 0;
    std::u16string blockName;
    AcGePoint3d position;
    double xScale = 1.0;
    double yScale = 1.0;
    double zScale = 1.0;
    double rotation = 0.0;
    Adesk::Int16 columns = 1;
    Adesk::Int16 rows = 1;
    double columnSpacing = 0.0;
    double rowSpacing = 0.0;
    AcGeVector3d normal{0, 0, 1};
  };

 private:
  // Block coordinates to world for the cell at (column, row) of a block whose base is base.
  AcGeMatrix3d cellTransform(int column, int row, const AcGePoint3d& base) const;

  Data data_;
  // The marker the file gave this part: arrays have one of their own.
  std::u16string subclass_;
};
