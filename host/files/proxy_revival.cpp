#include "files/proxy_revival.h"

#include "cad/db_entity.h"
#include "db/binary_filer.h"
#include "db/group_values.h"
#include "db/object_access.h"
#include "db/proxy_data.h"
#include "text/utf.h"

namespace hostcad::files {

namespace {

using db::Group;
using db::ObjectAccess;

// A proxy record of the DXF form: the class number (group 91), the graphics (the 310 groups
// after their size, group 92), the data (the 310 groups after its size in bits, group 93) and
// the class's versions (group 95).
struct ProxyRecord {
  int classNumber = 0;
  std::vector<unsigned char> graphics;
  std::vector<unsigned char> data;
  int dwgVersion = 0;
  int maintenanceVersion = 0;
  // Whether the record is exactly what this host writes for a proxy of the binary form, so that
  // writing these parts again gives the same record.
  bool ownForm = false;
};

// The 310 groups from index at on, as bytes; index ends after them.
bool chunks(const db::Groups& groups, std::size_t& at, std::vector<unsigned char>& bytes) {
  for (; at < groups.size() && groups[at].code == 310; ++at) {
    if (!db::appendHex(groups[at].value, bytes)) return false;
  }
  return true;
}

std::int64_t number(const Group& group) { return db::parseInt(group.value).value_or(-1); }

// The host's own form, group by group: 100 90 91 [92 310...] 93 310... 94 95 70, nothing more.
bool isOwnForm(const db::Groups& groups, bool entity, ProxyRecord& record) {
  std::size_t at = 0;
  auto next = [&](int code) { return at < groups.size() && groups[at].code == code ? &groups[at++] : nullptr; };
  const Group* subclass = next(100);
  const Group* id = next(90);
  if (subclass == nullptr || id == nullptr || next(91) == nullptr) return false;
  if (subclass->value != (entity ? "AcDbProxyEntity" : "AcDbProxyObject") || number(*id) != (entity ? 498 : 499))
    return false;
  std::vector<unsigned char> graphics;
  if (entity) {
    const Group* size = next(92);
    if (size == nullptr || !chunks(groups, at, graphics) || number(*size) != static_cast<std::int64_t>(graphics.size()))
      return false;
  }
  std::vector<unsigned char> data;
  const Group* bits = next(93);
  if (bits == nullptr || !chunks(groups, at, data) || number(*bits) != static_cast<std::int64_t>(data.size() * 8))
    return false;
  const Group* objectIds = next(94);
  const Group* versions = next(95);
  const Group* end = next(70);
  if (objectIds == nullptr || versions == nullptr || end == nullptr || at != groups.size()) return false;
  if (number(*objectIds) != 0 || number(*end) != 0) return false;
  auto packed = static_cast<std::uint32_t>(number(*versions));
  record.dwgVersion = static_cast<int>(packed & 0xFFFF);
  record.maintenanceVersion = static_cast<int>(packed >> 16);
  record.graphics = std::move(graphics);
  return true;
}

// The class number and the data, read leniently: the data is the 310 groups after group 93.
bool parseRecord(const db::Groups& groups, bool entity, ProxyRecord& record) {
  bool numbered = false;
  bool inData = false;
  for (const Group& group : groups) {
    if (group.code == 91 && !numbered) {
      record.classNumber = static_cast<int>(db::parseInt(group.value).value_or(0));
      numbered = true;
    } else if (group.code == 93) {
      inData = true;
    } else if (group.code == 310 && inData) {
      if (!db::appendHex(group.value, record.data)) return false;
    } else if (inData) {
      break;
    }
  }
  record.ownForm = numbered && isOwnForm(groups, entity, record);
  return numbered;
}

// A proxy that stays one keeps its class and data as a proxy read from a binary drawing does, so
// that every later save (in either form) names the class and carries the same data, and a module
// that registers the class later reads it.
void keepClassAndData(db::ProxyData& proxy, const db::ClassRecord& cls, ProxyRecord& record, bool entity) {
  proxy.cls = cls;
  proxy.cls.isEntity = entity;
  proxy.format = db::ProxyData::Format::Binary;
  proxy.bytes = std::move(record.data);
  proxy.graphics = std::move(record.graphics);
  proxy.dwgVersion = record.dwgVersion;
  proxy.maintenanceVersion = record.maintenanceVersion;
  proxy.groups.clear();
}

// The object of the class, made from the proxy's common data and the record's data, in the
// proxy's slot; null, the proxy staying in its slot, when the class is not registered or the
// data does not read.
AcDbObject* revive(AcDbDatabase& database, AcDbObject& proxy, const db::ClassRecord& cls,
                   const std::vector<unsigned char>& data, const ClassLookup& classes) {
  AcRxClass* registered = classes.registered(platform::toUtf8(cls.dxfName));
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
  Acad::ErrorStatus status =
      entity ? static_cast<AcDbEntity&>(proxy).AcDbEntity::dwgOutFields(&out) : proxy.AcDbObject::dwgOutFields(&out);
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

}  // namespace

AcDbObject* reviveProxyRecord(AcDbDatabase& database, AcDbObject& proxy, const ClassLookup& classes) {
  db::ProxyData* record = ObjectAccess::proxyData(proxy);
  if (record == nullptr || record->format != db::ProxyData::Format::Dxf) return nullptr;
  bool entity = AcDbEntity::cast(&proxy) != nullptr;
  ProxyRecord parsed;
  if (!parseRecord(record->groups, entity, parsed)) return nullptr;
  const db::ClassRecord* cls = classes.recordNumber(parsed.classNumber);
  if (cls == nullptr) return nullptr;
  if (AcDbObject* object = revive(database, proxy, *cls, parsed.data, classes)) return object;
  if (parsed.ownForm) keepClassAndData(*record, *cls, parsed, entity);
  return nullptr;
}

}  // namespace hostcad::files
