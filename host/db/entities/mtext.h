// Multi-line text: paragraphs with inline formatting, wrapped to a width, placed by one of
// nine attachment points at its insertion point and turned by its direction in the plane of
// its normal.
#pragma once

#include <string>

#include "cad/db_entity.h"

class AcDbMText : public AcDbEntity {
 public:
  AcDbMText();
  ~AcDbMText() override;
  ACRX_DECLARE_MEMBERS(AcDbMText);

  AcGePoint3d location() const { return data_.location; }
  const std::u16string& contents() const { return data_.contents; }
  double textHeight() const { return data_.height; }
  double width() const { return data_.width; }
  int attachment() const { return data_.attachment; }
  // The direction of the first line, in the world.
  AcGeVector3d direction() const;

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

  // What the text files, in world coordinates (as files keep it too); the group codes are in
  // its tables. A zero x direction is one the file did not give: the rotation says it then.
  struct Data {
    AcGePoint3d location;
    double height = 1.0;
    double width = 0.0;
    Adesk::Int16 attachment = 1;
    Adesk::Int16 flowDirection = 1;
    std::u16string contents;
    AcGeVector3d normal{0, 0, 1};
    AcGeVector3d xDirection;
    double rotation = 0.0;
    Adesk::Int16 spacingStyle = 1;
    double spacingFactor = 1.0;
  };

 private:
  Data data_;
  AcDbObjectId style_;
};
