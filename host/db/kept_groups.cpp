#include "db/field_table.h"

namespace hostcad::db {

namespace {

const Groups* keptOf(const AcDbObject& object, const std::u16string& subclass) {
  const ObjectExtras* extras = ObjectAccess::extrasIfAny(object);
  return extras != nullptr ? extras->findUnmodeled(subclass) : nullptr;
}

}  // namespace

Acad::ErrorStatus readDxfPart(AcDbDxfFiler* filer, AcDbObject& object, const std::u16string& subclass, bool lastPart,
                              const std::function<bool(const resbuf&)>& take) {
  Groups kept;
  GroupKeeper keeper(filer);
  resbuf item{};
  for (;;) {
    Acad::ErrorStatus status = filer->readResBuf(&item);
    if (status == Acad::eEndOfObject) break;
    if (status != Acad::eOk) return status;
    if (item.restype == 100 && !lastPart) {
      filer->pushBackItem();
      break;
    }
    if (take && take(item)) continue;
    keeper.keepLastRead(item, kept);
  }
  if (!kept.empty()) ObjectAccess::extras(object).unmodeledOf(subclass) = std::move(kept);
  return filer->filerStatus();
}

Acad::ErrorStatus writeKept(AcDbDxfFiler* filer, const AcDbObject& object, const std::u16string& subclass) {
  const Groups* kept = keptOf(object, subclass);
  return kept != nullptr ? writeGroups(filer, *kept) : filer->filerStatus();
}

Acad::ErrorStatus writeKept(AcDbDwgFiler* filer, const AcDbObject& object, const std::u16string& subclass) {
  static const Groups none;
  const Groups* kept = keptOf(object, subclass);
  // An empty list is written too, because readKept reads one in every case.
  return writeGroups(filer, kept != nullptr ? *kept : none);
}

Acad::ErrorStatus readKept(AcDbDwgFiler* filer, AcDbObject& object, const std::u16string& subclass) {
  Groups kept;
  if (Acad::ErrorStatus status = readGroups(filer, kept); status != Acad::eOk) return status;
  // An existing entry is overwritten even by an empty list, or its old groups would survive the
  // read.
  if (!kept.empty() || keptOf(object, subclass) != nullptr)
    ObjectAccess::extras(object).unmodeledOf(subclass) = std::move(kept);
  return Acad::eOk;
}

}  // namespace hostcad::db
