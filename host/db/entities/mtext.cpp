#include "db/entities/mtext.h"

#include <cmath>

#include "cad/database.h"
#include "cad/db_text_style_table.h"
#include "cad/ed_output.h"
#include "cad/gi/text_style.h"
#include "cad/gi/world_draw.h"
#include "db/db_class.h"
#include "db/entities/mtext_layout.h"
#include "db/entities/plane.h"
#include "db/field_table.h"
#include "db/peek.h"
#include "db/symbol_lookup.h"

namespace {

using Data = AcDbMText::Data;
using hostcad::db::Field;
using hostcad::db::Write;

const std::u16string kSubclass = u"AcDbMText";

// The text stands between the head and the style (7): chunks of 250 characters in 3 groups,
// the last in 1. The tail follows the style.
const Field<Data> kHeadFields[] = {
    {10, &Data::location}, {40, &Data::height}, {41, &Data::width}, {71, &Data::attachment}, {72, &Data::flowDirection},
};
const Field<Data> kTailFields[] = {
    {210, &Data::normal, Write::UnlessDefault},
    {11, &Data::xDirection, Write::UnlessDefault},
    {50, &Data::rotation, Write::UnlessDefault, hostcad::db::Unit::Degrees},
    {73, &Data::spacingStyle, Write::UnlessDefault},
    {44, &Data::spacingFactor, Write::UnlessDefault},
};
constexpr std::size_t kChunk = 250;

AcGiTextStyle styleOf(AcDbObjectId styleId, double height) {
  AcGiTextStyle style;
  if (auto* record = hostcad::db::peek<AcDbTextStyleTableRecord>(styleId)) {
    style.setFileName(record->fileName());
    style.setBigFontFileName(record->bigFontFileName());
    style.setStyleName(record->name());
  }
  style.setTextSize(height);
  return style;
}

}  // namespace

HOSTCAD_DEFINE_DB_MEMBERS(AcDbMText, AcDbEntity, ACRX_T("MTEXT"))

AcDbMText::AcDbMText() = default;
AcDbMText::~AcDbMText() = default;

AcGeVector3d AcDbMText::direction() const {
  AcGeVector3d x = data_.xDirection - data_.normal * data_.xDirection.dotProduct(data_.normal);
  if (x.length() > 1e-12) return x.normal();
  return hostcad::db::planeDirection(data_.normal, data_.rotation);
}

namespace {

struct Frame {
  AcGePoint3d origin;
  AcGeVector3d along, up;
  AcGePoint3d at(double x, double y) const { return origin + along * x + up * y; }
};

hostcad::db::MTextBlock layOut(const Data& data, const AcGiTextStyle& style) {
  hostcad::db::MTextLook base;
  base.height = data.height;
  auto paragraphs = hostcad::db::parseMText(data.contents, base);
  return hostcad::db::layOutMText(paragraphs, data.width, data.attachment, data.spacingFactor, style);
}

}  // namespace

Adesk::Boolean AcDbMText::worldDraw(AcGiWorldDraw* mode) {
  assertReadEnabled();
  AcGiTextStyle style = styleOf(style_, data_.height);
  hostcad::db::MTextBlock block = layOut(data_, style);
  AcGeVector3d along = direction();
  Frame frame{data_.location, along, data_.normal.crossProduct(along).normal()};
  AcGiSubEntityTraits& traits = mode->subEntityTraits();
  AcCmColor color = traits.trueColor();
  for (const auto& placed : block.runs) {
    const hostcad::db::MTextLook& look = placed.run.look;
    if (look.trueColor) {
      AcCmColor own;
      own.setRGB(static_cast<Adesk::UInt8>((*look.trueColor >> 16) & 0xFF),
                 static_cast<Adesk::UInt8>((*look.trueColor >> 8) & 0xFF),
                 static_cast<Adesk::UInt8>(*look.trueColor & 0xFF));
      traits.setTrueColor(own);
    } else if (look.colorIndex) {
      traits.setColor(static_cast<Adesk::UInt16>(*look.colorIndex));
    } else {
      traits.setTrueColor(color);
    }
    AcGiTextStyle runStyle = hostcad::db::runStyle(style, look);
    mode->geometry().text(frame.at(placed.origin.x, placed.origin.y), data_.normal, along, placed.run.text.c_str(), -1,
                          Adesk::kTrue, runStyle);
    // Under-, over- and strike-through lines run the width of the run.
    for (auto [on, height] : {std::pair{look.underline, -0.2}, {look.overline, 1.2}, {look.strike, 0.5}}) {
      if (!on) continue;
      double y = placed.origin.y + height * look.height;
      const AcGePoint3d line[] = {frame.at(placed.origin.x, y), frame.at(placed.origin.x + placed.width, y)};
      mode->geometry().polyline(2, line);
    }
  }
  traits.setTrueColor(color);
  return Adesk::kTrue;
}

void AcDbMText::list() const {
  AcDbEntity::list();
  acutPrintf(u"\n  Location: X=%g  Y=%g  Z=%g\n  Width: %g\n  Text height: %g\n  Attachment: %d\n  Contents: %s",
             data_.location.x, data_.location.y, data_.location.z, data_.width, data_.height,
             static_cast<int>(data_.attachment), data_.contents.c_str());
}

Acad::ErrorStatus AcDbMText::getGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  hostcad::db::MTextBlock block = layOut(data_, styleOf(style_, data_.height));
  AcGeVector3d along = direction();
  Frame frame{data_.location, along, data_.normal.crossProduct(along).normal()};
  extents.reset();
  extents.addPoint(data_.location);
  for (double x : {block.min.x, block.max.x})
    for (double y : {block.min.y, block.max.y}) extents.addPoint(frame.at(x, y));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d&,
                                            const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                            AcDbIntArray&) const {
  assertReadEnabled();
  if (mode == AcDb::kOsModeIns || mode == AcDb::kOsModeNode) snapPoints.append(data_.location);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  gripPoints.append(data_.location);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  for (int index : indices)
    if (index == 0) data_.location += offset;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::transformBy(const AcGeMatrix3d& xform) {
  if (!xform.isUniScaledOrtho()) return Acad::eInvalidInput;
  assertWriteEnabled();
  // Text stays readable through a mirror; its place and its plane follow the mirror.
  AcGeVector3d moved = hostcad::db::readableDirection(direction(), xform).normal();
  data_.location.transformBy(xform);
  data_.normal = hostcad::db::transformedNormal(data_.normal, xform);
  data_.xDirection = moved;
  data_.rotation = hostcad::db::planeAngle(data_.normal, moved);
  data_.height *= xform.scale();
  data_.width *= xform.scale();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  filer->writeHardPointerId(style_);
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  hostcad::db::writeDwgFields<Data>(filer, data_, kHeadFields);
  filer->writeString(data_.contents.c_str());
  hostcad::db::writeDwgFields<Data>(filer, data_, kTailFields);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbMText::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
  AcDbHardPointerId style;
  if (Acad::ErrorStatus status = filer->readHardPointerId(&style); status != Acad::eOk) return status;
  style_ = style;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  if (Acad::ErrorStatus status = hostcad::db::readDwgFields<Data>(filer, data_, kHeadFields); status != Acad::eOk)
    return status;
  if (Acad::ErrorStatus status = hostcad::db::readWide(filer, data_.contents); status != Acad::eOk) return status;
  if (Acad::ErrorStatus status = hostcad::db::readDwgFields<Data>(filer, data_, kTailFields); status != Acad::eOk)
    return status;
  return hostcad::db::readKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbMText::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeString(AcDb::kDxfSubclass, kSubclass.c_str());
  hostcad::db::writeDxfFields<Data>(filer, data_, kHeadFields);
  std::u16string_view rest = data_.contents;
  // A chunk never ends inside a surrogate pair, so each stays text of its own.
  while (rest.size() > kChunk) {
    std::size_t cut = kChunk;
    if (rest[cut - 1] >= 0xD800 && rest[cut - 1] <= 0xDBFF) --cut;
    filer->writeString(static_cast<AcDb::DxfCode>(3), std::u16string(rest.substr(0, cut)).c_str());
    rest.remove_prefix(cut);
  }
  filer->writeString(static_cast<AcDb::DxfCode>(1), std::u16string(rest).c_str());
  std::u16string style = hostcad::db::recordName(style_);
  if (!style.empty()) filer->writeString(AcDb::kDxfTextStyleName, style.c_str());
  hostcad::db::writeDxfFields<Data>(filer, data_, kTailFields);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbMText::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dxfInFields(filer); status != Acad::eOk) return status;
  filer->atSubclassData(kSubclass.c_str());
  AcDbDatabase* db = database() != nullptr ? database() : filer->database();
  std::u16string chunks, last;
  auto other = [&](const resbuf& item) {
    const char16_t* text = item.resval.rstring != nullptr ? item.resval.rstring : u"";
    switch (item.restype) {
      case 3:
        chunks += text;
        return true;
      case 1:
        last = text;
        return true;
      case 7:
        if (db != nullptr) style_ = hostcad::db::findOrAddTextStyle(*db, text[0] != 0 ? text : u"Standard");
        return true;
      default:
        return hostcad::db::readDxfField<Data>(item, data_, kTailFields);
    }
  };
  Acad::ErrorStatus status =
      hostcad::db::readDxfSection<Data>(filer, *this, kSubclass, data_, kHeadFields, isA() == desc(), other);
  data_.contents = chunks + last;
  data_.normal = data_.normal.length() > 1e-12 ? data_.normal.normal() : AcGeVector3d(0, 0, 1);
  if (style_.isNull() && db != nullptr) style_ = hostcad::db::findOrAddTextStyle(*db, u"Standard");
  return status;
}
