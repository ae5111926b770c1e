#include "db/entities/tolerance.h"

#include <string_view>

#include "cad/database.h"
#include "cad/db_text_style_table.h"
#include "cad/ed_output.h"
#include "cad/gi/world_draw.h"
#include "db/db_class.h"
#include "db/entities/dimension_style_values.h"
#include "db/entities/plane.h"
#include "db/field_table.h"
#include "db/peek.h"
#include "db/symbol_lookup.h"

namespace {

using Data = AcDbFcf::Data;
using hostcad::db::Field;
using hostcad::db::Write;

const std::u16string kSubclass = u"AcDbFcf";

const Field<Data> kFields[] = {
    {3, &Data::dimensionStyle}, {10, &Data::location}, {1, &Data::text}, {210, &Data::normal, Write::UnlessDefault},
    {11, &Data::direction},
};

// The drawing defaults' text height and gap, for a style that gives none.
constexpr double kDefaultTextHeight = 0.18;
constexpr double kDefaultGap = 0.09;
constexpr int kTextHeightCode = 140;
constexpr int kGapCode = 147;
constexpr int kStyleScaleCode = 40;

// The characters of the gdt font, by the letter that stands for each. Where the installed
// fonts lack a symbol's own character (position, cylindricity, symmetry, total runout,
// straightness) a look-alike that they have stands in.
char16_t gdtSymbol(char16_t letter) {
  static constexpr std::u16string_view kLetters = u"abcdefghijklmnprstu";
  static constexpr std::u16string_view kSymbols = u"∠⊥⏥⌓○∥⊘↗≡⊕⌒ⓁⓂ⌀ⓅⓈ◎⇗—";
  std::size_t at = kLetters.find(letter);
  return at == std::u16string_view::npos ? letter : kSymbols[at];
}

// A cell's text with its gdt runs ("{\Fgdt;j}") turned into their symbols.
std::u16string shownCell(std::u16string_view cell) {
  static constexpr std::u16string_view kOpen = u"{\\Fgdt;";
  std::u16string shown;
  for (std::size_t i = 0; i < cell.size();) {
    if (cell.substr(i).starts_with(kOpen)) {
      std::size_t close = cell.find(u'}', i);
      if (close == std::u16string_view::npos) close = cell.size();
      for (std::size_t k = i + kOpen.size(); k < close; ++k) shown += gdtSymbol(cell[k]);
      i = close + 1;
      continue;
    }
    shown += cell[i++];
  }
  return shown;
}

std::vector<std::u16string_view> split(std::u16string_view text, std::u16string_view separator) {
  std::vector<std::u16string_view> parts;
  for (std::size_t at = text.find(separator); at != std::u16string_view::npos; at = text.find(separator)) {
    parts.push_back(text.substr(0, at));
    text.remove_prefix(at + separator.size());
  }
  parts.push_back(text);
  return parts;
}

AcGiTextStyle standardStyle(AcDbDatabase* db, double height) {
  AcGiTextStyle style;
  auto* record =
      db != nullptr
          ? hostcad::db::peek<AcDbTextStyleTableRecord>(hostcad::db::findRecord(db->textStyleTableId(), u"Standard"))
          : nullptr;
  if (record != nullptr) {
    style.setFileName(record->fileName());
    style.setBigFontFileName(record->bigFontFileName());
    style.setStyleName(record->name());
  }
  style.setTextSize(height);
  return style;
}

}  // namespace

HOSTCAD_DEFINE_DB_MEMBERS(AcDbFcf, AcDbEntity, ACRX_T("TOLERANCE"))

AcDbFcf::AcDbFcf() = default;
AcDbFcf::~AcDbFcf() = default;

double AcDbFcf::textHeight() const {
  double scale = hostcad::db::dimensionVariable(*this, data_.dimensionStyle, kStyleScaleCode, 1.0);
  return hostcad::db::dimensionVariable(*this, data_.dimensionStyle, kTextHeightCode, kDefaultTextHeight) *
         (scale > 0 ? scale : 1.0);
}

std::vector<AcDbFcf::Cell> AcDbFcf::cells() const {
  double height = textHeight();
  double scale =
      height / hostcad::db::dimensionVariable(*this, data_.dimensionStyle, kTextHeightCode, kDefaultTextHeight);
  double gap = hostcad::db::dimensionVariable(*this, data_.dimensionStyle, kGapCode, kDefaultGap) * scale;
  double rowHeight = height + 2 * gap;
  AcGiTextStyle style = standardStyle(database(), height);
  AcGeVector3d along = data_.direction - data_.normal * data_.normal.dotProduct(data_.direction);
  along = along.length() > 1e-12 ? along.normal() : data_.normal.perpVector().normal();
  AcGeVector3d up = data_.normal.crossProduct(along).normal();

  std::vector<Cell> found;
  // Rows part at line feeds, which files write as "^J".
  std::vector<std::u16string_view> rows = split(data_.text, u"\n");
  for (std::size_t row = 0; row < rows.size(); ++row) {
    double middle = -static_cast<double>(row) * rowHeight;
    double left = 0.0;
    for (std::u16string_view part : split(rows[row], u"%%v")) {
      Cell cell{shownCell(part), {}, {}};
      if (cell.text.empty()) continue;
      double width = style.extents(cell.text.c_str(), Adesk::kTrue, -1, Adesk::kFalse).x + 2 * gap;
      // Capitals stand in the middle of the box.
      cell.start = data_.location + along * (left + gap) + up * (middle - height / 2);
      cell.corners[0] = data_.location + along * left + up * (middle - rowHeight / 2);
      cell.corners[1] = cell.corners[0] + along * width;
      cell.corners[2] = cell.corners[1] + up * rowHeight;
      cell.corners[3] = cell.corners[0] + up * rowHeight;
      found.push_back(std::move(cell));
      left += width;
    }
  }
  return found;
}

Adesk::Boolean AcDbFcf::worldDraw(AcGiWorldDraw* mode) {
  assertReadEnabled();
  AcGiTextStyle style = standardStyle(database(), textHeight());
  for (const Cell& cell : cells()) {
    mode->geometry().polygon(4, cell.corners);
    AcGeVector3d along = (cell.corners[1] - cell.corners[0]).normal();
    mode->geometry().text(cell.start, data_.normal, along, cell.text.c_str(), -1, Adesk::kFalse, style);
  }
  return Adesk::kTrue;
}

void AcDbFcf::list() const {
  AcDbEntity::list();
  acutPrintf(u"\n  dimension style \"%s\"\n  insertion point, X=%g  Y=%g  Z=%g\n  text %s",
             data_.dimensionStyle.c_str(), data_.location.x, data_.location.y, data_.location.z, data_.text.c_str());
}

Acad::ErrorStatus AcDbFcf::getGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  extents.reset();
  extents.addPoint(data_.location);
  for (const Cell& cell : cells())
    for (const AcGePoint3d& corner : cell.corners) extents.addPoint(corner);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFcf::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d&, const AcGePoint3d&,
                                          const AcGeMatrix3d&, AcGePoint3dArray& snapPoints, AcDbIntArray&) const {
  assertReadEnabled();
  if (mode == AcDb::kOsModeIns) snapPoints.append(data_.location);
  if (mode == AcDb::kOsModeEnd)
    for (const Cell& cell : cells())
      for (const AcGePoint3d& corner : cell.corners) snapPoints.append(corner);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFcf::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  gripPoints.append(data_.location);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFcf::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  for (int index : indices)
    if (index == 0) data_.location += offset;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFcf::transformBy(const AcGeMatrix3d& xform) {
  if (!xform.isUniScaledOrtho()) return Acad::eInvalidInput;
  assertWriteEnabled();
  // The size is the dimension style's: a scale moves the frame and keeps its size. A mirror
  // keeps it readable, as it keeps text: a direction it would reverse is turned back.
  data_.location.transformBy(xform);
  data_.direction = hostcad::db::readableDirection(data_.direction, xform).normal();
  data_.normal = hostcad::db::transformedNormal(data_.normal, xform);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFcf::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  hostcad::db::writeDwgFields<Data>(filer, data_, kFields);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbFcf::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  if (Acad::ErrorStatus status = hostcad::db::readDwgFields<Data>(filer, data_, kFields); status != Acad::eOk)
    return status;
  return hostcad::db::readKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbFcf::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbEntity::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeString(AcDb::kDxfSubclass, kSubclass.c_str());
  hostcad::db::writeDxfFields<Data>(filer, data_, kFields);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbFcf::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbEntity::dxfInFields(filer); status != Acad::eOk) return status;
  filer->atSubclassData(kSubclass.c_str());
  Acad::ErrorStatus status =
      hostcad::db::readDxfSection<Data>(filer, *this, kSubclass, data_, kFields, isA() == desc());
  if (data_.normal.length() <= 1e-12) data_.normal = AcGeVector3d(0, 0, 1);
  data_.normal = data_.normal.normal();
  return status;
}
