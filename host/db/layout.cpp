#include "db/layout.h"

#include "db/db_class.h"
#include "db/field_table.h"
#include "db/object_access.h"

namespace {

// Both names serve as DXF markers and as keys of the kept groups.
const std::u16string kPlotSubclass = u"AcDbPlotSettings";
const std::u16string kLayoutSubclass = u"AcDbLayout";

using hostcad::db::Groups;

// A new layout plots nothing in particular: no page setup, the default device and paper,
// millimetres, the layout's own extents, scale 1:1.
const Groups& defaultPlotSettings() {
  static const Groups groups = {
      {1, ""},     {2, "none_device"}, {4, ""},      {6, ""},      {40, "0.0"},  {41, "0.0"},
      {42, "0.0"}, {43, "0.0"},        {44, "0.0"},  {45, "0.0"},  {46, "0.0"},  {47, "0.0"},
      {48, "0.0"}, {49, "0.0"},        {140, "0.0"}, {141, "0.0"}, {142, "1.0"}, {143, "1.0"},
      {70, "688"}, {72, "1"},          {73, "0"},    {74, "5"},    {7, ""},      {75, "16"},
      {76, "0"},   {77, "2"},          {78, "300"},  {147, "1.0"}, {148, "0.0"}, {149, "0.0"},
  };
  return groups;
}

// Limits, insertion base and extents of an empty layout, and its coordinate system.
const Groups& defaultLayoutSettings() {
  static const Groups groups = {
      {70, "1"},    {10, "0.0"},  {20, "0.0"},  {11, "420.0"}, {21, "297.0"}, {12, "0.0"},   {22, "0.0"},
      {32, "0.0"},  {14, "1e20"}, {24, "1e20"}, {34, "1e20"},  {15, "-1e20"}, {25, "-1e20"}, {35, "-1e20"},
      {146, "0.0"}, {13, "0.0"},  {23, "0.0"},  {33, "0.0"},   {16, "1.0"},   {26, "0.0"},   {36, "0.0"},
      {17, "0.0"},  {27, "1.0"},  {37, "0.0"},  {76, "0"},
  };
  return groups;
}

}  // namespace

HOSTCAD_DEFINE_DB_MEMBERS(AcDbLayout, AcDbObject, ACRX_T("LAYOUT"))

AcDbLayout::AcDbLayout() = default;
AcDbLayout::~AcDbLayout() = default;

void AcDbLayout::setLayoutName(const ACHAR* name) {
  assertWriteEnabled();
  name_ = name != nullptr ? name : u"";
}

void AcDbLayout::setTabOrder(int order) {
  assertWriteEnabled();
  // The order is held and filed in 16 bits, so it must lie between -32768 and 32767 to come back
  // unchanged.
  tabOrder_ = static_cast<Adesk::Int16>(order);
}

void AcDbLayout::setBlockTableRecordId(AcDbObjectId block) {
  assertWriteEnabled();
  block_ = block;
}

void AcDbLayout::setDefaultSettings() {
  hostcad::db::ObjectExtras& extras = hostcad::db::ObjectAccess::extras(*this);
  // Each assignment replaces the whole list of its part; the name, tab order and block stay as
  // they are.
  extras.unmodeledOf(kPlotSubclass) = defaultPlotSettings();
  extras.unmodeledOf(kLayoutSubclass) = defaultLayoutSettings();
}

Acad::ErrorStatus AcDbLayout::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbObject::dwgOutFields(filer); status != Acad::eOk) return status;
  filer->writeSoftPointerId(block_);
  // An id translation filer handles references only, so the block id goes first and the rest is
  // skipped. dwgInFields stops at the same point.
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  filer->writeString(name_.c_str());
  filer->writeInt16(tabOrder_);
  hostcad::db::writeKept(filer, *this, kPlotSubclass);
  return hostcad::db::writeKept(filer, *this, kLayoutSubclass);
}

Acad::ErrorStatus AcDbLayout::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbObject::dwgInFields(filer); status != Acad::eOk) return status;
  AcDbSoftPointerId block;
  if (Acad::ErrorStatus status = filer->readSoftPointerId(&block); status != Acad::eOk) return status;
  block_ = block;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  hostcad::db::readWide(filer, name_);
  if (Acad::ErrorStatus status = filer->readInt16(&tabOrder_); status != Acad::eOk) return status;
  if (Acad::ErrorStatus status = hostcad::db::readKept(filer, *this, kPlotSubclass); status != Acad::eOk) return status;
  return hostcad::db::readKept(filer, *this, kLayoutSubclass);
}

Acad::ErrorStatus AcDbLayout::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbObject::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeString(AcDb::kDxfSubclass, kPlotSubclass.c_str());
  hostcad::db::writeKept(filer, *this, kPlotSubclass);
  filer->writeString(AcDb::kDxfSubclass, kLayoutSubclass.c_str());
  filer->writeString(AcDb::kDxfText, name_.c_str());
  filer->writeInt16(static_cast<AcDb::DxfCode>(71), tabOrder_);
  hostcad::db::writeKept(filer, *this, kLayoutSubclass);
  return filer->writeObjectId(AcDb::kDxfSoftPointerId, block_);
}

Acad::ErrorStatus AcDbLayout::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbObject::dxfInFields(filer); status != Acad::eOk) return status;
  filer->atSubclassData(kPlotSubclass.c_str());
  if (Acad::ErrorStatus status = hostcad::db::readDxfPart(filer, *this, kPlotSubclass, false, {}); status != Acad::eOk)
    return status;
  filer->atSubclassData(kLayoutSubclass.c_str());
  return hostcad::db::readDxfPart(filer, *this, kLayoutSubclass, true, [this](const resbuf& item) {
    switch (item.restype) {
      case 1:
        name_ = item.resval.rstring != nullptr ? item.resval.rstring : u"";
        return true;
      case 71:
        tabOrder_ = item.resval.rint;
        return true;
      case 330:
        block_ = AcDbObjectId(reinterpret_cast<hostcad::db::ObjectSlot*>(item.resval.rlname[0]));
        return true;
      default:
        return false;
    }
  });
}
