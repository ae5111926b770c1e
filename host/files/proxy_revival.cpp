#include "files/proxy_revival.h"

#include "cad/db_entity.h"
#include "db/group_values.h"
#include "db/object_access.h"
#include "db/proxy_data.h"
#include "db/binary_filer.h"
#include "text/utf.h"

namespace hostcad::files {

namespace {

using db::Group;
using db::ObjectAccess;

// The class number (group 91) and the data (the 310 groups after its size, group 93).
bool parseRecord(const db::Groups& groups, int& classNumber, std::vector<unsigned char>& data) {
  bool numbered = false;
  bool inData = false;
  for (const Group& group : groups) {
    if (group.code == 91 && !numbered) {
      classNumber = static_cast<int>(db::parseInt(group.value).value_or(0));
      numbered = true;
    } else if (group.code == 93) {
      inData = true;
    } else if (group.code == 310 && inData) {
      if (!db::appendHex(group.value, data)) return false;
    } else if (inData) {
      break;
    }
  }
  return numbered;
}

}  // namespace

AcDbObject* reviveProxyRecord(AcDbDatabase& database, AcDbObject& proxy, const ClassLookup& classes) {
  db::ProxyData* record = ObjectAccess::proxyData(proxy);
  if (record == nullptr || record->format != db::ProxyData::Format::Dxf) return nullptr;
  int classNumber = 0;
  std::vector<unsigned char> data;
  if (!parseRecord(record->groups, classNumber, data)) return nullptr;
  const db::ClassRecord* cls = classes.recordNumber(classNumber);
  AcRxClass* registered = cls != nullptr ? classes.registered(platform::toUtf8(cls->dxfName)) : nullptr;
  if (registered == nullptr) return nullptr;
  AcRxObject* made = registered->create();
  auto* object = AcDbObject::cast(made);
  bool entity = AcDbEntity::cast(&proxy) != nullptr;
  if (object == nullptr || (AcDbEntity::cast(object) != nullptr) != entity) {
    delete made;
    return nullptr;
  }
  // The common data came as groups; the object reads it in its binary form before its own.
  db::MemorySink sink;
  db::BinaryOutFiler out(sink, AcDb::kFileFiler, db::IdEncoding::Handles, &database);
  ObjectAccess::markOpenForRead(proxy);
  Acad::ErrorStatus status = entity ? static_cast<AcDbEntity&>(proxy).AcDbEntity::dwgOutFields(&out)
                                    : proxy.AcDbObject::dwgOutFields(&out);
  ObjectAccess::forceClosed(proxy);
  if (status != Acad::eOk) {
    delete object;
    return nullptr;
  }
  std::vector<unsigned char> bytes = sink.take();
  bytes.insert(bytes.end(), data.begin(), data.end());
  db::ObjectSlot& slot = *ObjectAccess::slot(proxy);
  AcDbObject* kept = ObjectAccess::detach(slot);
  ObjectAccess::attach(slot, object);
  db::MemorySource source(bytes);
  db::BinaryInFiler in(source, AcDb::kFileFiler, db::IdEncoding::Handles, &database);
  if (object->dwgInFields(&in) != Acad::eOk || in.remaining() != 0) {
    delete ObjectAccess::detach(slot);
    ObjectAccess::attach(slot, kept);
    ObjectAccess::forceClosed(*kept);
    return nullptr;
  }
  delete kept;
  ObjectAccess::forceClosed(*object);
  return object;
}

}  // namespace hostcad::files
