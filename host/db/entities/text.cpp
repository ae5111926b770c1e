#include "cad/db_text.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "cad/database.h"
#include "cad/db_text_style_table.h"
#include "cad/ed_output.h"
#include "cad/gi/world_draw.h"
#include "cad/heap.h"
#include "db/db_class.h"
#include "db/entities/plane.h"
#include "db/entities/text_placement.h"
#include "db/field_table.h"
#include "db/peek.h"
#include "db/symbol_lookup.h"

namespace {

using Data = AcDbText::Data;
using hostcad::db::Field;
using hostcad::db::Unit;
using hostcad::db::Write;

const std::u16string kSubclass = u"AcDbText";

// Files keep both points in the plane's coordinates. The style (7) is written between the
// oblique angle and the generation flags; the vertical mode has a part of its own.
const Field<Data> kHeadFields[] = {
    {39, &Data::thickness, Write::UnlessDefault},
    {10, &Data::position},
    {40, &Data::height},
    {1, &Data::text},
    {50, &Data::rotation, Write::UnlessDefault, Unit::Degrees},
    {41, &Data::widthFactor, Write::UnlessDefault},
    {51, &Data::oblique, Write::UnlessDefault, Unit::Degrees},
};
const Field<Data> kMiddleFields[] = {
    {71, &Data::generation, Write::UnlessDefault},
    {72, &Data::horizontalMode, Write::UnlessDefault},
};
const Field<Data> kAlignmentFields[] = {
    {11, &Data::alignmentPoint},
};
const Field<Data> kTailFields[] = {
    {210, &Data::normal, Write::UnlessDefault},
};
const Field<Data> kVerticalFields[] = {
    {73, &Data::verticalMode, Write::UnlessDefault},
};

// Decides which point rules: drawing, extents, the second grip and the alignment point in DXF all
// depend on it.
bool aligned(const Data& data) { return data.horizontalMode != 0 || data.verticalMode != 0; }

}  // namespace

HOSTCAD_DEFINE_DB_MEMBERS(AcDbText, AcDbEntity, ACRX_T("TEXT"))

AcDbText::AcDbText() = default;
AcDbText::AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style, double height, double rotation)
    : style_(style) {
  data_.position = position;
  data_.text = text != nullptr ? text : u"";
  if (height > 0) data_.height = height;
  data_.rotation = rotation;
}
AcDbText::~AcDbText() = default;

Acad::ErrorStatus AcDbText::setPosition(const AcGePoint3d& position) {
  assertWriteEnabled();
  data_.position = position;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setAlignmentPoint(const AcGePoint3d& point) {
  assertWriteEnabled();
  data_.alignmentPoint = point;
  return Acad::eOk;
}

ACHAR* AcDbText::textString() const {
  // The caller gets a copy of its own, with room for the closing zero: four characters take (4 +
  // 1) * 2 = 10 bytes. A failed allocation returns null.
  auto* copy = static_cast<ACHAR*>(acdbAlloc((data_.text.size() + 1) * sizeof(ACHAR)));
  if (copy != nullptr) std::memcpy(copy, data_.text.c_str(), (data_.text.size() + 1) * sizeof(ACHAR));
  return copy;
}

Acad::ErrorStatus AcDbText::setTextString(const ACHAR* text) {
  if (text == nullptr) return Acad::eNullObjectPointer;
  assertWriteEnabled();
  data_.text = text;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setTextStyle(AcDbObjectId style) {
  assertWriteEnabled();
  style_ = style;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setHeight(double height) {
  // Written as a negated test so that NaN is refused along with 0 and negative heights.
  if (!(height > 0)) return Acad::eInvalidInput;
  assertWriteEnabled();
  data_.height = height;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setRotation(double angle) {
  assertWriteEnabled();
  data_.rotation = angle;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setWidthFactor(double factor) {
  if (!(factor > 0)) return Acad::eInvalidInput;
  assertWriteEnabled();
  data_.widthFactor = factor;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setOblique(double angle) {
  assertWriteEnabled();
  data_.oblique = angle;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setHorizontalMode(AcDb::TextHorzMode mode) {
  assertWriteEnabled();
  data_.horizontalMode = static_cast<Adesk::Int16>(mode);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setVerticalMode(AcDb::TextVertMode mode) {
  assertWriteEnabled();
  data_.verticalMode = static_cast<Adesk::Int16>(mode);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::mirrorInX(bool mirrored) {
  assertWriteEnabled();
  // Bit 2 is the one giStyleOf passes on as backward; bit 4 is left alone, so 4 becomes 6 when
  // this is switched on.
  data_.generation = static_cast<Adesk::Int16>(mirrored ? data_.generation | 2 : data_.generation & ~2);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::mirrorInY(bool mirrored) {
  assertWriteEnabled();
  // Bit 4 draws the text upside down and is independent of bit 2.
  data_.generation = static_cast<Adesk::Int16>(mirrored ? data_.generation | 4 : data_.generation & ~4);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setThickness(double thickness) {
  assertWriteEnabled();
  data_.thickness = thickness;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setNormal(const AcGeVector3d& normal) {
  if (normal.length() <= 1e-12) return Acad::eInvalidInput;
  assertWriteEnabled();
  data_.normal = normal.normal();
  return Acad::eOk;
}

namespace {

AcGiTextStyle giStyleOf(AcDbObjectId styleId, const Data& data) {
  AcGiTextStyle style;
  // If the style record cannot be reached, the font names stay unset, but the values below still
  // apply.
  if (auto* record = hostcad::db::peek<AcDbTextStyleTableRecord>(styleId)) {
    style.setFileName(record->fileName());
    style.setBigFontFileName(record->bigFontFileName());
    style.setStyleName(record->name());
  }
  // Height, width factor and slant come from the entity, not from the style record.
  style.setTextSize(data.height);
  style.setXScale(data.widthFactor);
  style.setObliqueAngle(data.oblique);
  style.setBackward((data.generation & 2) != 0);
  style.setUpsideDown((data.generation & 4) != 0);
  return style;
}

}  // namespace

Adesk::Boolean AcDbText::worldDraw(AcGiWorldDraw* mode) {
  assertReadEnabled();
  AcGiTextStyle style = giStyleOf(style_, data_);
  hostcad::db::TextPlacement placed = hostcad::db::placeText(data_, style);
  style.setTextSize(placed.height);
  style.setXScale(placed.widthFactor);
  mode->geometry().text(placed.start, data_.normal, placed.direction, data_.text.c_str(), -1, Adesk::kFalse, style);
  return Adesk::kTrue;
}

void AcDbText::list() const {
  AcDbEntity::list();
  acutPrintf(u"\n  Style = \"%s\"\n  start point, X=%g  Y=%g  Z=%g\n  height %g\n  text %s",
             hostcad::db::recordName(style_).c_str(), data_.position.x, data_.position.y, data_.position.z,
             data_.height, data_.text.c_str());
  static const char16_t* const kHorizontal[] = {u"left", u"center", u"right", u"aligned", u"middle", u"fit"};
  static const char16_t* const kVertical[] = {u"baseline", u"bottom", u"middle", u"top"};
  acutPrintf(u"\n  justification %s %s", kVertical[verticalMode()], kHorizontal[horizontalMode()]);
  if (aligned(data_))
    acutPrintf(u"\n  alignment point, X=%g  Y=%g  Z=%g", data_.alignmentPoint.x, data_.alignmentPoint.y,
               data_.alignmentPoint.z);
  acutPrintf(u"\n  rotation angle %g\n  width scale factor %g\n  obliquing angle %g%s%s",
             data_.rotation * 180.0 / 3.141592653589793, data_.widthFactor, data_.oblique * 180.0 / 3.141592653589793,
             isMirroredInX() ? u"\n  backward" : u"", isMirroredInY() ? u"\n  upside down" : u"");
}

Acad::ErrorStatus AcDbText::getGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  hostcad::db::TextPlacement placed = hostcad::db::placeText(data_, giStyleOf(style_, data_));
  extents.reset();
  for (const AcGePoint3d& corner : placed.corners) extents.addPoint(corner);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d&,
                                           const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                           AcDbIntArray&) const {
  assertReadEnabled();
  // The point the text hangs from: its start, unless it hangs from its alignment point.
  bool fromStart = !aligned(data_) || horizontalMode() == AcDb::kTextAlign || horizontalMode() == AcDb::kTextFit;
  if (mode == AcDb::kOsModeIns) snapPoints.append(fromStart ? data_.position : data_.alignmentPoint);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  gripPoints.append(data_.position);
  // The second grip exists only while an alignment mode is set, and moveGripPointsAt makes the
  // same test for index 1.
  if (aligned(data_)) gripPoints.append(data_.alignmentPoint);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  for (int index : indices) {
    if (index == 0) data_.position += offset;
    if (index == 1 && aligned(data_)) data_.alignmentPoint += offset;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::transformBy(const AcGeMatrix3d& xform) {
  if (!xform.isUniScaledOrtho()) return Acad::eInvalidInput;
  assertWriteEnabled();
  AcGeVector3d along = hostcad::db::planeDirection(data_.normal, data_.rotation);
  // Text stays readable through a mirror, and text that fills the line between its points then
  // runs between them the other way; its place and its plane follow the mirror.
  bool turnedBack = false;
  AcGeVector3d direction = hostcad::db::readableDirection(along, xform, &turnedBack);
  data_.position.transformBy(xform);
  data_.alignmentPoint.transformBy(xform);
  if (turnedBack && (horizontalMode() == AcDb::kTextAlign || horizontalMode() == AcDb::kTextFit))
    std::swap(data_.position, data_.alignmentPoint);
  data_.normal = hostcad::db::transformedNormal(data_.normal, xform);
  data_.rotation = hostcad::db::planeAngle(data_.normal, direction);
  data_.height *= xform.scale();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  // The style is an object id, so it has to be written before the id translation filer leaves on
  // the next line.
  filer->writeHardPointerId(style_);
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  // dwgInFields goes through the five tables in this same order, and a change on one side has to
  // be made on the other. Unlike DXF, the alignment point is written whether or not it is in use.
  for (auto fields : {std::span<const Field<Data>>(kHeadFields), std::span<const Field<Data>>(kMiddleFields),
                      std::span<const Field<Data>>(kAlignmentFields), std::span<const Field<Data>>(kTailFields),
                      std::span<const Field<Data>>(kVerticalFields)})
    hostcad::db::writeDwgFields<Data>(filer, data_, fields);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbText::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
  AcDbHardPointerId style;
  if (Acad::ErrorStatus status = filer->readHardPointerId(&style); status != Acad::eOk) return status;
  // Stored before the early return, so an id translation filer updates the style without touching
  // the other fields.
  style_ = style;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  for (auto fields : {std::span<const Field<Data>>(kHeadFields), std::span<const Field<Data>>(kMiddleFields),
                      std::span<const Field<Data>>(kAlignmentFields), std::span<const Field<Data>>(kTailFields),
                      std::span<const Field<Data>>(kVerticalFields)}) {
    if (Acad::ErrorStatus status = hostcad::db::readDwgFields<Data>(filer, data_, fields); status != Acad::eOk)
      return status;
  }
  return hostcad::db::readKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbText::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  Data inPlane = data_;
  inPlane.position = hostcad::db::worldToPlane(data_.normal, data_.position);
  inPlane.alignmentPoint = hostcad::db::worldToPlane(data_.normal, data_.alignmentPoint);
  filer->writeString(AcDb::kDxfSubclass, kSubclass.c_str());
  hostcad::db::writeDxfFields<Data>(filer, inPlane, kHeadFields);
  std::u16string style = hostcad::db::recordName(style_);
  if (!style.empty()) filer->writeString(AcDb::kDxfTextStyleName, style.c_str());
  hostcad::db::writeDxfFields<Data>(filer, inPlane, kMiddleFields);
  if (aligned(data_)) hostcad::db::writeDxfFields<Data>(filer, inPlane, kAlignmentFields);
  hostcad::db::writeDxfFields<Data>(filer, inPlane, kTailFields);
  hostcad::db::writeKept(filer, *this, kSubclass);
  // An attribute definition keeps the vertical mode in a part of its own.
  if (isA() != desc()) return filer->filerStatus();
  filer->writeString(AcDb::kDxfSubclass, kSubclass.c_str());
  return hostcad::db::writeDxfFields<Data>(filer, inPlane, kVerticalFields);
}

Acad::ErrorStatus AcDbText::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dxfInFields(filer); status != Acad::eOk) return status;
  filer->atSubclassData(kSubclass.c_str());
  AcDbDatabase* db = database() != nullptr ? database() : filer->database();
  bool hadAlignmentPoint = false;
  auto other = [&](const resbuf& item) {
    // The second marker of the same name opens the vertical mode's part.
    if (item.restype == 100 && item.resval.rstring != nullptr && std::u16string_view(item.resval.rstring) == kSubclass)
      return true;
    if (item.restype == 7) {
      if (db != nullptr)
        style_ =
            hostcad::db::findOrAddTextStyle(*db, item.resval.rstring != nullptr ? item.resval.rstring : u"Standard");
      return true;
    }
    if (item.restype == 11) hadAlignmentPoint = true;
    for (auto fields : {std::span<const Field<Data>>(kMiddleFields), std::span<const Field<Data>>(kAlignmentFields),
                        std::span<const Field<Data>>(kTailFields), std::span<const Field<Data>>(kVerticalFields)}) {
      if (hostcad::db::readDxfField<Data>(item, data_, fields)) return true;
    }
    return false;
  };
  Acad::ErrorStatus status =
      hostcad::db::readDxfSection<Data>(filer, *this, kSubclass, data_, kHeadFields, isA() == desc(), other);
  if (data_.normal.length() <= 1e-12) data_.normal = AcGeVector3d(0, 0, 1);
  data_.position = hostcad::db::planeToWorld(data_.normal, data_.position);
  data_.alignmentPoint =
      hadAlignmentPoint ? hostcad::db::planeToWorld(data_.normal, data_.alignmentPoint) : data_.position;
  if (style_.isNull() && db != nullptr) style_ = hostcad::db::findOrAddTextStyle(*db, u"Standard");
  return status;
}
