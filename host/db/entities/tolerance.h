// A feature control frame (TOLERANCE): rows of boxed cells, each cell a piece of its text
// (cells parted by "%%v", rows by line feeds, geometric symbols written in the gdt font), sized by
// its dimension style's text height and gap. Its insertion point is the middle of the left
// edge of its first row.
#pragma once

#include <string>
#include <vector>

#include "cad/db_entity.h"

class AcDbFcf : public AcDbEntity {
 public:
  AcDbFcf();
  ~AcDbFcf() override;
  ACRX_DECLARE_MEMBERS(AcDbFcf);

  AcGePoint3d location() const { return data_.location; }
  const std::u16string& text() const { return data_.text; }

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

  // In world coordinates, as files keep them; the codes are in the table.
  struct Data {
    std::u16string dimensionStyle;
    AcGePoint3d location;
    std::u16string text;
    AcGeVector3d normal{0, 0, 1};
    AcGeVector3d direction{1, 0, 0};
  };

  // One boxed cell: its text as shown, where that text starts and the box's four corners.
  struct Cell {
    std::u16string text;
    AcGePoint3d start;
    AcGePoint3d corners[4];
  };

 private:
  std::vector<Cell> cells() const;
  double textHeight() const;

  Data data_;
};
