#include "db/entities/attribute_definition.h"

#include "cad/db_block_table.h"
#include "cad/ed_output.h"
#include "db/db_class.h"
#include "db/field_table.h"
#include "db/peek.h"

namespace {

using Data = AcDbAttributeDefinition::Data;
using hostcad::db::Field;
using hostcad::db::Write;

const std::u16string kSubclass = u"AcDbAttributeDefinition";
// The vertical mode, which plain text keeps in its own part under another code.
constexpr int kVerticalModeCode = 74;
constexpr int kEmbeddedObjectCode = 101;

const Field<Data> kFields[] = {
    {3, &Data::prompt},
    {2, &Data::tag},
    {70, &Data::flags},
    {73, &Data::fieldLength, Write::UnlessDefault},
};

}  // namespace

HOSTCAD_DEFINE_DB_MEMBERS(AcDbAttributeDefinition, AcDbText, ACRX_T("ATTDEF"))

AcDbAttributeDefinition::AcDbAttributeDefinition() = default;
AcDbAttributeDefinition::~AcDbAttributeDefinition() = default;

bool AcDbAttributeDefinition::inLayout() const {
  auto* owner = hostcad::db::peek<AcDbBlockTableRecord>(ownerId());
  return owner == nullptr || owner->isLayout();
}

void AcDbAttributeDefinition::asTagText(AcDbText& shown) const {
  shown.setNormal(normal());
  shown.setPosition(position());
  shown.setAlignmentPoint(alignmentPoint());
  shown.setTextString(data_.tag.c_str());
  shown.setTextStyle(textStyle());
  shown.setHeight(height());
  shown.setRotation(rotation());
  shown.setWidthFactor(widthFactor());
  shown.setOblique(oblique());
  shown.setHorizontalMode(horizontalMode());
  shown.setVerticalMode(verticalMode());
  shown.mirrorInX(isMirroredInX());
  shown.mirrorInY(isMirroredInY());
  shown.setThickness(thickness());
}

Adesk::Boolean AcDbAttributeDefinition::worldDraw(AcGiWorldDraw* mode) {
  assertReadEnabled();
  if (!inLayout()) return Adesk::kTrue;
  AcDbText shown;
  asTagText(shown);
  return shown.worldDraw(mode);
}

void AcDbAttributeDefinition::list() const {
  AcDbText::list();
  acutPrintf(u"\n  tag %s\n  prompt %s%s%s", data_.tag.c_str(), data_.prompt.c_str(),
             isInvisible() ? u"\n  invisible" : u"", isConstant() ? u"\n  constant" : u"");
}

Acad::ErrorStatus AcDbAttributeDefinition::getGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  if (!inLayout()) return Acad::eInvalidExtents;
  AcDbText shown;
  asTagText(shown);
  return shown.getGeomExtents(extents);
}

Acad::ErrorStatus AcDbAttributeDefinition::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                                          const AcGePoint3d& pick, const AcGePoint3d& last,
                                                          const AcGeMatrix3d& view, AcGePoint3dArray& snapPoints,
                                                          AcDbIntArray& geomIds) const {
  assertReadEnabled();
  if (!inLayout()) return Acad::eOk;
  return AcDbText::getOsnapPoints(mode, marker, pick, last, view, snapPoints, geomIds);
}

Acad::ErrorStatus AcDbAttributeDefinition::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbText::dwgOutFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  hostcad::db::writeDwgFields<Data>(filer, data_, kFields);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbAttributeDefinition::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbText::dwgInFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  if (Acad::ErrorStatus status = hostcad::db::readDwgFields<Data>(filer, data_, kFields); status != Acad::eOk)
    return status;
  return hostcad::db::readKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbAttributeDefinition::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbText::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeString(AcDb::kDxfSubclass, kSubclass.c_str());
  hostcad::db::writeDxfFields<Data>(filer, data_, kFields);
  if (verticalMode() != AcDb::kTextBase)
    filer->writeInt16(static_cast<AcDb::DxfCode>(kVerticalModeCode), static_cast<Adesk::Int16>(verticalMode()));
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbAttributeDefinition::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbText::dxfInFields(filer); status != Acad::eOk) return status;
  filer->atSubclassData(kSubclass.c_str());
  // An embedded multi-line text (from group 101 on) reuses the codes of the fields: it is kept
  // whole, as it came.
  bool embedded = false;
  return hostcad::db::readDxfPart(filer, *this, kSubclass, isA() == desc(), [&](const resbuf& item) {
    embedded = embedded || item.restype == kEmbeddedObjectCode;
    if (embedded) return false;
    if (hostcad::db::readDxfField<Data>(item, data_, kFields)) return true;
    // A mode that is none of the modes stays as the file gave it.
    if (item.restype != kVerticalModeCode || item.resval.rint < 0 || item.resval.rint > AcDb::kTextTop) return false;
    setVerticalMode(static_cast<AcDb::TextVertMode>(item.resval.rint));
    return true;
  });
}
