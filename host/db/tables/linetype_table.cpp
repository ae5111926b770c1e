#include "cad/db_linetype_table.h"

#include <set>

#include "db/db_class.h"
#include "db/field_table.h"
#include "db/group_values.h"
#include "db/tables/record_part.h"

namespace {

const std::u16string kSubclass = u"AcDbLinetypeTableRecord";

// The groups of a dash pattern: alignment, count and length, then each dash with its shape
// or text when it has one.
bool isPatternCode(int code) {
  static const std::set<int> codes = {72, 73, 40, 49, 74, 75, 340, 46, 50, 44, 45, 9};
  return codes.count(code) != 0;
}

}  // namespace

HOSTCAD_DEFINE_DB_MEMBERS(AcDbLinetypeTableRecord, AcDbSymbolTableRecord, ACRX_T("LTYPE"))
HOSTCAD_DEFINE_DB_MEMBERS(AcDbLinetypeTable, AcDbSymbolTable, nullptr)

AcDbLinetypeTableRecord::AcDbLinetypeTableRecord() = default;
AcDbLinetypeTableRecord::~AcDbLinetypeTableRecord() = default;

// A null pointer clears the description.
Acad::ErrorStatus AcDbLinetypeTableRecord::setComments(const ACHAR* comments) {
  assertWriteEnabled();
  comments_ = comments != nullptr ? comments : u"";
  return Acad::eOk;
}

void AcDbLinetypeTableRecord::setPatternLength(double length) {
  assertWriteEnabled();
  patternLength_ = length;
}

// An index outside the range gives 0.0, which is also the length of a dot, so callers should check
// numDashes() to tell them apart.
double AcDbLinetypeTableRecord::dashLengthAt(int index) const {
  return index >= 0 && index < numDashes() ? dashes_[static_cast<std::size_t>(index)] : 0.0;
}

// Does not recompute the pattern length; setPatternLength sets that separately.
void AcDbLinetypeTableRecord::setDashes(const std::vector<double>& dashes) {
  assertWriteEnabled();
  dashes_ = dashes;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dwgOutFields(filer); status != Acad::eOk) return status;
  // This class files no ids of its own, so id translation has nothing more to do. dwgInFields
  // returns at the same point.
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  filer->writeString(comments_.c_str());
  filer->writeDouble(patternLength_);
  // The count goes ahead of the dashes because dwgInFields uses it to know how many to read.
  filer->writeUInt32(static_cast<Adesk::UInt32>(dashes_.size()));
  for (double dash : dashes_) filer->writeDouble(dash);
  return hostcad::db::writeKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dwgInFields(AcDbDwgFiler* filer) {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dwgInFields(filer); status != Acad::eOk) return status;
  if (filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
  hostcad::db::readWide(filer, comments_);
  filer->readDouble(&patternLength_);
  Adesk::UInt32 count = 0;
  if (Acad::ErrorStatus status = filer->readUInt32(&count); status != Acad::eOk) return status;
  // The object may already hold dashes, and the loop below appends.
  dashes_.clear();
  for (Adesk::UInt32 i = 0; i < count; ++i) {
    double dash = 0;
    if (Acad::ErrorStatus status = filer->readDouble(&dash); status != Acad::eOk) return status;
    dashes_.push_back(dash);
  }
  return hostcad::db::readKept(filer, *this, kSubclass);
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dxfOutFields(filer); status != Acad::eOk) return status;
  const hostcad::db::ObjectExtras* extras = hostcad::db::ObjectAccess::extrasIfAny(*this);
  // The kept groups are looked at before writing, since they decide whether the pattern is built
  // from the members.
  const hostcad::db::Groups* kept = extras != nullptr ? extras->findUnmodeled(kSubclass) : nullptr;
  // A pattern with shapes or text is kept whole among the kept groups.
  bool patternKept = kept != nullptr && !kept->empty() && kept->front().code == 72;
  return hostcad::db::writeRecordPart(filer, *this, kSubclass, [&] {
    filer->writeString(AcDb::kDxfXTextString, comments_.c_str());
    // writeRecordPart files the kept groups after this callback, so writing the pattern here too
    // would put it in the file twice.
    if (patternKept) return;
    filer->writeInt16(static_cast<AcDb::DxfCode>(72), 65);
    filer->writeInt16(static_cast<AcDb::DxfCode>(73), static_cast<Adesk::Int16>(dashes_.size()));
    filer->writeDouble(AcDb::kDxfReal, patternLength_);
    for (double dash : dashes_) {
      filer->writeDouble(static_cast<AcDb::DxfCode>(49), dash);
      // Zero marks a dash without shape or text, which dxfInFields reads back as simple.
      filer->writeInt16(static_cast<AcDb::DxfCode>(74), 0);
    }
  });
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dxfInFields(AcDbDxfFiler* filer) {
  if (Acad::ErrorStatus status = AcDbSymbolTableRecord::dxfInFields(filer); status != Acad::eOk) return status;
  hostcad::db::Groups pattern;
  hostcad::db::GroupKeeper keeper(filer);
  Acad::ErrorStatus status = hostcad::db::readRecordPart(filer, *this, kSubclass, [&](const resbuf& item) {
    if (item.restype == 3) {
      comments_ = item.resval.rstring != nullptr ? item.resval.rstring : u"";
      return true;
    }
    if (!isPatternCode(item.restype)) return false;
    keeper.keepLastRead(item, pattern);
    return true;
  });
  patternLength_ = 0.0;
  dashes_.clear();
  bool simple = true;
  for (const hostcad::db::Group& group : pattern) {
    if (group.code == 40) patternLength_ = hostcad::db::parseDouble(group.value).value_or(0.0);
    if (group.code == 49) dashes_.push_back(hostcad::db::parseDouble(group.value).value_or(0.0));
    if (group.code == 74 && hostcad::db::parseInt(group.value).value_or(0) != 0) simple = false;
    if (group.code == 75 || group.code == 340 || group.code == 9 || group.code == 46 || group.code == 44 ||
        group.code == 45 || group.code == 50)
      simple = false;
  }
  if (!simple) {
    hostcad::db::Groups& kept = hostcad::db::ObjectAccess::extras(*this).unmodeledOf(kSubclass);
    kept.insert(kept.begin(), pattern.begin(), pattern.end());
  }
  return status;
}

AcDbLinetypeTable::AcDbLinetypeTable() = default;
AcDbLinetypeTable::~AcDbLinetypeTable() = default;
AcRxClass* AcDbLinetypeTable::recordClass() const { return AcDbLinetypeTableRecord::desc(); }
