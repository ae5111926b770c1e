// A single line of text in a text style.
#pragma once

#include <string>

#include "cad/db_entity.h"

namespace AcDb {
// The numbers run from 0 without gaps and kTextFit is the last. horizontalMode() checks only those
// two ends, so a mode added after kTextFit needs that bound moved.
enum TextHorzMode { kTextLeft = 0, kTextCenter = 1, kTextRight = 2, kTextAlign = 3, kTextMid = 4, kTextFit = 5 };
enum TextVertMode { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };
}  // namespace AcDb

class AcDbText : public AcDbEntity {
 public:
  AcDbText();
  // Leaving out the height passes 0.0 here, whereas Data by itself starts at 2.5.
  AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style = AcDbObjectId::kNull,
           double height = 0.0, double rotation = 0.0);
  ~AcDbText() override;
  ACRX_DECLARE_MEMBERS(AcDbText);

  AcGePoint3d position() const { return data_.position; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& position);
  // The second point that centred, right and middle alignments place the text by.
  AcGePoint3d alignmentPoint() const { return data_.alignmentPoint; }
  Acad::ErrorStatus setAlignmentPoint(const AcGePoint3d& point);
  // The text; the caller releases the copy with acdbFree.
  ACHAR* textString() const;
  const ACHAR* textStringConst() const { return data_.text.c_str(); }
  Acad::ErrorStatus setTextString(const ACHAR* text);
  AcDbObjectId textStyle() const { return style_; }
  Acad::ErrorStatus setTextStyle(AcDbObjectId style);
  double height() const { return data_.height; }
  Acad::ErrorStatus setHeight(double height);
  double rotation() const { return data_.rotation; }
  Acad::ErrorStatus setRotation(double angle);
  double widthFactor() const { return data_.widthFactor; }
  Acad::ErrorStatus setWidthFactor(double factor);
  double oblique() const { return data_.oblique; }
  Acad::ErrorStatus setOblique(double angle);
  // A mode a file gave that is none of the modes reads as the first.
  AcDb::TextHorzMode horizontalMode() const {
    return data_.horizontalMode >= 0 && data_.horizontalMode <= AcDb::kTextFit
               ? static_cast<AcDb::TextHorzMode>(data_.horizontalMode)
               : AcDb::kTextLeft;
  }
  Acad::ErrorStatus setHorizontalMode(AcDb::TextHorzMode mode);
  AcDb::TextVertMode verticalMode() const {
    return data_.verticalMode >= 0 && data_.verticalMode <= AcDb::kTextTop
               ? static_cast<AcDb::TextVertMode>(data_.verticalMode)
               : AcDb::kTextBase;
  }
  Acad::ErrorStatus setVerticalMode(AcDb::TextVertMode mode);
  bool isMirroredInX() const { return (data_.generation & 2) != 0; }
  Acad::ErrorStatus mirrorInX(bool mirrored);
  bool isMirroredInY() const { return (data_.generation & 4) != 0; }
  Acad::ErrorStatus mirrorInY(bool mirrored);
  double thickness() const { return data_.thickness; }
  Acad::ErrorStatus setThickness(double thickness);
  AcGeVector3d normal() const { return data_.normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);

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

  // What the text files besides its style; the group codes are in the text's table.
  struct Data {
    AcGePoint3d position;
    AcGePoint3d alignmentPoint;
    std::u16string text;
    double height = 2.5;
    double rotation = 0.0;
    double widthFactor = 1.0;
    double oblique = 0.0;
    double thickness = 0.0;
    Adesk::Int16 generation = 0;
    // Held as a raw number because a file may give one outside the enum; read it through
    // horizontalMode(), which checks the range.
    Adesk::Int16 horizontalMode = 0;
    Adesk::Int16 verticalMode = 0;
    AcGeVector3d normal{0, 0, 1};
  };

 private:
  Data data_;
  // Refers to the style record without copying its values: the height, widthFactor and oblique in
  // Data belong to this text alone.
  AcDbObjectId style_;
};
