// An attribute definition: the text that a block's inserts fill in, with its tag, prompt and
// default value. Where it stands in model or paper space it shows its tag; inside a block it
// shows nothing, since each insert draws its own attributes.
#pragma once

#include <string>

#include "cad/db_text.h"

class AcDbAttributeDefinition : public AcDbText {
 public:
  AcDbAttributeDefinition();
  ~AcDbAttributeDefinition() override;
  ACRX_DECLARE_MEMBERS(AcDbAttributeDefinition);

  const std::u16string& tag() const { return data_.tag; }
  const std::u16string& prompt() const { return data_.prompt; }
  bool isInvisible() const { return (data_.flags & 1) != 0; }
  bool isConstant() const { return (data_.flags & 2) != 0; }

  Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;
  void list() const override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                   const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                   const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                   AcDbIntArray& geomIds) const override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // What the definition adds to its text; the codes are in the table.
  struct Data {
    std::u16string prompt;
    std::u16string tag;
    Adesk::Int16 flags = 0;
    Adesk::Int16 fieldLength = 0;
  };

 private:
  // Whether it stands in a layout rather than in a block definition.
  bool inLayout() const;
  // The definition as the text its tag makes, placed as the definition is.
  void asTagText(AcDbText& shown) const;

  Data data_;
};
