#include "files/dxf_objects.h"

#include <memory>
#include <optional>

#include "cad/app_info.h"
#include "cad/db_proxy.h"
#include "cad/rx_dictionary.h"
#include "db/group_values.h"
#include "db/object_access.h"
#include "db/proxy_data.h"
#include "db/proxy_filing.h"
#include "db/read_access.h"
#include "files/dxf_in_filer.h"
#include "files/proxy_revival.h"
#include "rx/app_registry.h"
#include "rx/class_members.h"
#include "rx/demand_loader.h"
#include "text/utf.h"

namespace hostcad::files {

using db::Group;
using db::ObjectAccess;

ClassLookup::ClassLookup() : recent_{byDxfName_.end(), byDxfName_.end()} {
  for (AcRxDictionaryIterator it(*acrxClassDictionary); !it.done(); it.next()) {
    auto* cls = dynamic_cast<AcRxClass*>(it.object());
    if (cls == nullptr || cls->dxfName()[0] == 0) continue;
    // Proxies are made by the reader, never named by a record.
    if (cls == AcDbProxyEntity::desc() || cls == AcDbProxyObject::desc()) continue;
    classes_.push_back(cls);
  }
}

namespace {

// Whether a class's DXF name is the record's type (UTF-8); most names are ASCII and are compared
// as they are.
bool isDxfName(const ACHAR* name, std::string_view type) {
  std::size_t i = 0;
  for (; name[i] != 0; ++i) {
    if (name[i] > 0x7F) return platform::toUtf8(name) == type;
    if (i >= type.size() || static_cast<unsigned char>(type[i]) != name[i]) return false;
  }
  return i == type.size();
}

// Whether a demand-load entry asks for its module to be loaded for objects of the class.
bool loadsForProxies(const std::vector<rx::AppEntry>& entries, const std::u16string& className) {
  for (const rx::AppEntry& entry : entries) {
    if ((entry.loadReasons & AcadApp::kOnProxyDetection) != 0 && platform::equalsNoCase(entry.name, className))
      return true;
  }
  return false;
}

}  // namespace

void ClassLookup::setRecords(const std::vector<db::ClassRecord>& records) {
  records_ = &records;
  recent_[0] = recent_[1] = byDxfName_.end();
  // The entries are read from the settings once for the file, and again only after a module
  // loaded (which may have added entries of its own).
  std::optional<std::vector<rx::AppEntry>> entries;
  for (const db::ClassRecord& record : records) {
    std::string dxfName = platform::toUtf8(record.dxfName);
    if (registered(dxfName) != nullptr) continue;
    if (!entries) entries = rx::readAppEntries();
    if (!loadsForProxies(*entries, record.className)) continue;
    entries.reset();
    if (!rx::loadModuleForClass(record.className).ok) continue;
    if (auto* cls = AcRxClass::cast(acrxClassDictionary->at(record.className.c_str())))
      byDxfName_.insert_or_assign(dxfName, cls);
  }
}

AcRxClass* ClassLookup::registered(std::string_view dxfName) const {
  for (auto recent : recent_) {
    if (recent != byDxfName_.end() && recent->first == dxfName) return recent->second;
  }
  auto it = byDxfName_.find(dxfName);
  if (it == byDxfName_.end()) {
    AcRxClass* found = nullptr;
    for (AcRxClass* cls : classes_) {
      if (isDxfName(cls->dxfName(), dxfName)) {
        found = cls;
        break;
      }
    }
    it = byDxfName_.emplace(std::string(dxfName), found).first;
  }
  recent_[1] = recent_[0];
  recent_[0] = it;
  return it->second;
}

const db::ClassRecord* ClassLookup::record(std::string_view dxfName) const {
  if (records_ == nullptr) return nullptr;
  for (const db::ClassRecord& record : *records_) {
    if (platform::toUtf8(record.dxfName) == dxfName) return &record;
  }
  return nullptr;
}

// Numbers start at 500, so 500 is the first record and 502 the third. With three records 503 is
// out of range and gives null.
const db::ClassRecord* ClassLookup::recordNumber(int number) const {
  if (records_ == nullptr || number < 500 || number - 500 >= static_cast<int>(records_->size())) return nullptr;
  return &(*records_)[static_cast<std::size_t>(number - 500)];
}

namespace {

// Looks no further than the first subclass marker (group 100), since a 5 or 105 after it belongs
// to the object's own data. Zero stands for no handle, whether it is missing or does not parse.
std::uint64_t handleOf(std::span<const Group> groups) {
  for (const Group& group : groups) {
    if (group.code == 5 || group.code == 105) return db::parseHandle(group.value).value_or(0);
    if (group.code == 100) break;
  }
  return 0;
}

// A handle is honoured when its slot is unknown or still empty, as happens when something referred
// to the object before its record came. If an object already sits there, the newcomer gets a new
// slot and the first one stays untouched.
db::ObjectSlot& slotFor(db::DatabaseState& state, std::uint64_t handle) {
  if (handle != 0) {
    db::ObjectSlot* existing = state.findSlot(handle);
    if (existing == nullptr || !existing->object) return state.slotForHandle(handle);
  }
  return state.newSlot();
}

// Extended data starts at the first group 1001 and runs to the end of the record.
std::size_t xdataStart(std::span<const Group> groups) {
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].code == 1001) return i;
  }
  return groups.size();
}

// Records of the standard types the host does not model keep every edit of their common data.
constexpr int kStandardProxyFlags = 0x1 | 0x4 | 0x8 | 0x10 | 0x20 | 0x40 | 0x80 | 0x100;

AcDbObject* makeProxy(std::string_view type, RecordPlace place, const ClassLookup& classes) {
  AcDbObject* proxy = place == RecordPlace::Entity ? static_cast<AcDbObject*>(new AcDbProxyEntity)
                                                   : static_cast<AcDbObject*>(new AcDbProxyObject);
  db::ProxyData& data = *ObjectAccess::proxyData(*proxy);
  data.format = db::ProxyData::Format::Dxf;
  // With a record from the file's class section the proxy keeps the class name, application and
  // flags found there; otherwise just the type name is known.
  if (const db::ClassRecord* record = classes.record(type)) {
    data.cls = *record;
  } else {
    data.cls.dxfName = platform::fromUtf8(type);
    data.cls.proxyFlags = kStandardProxyFlags;
  }
  // Set after the copy above, so the section in which the record was found overrides what the
  // class record says.
  data.cls.isEntity = place == RecordPlace::Entity;
  return proxy;
}

Acad::ErrorStatus fileIn(AcDbDatabase& database, AcDbObject& object, std::span<const Group> groups) {
  DxfInFiler filer(groups, &database);
  return object.dxfInFields(&filer);
}

std::string reasonFor(Acad::ErrorStatus status) {
  return status == Acad::eInvalidDxfCode ? "a value is not of the kind its group code takes"
                                         : platform::toUtf8(acadErrorStatusText(status));
}

std::string describe(std::string_view type, Acad::ErrorStatus status) {
  return "the " + std::string(type) + " record is damaged: " + reasonFor(status);
}

}  // namespace

AcDbObject* readDxfObject(AcDbDatabase& database, std::string_view type, std::span<const Group> groups,
                          RecordPlace place, const ClassLookup& classes, std::string& error) {
  db::DatabaseState& state = db::DatabaseState::of(database);
  std::uint64_t handle = handleOf(groups);
  std::size_t xdata = xdataStart(groups);
  std::span<const Group> body = groups.first(xdata);
  db::ObjectSlot& slot = slotFor(state, handle);

  AcDbObject* object = nullptr;
  if (AcRxClass* cls = classes.registered(type)) {
    AcRxObject* made = cls->create();
    object = AcDbObject::cast(made);
    if (object == nullptr) delete made;
  }
  if (object != nullptr) {
    ObjectAccess::attach(slot, object);
    Acad::ErrorStatus status = fileIn(database, *object, body);
    if (status != Acad::eOk) {
      bool hostClass = rx::isHostClass(object->isA());
      std::u16string className = object->isA()->name();
      delete ObjectAccess::detach(slot);
      object = nullptr;
      // A module's class that refuses its data (or asks for a proxy) is kept as a proxy.
      if (hostClass) {
        error = describe(type, status);
        return nullptr;
      }
      if (status != Acad::eMakeMeProxy) db::noteKeptAsProxy(state, slot.handle, className, reasonFor(status));
    }
  }
  if (object == nullptr) {
    object = makeProxy(type, place, classes);
    ObjectAccess::attach(slot, object);
    if (Acad::ErrorStatus status = fileIn(database, *object, body); status != Acad::eOk) {
      delete ObjectAccess::detach(slot);
      error = describe(type, status);
      return nullptr;
    }
  }
  if (xdata < groups.size())
    ObjectAccess::extras(*object).xdata.assign(groups.begin() + static_cast<std::ptrdiff_t>(xdata), groups.end());
  ObjectAccess::forceClosed(*object);
  if (type == "ACAD_PROXY_ENTITY" || type == "ACAD_PROXY_OBJECT") {
    if (AcDbObject* revived = reviveProxyRecord(database, *object, classes)) return revived;
  }
  return object;
}

AcDbObject* objectForDxfProxy(AcDbDatabase& database, AcDbObject& proxy) {
  const db::ProxyData* data = ObjectAccess::proxyData(proxy);
  if (data == nullptr || data->format != db::ProxyData::Format::Dxf) return nullptr;
  AcRxClass* cls = ClassLookup().registered(platform::toUtf8(data->cls.dxfName));
  if (cls == nullptr || rx::isHostClass(cls)) return nullptr;
  MemoryGroupSink record;
  if (writeDxfObject(record, proxy) != Acad::eOk || record.groups.empty()) return nullptr;
  // The record as the reader had it: the groups after its type, extended data kept apart.
  std::span<const Group> groups = std::span<const Group>(record.groups).subspan(1);
  const std::size_t xdata = xdataStart(groups);
  AcRxObject* made = cls->create();
  std::unique_ptr<AcDbObject> object(AcDbObject::cast(made));
  if (!object) {
    delete made;
    return nullptr;
  }
  if (fileIn(database, *object, groups.first(xdata)) != Acad::eOk) return nullptr;
  if (xdata < groups.size())
    ObjectAccess::extras(*object).xdata.assign(groups.begin() + static_cast<std::ptrdiff_t>(xdata), groups.end());
  return object.release();
}

// A proxy from a DXF file goes out under its original type, while a proxy of another format goes
// out as a proxy record.
std::string dxfTypeOf(const AcDbObject& object) {
  if (const db::ProxyData* data = ObjectAccess::proxyData(object)) {
    if (data->format == db::ProxyData::Format::Dxf) return platform::toUtf8(data->cls.dxfName);
    return AcDbProxyEntity::cast(&object) != nullptr ? "ACAD_PROXY_ENTITY" : "ACAD_PROXY_OBJECT";
  }
  // A class without a DXF name of its own borrows the nearest ancestor's; if the whole chain has
  // none, the class name serves.
  for (const AcRxClass* cls = object.isA(); cls != nullptr; cls = cls->myParent()) {
    if (cls->dxfName()[0] != 0) return platform::toUtf8(cls->dxfName());
  }
  return platform::toUtf8(object.isA()->name());
}

Acad::ErrorStatus writeDxfObject(GroupSink& sink, const AcDbObject& object) {
  return writeDxfObject(sink, object, dxfTypeOf(object));
}

Acad::ErrorStatus writeDxfObject(GroupSink& sink, const AcDbObject& object, std::string_view type) {
  auto& target = const_cast<AcDbObject&>(object);
  db::ReadAccess access(target);
  sink.put(0, type);
  DxfOutFiler filer(sink, object.database());
  Acad::ErrorStatus status = object.dxfOutFields(&filer);
  if (const db::ObjectExtras* extras = ObjectAccess::extrasIfAny(object)) {
    for (const Group& group : extras->xdata) sink.put(group.code, group.value);
  }
  return status;
}

}  // namespace hostcad::files
