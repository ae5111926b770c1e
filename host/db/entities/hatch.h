// A hatch: an area bounded by loops in the plane of its normal, filled solid, with a gradient
// (drawn in its first colour) or with the lines of its pattern. The boundaries, pattern lines
// and what follows them stay as the file had them; drawing and editing read and rewrite them
// in place.
#pragma once

#include <string>

#include "cad/db_entity.h"

class AcDbHatch : public AcDbEntity {
 public:
  AcDbHatch();
  ~AcDbHatch() override;
  ACRX_DECLARE_MEMBERS(AcDbHatch);

  const std::u16string& patternName() const { return data_.patternName; }
  bool isSolidFill() const { return data_.solidFill != 0; }
  double elevation() const { return data_.elevation.z; }
  AcGeVector3d normal() const { return data_.normal; }

  Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;
  void list() const override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // The head of the hatch's record; the group codes are in its table.
  struct Data {
    AcGePoint3d elevation;  // only z counts: the height of the plane
    AcGeVector3d normal{0, 0, 1};
    std::u16string patternName;
    Adesk::Int16 solidFill = 0;
    Adesk::Int16 associative = 0;
  };

 private:
  AcGePoint3d toWorld(const AcGePoint2d& p) const;

  Data data_;
};
