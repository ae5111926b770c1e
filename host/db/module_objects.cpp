#include "db/module_objects.h"

#include <memory>
#include <optional>
#include <typeinfo>

#include "cad/database.h"
#include "cad/db_entity.h"
#include "cad/db_proxy.h"
#include "db/database_state.h"
#include "db/object_access.h"
#include "db/proxy_data.h"
#include "db/undo_log.h"
#include "files/binary_filer.h"
#include "files/kept_graphics.h"
#include "rx/module_manager.h"

namespace hostcad::db {

namespace {

// The proxy that keeps what the object filed and last drew, under the class it had.
AcDbObject* proxyFor(AcDbObject& object, AcDbDatabase* database) {
  const AcRxClass* cls = object.isA();
  bool entity = object.isKindOf(AcDbEntity::desc());
  AcDbObject* proxy = entity ? static_cast<AcDbObject*>(new AcDbProxyEntity) : new AcDbProxyObject;
  ProxyData& data = *ObjectAccess::proxyData(*proxy);
  data.cls = {cls->dxfName(), cls->name(), cls->appName(), cls->proxyFlags(), false, entity};
  data.dwgVersion = cls->dwgVersion();
  data.maintenanceVersion = cls->maintenanceVersion();
  data.format = ProxyData::Format::Binary;
  data.graphics = files::recordGraphics(object);

  ObjectAccess::markOpenForRead(object);
  files::MemorySink sink;
  files::BinaryOutFiler out(sink, AcDb::kFileFiler, files::IdEncoding::Handles, database);
  Acad::ErrorStatus status = object.dwgOutFields(&out);
  ObjectAccess::forceClosed(object);
  if (status != Acad::eOk) {
    delete proxy;
    return nullptr;
  }
  files::MemorySource source(sink.bytes());
  files::BinaryInFiler in(source, AcDb::kFileFiler, files::IdEncoding::Handles, database);
  if (proxy->dwgInFields(&in) != Acad::eOk) {
    delete proxy;
    return nullptr;
  }
  return proxy;
}

// A state the undo history kept of an object of the class, as the same state of its proxy:
// the object is made again from it while the module's code is still there.
std::optional<UndoLog::Snapshot> proxySnapshot(const AcRxClass& cls, AcDbDatabase* database,
                                               const UndoLog::Snapshot& kept) {
  AcRxObject* made = cls.create();
  std::unique_ptr<AcDbObject> object(AcDbObject::cast(made));
  if (!object) {
    delete made;
    return std::nullopt;
  }
  files::MemorySource source(kept);
  files::BinaryInFiler in(source, AcDb::kUndoFiler, files::IdEncoding::Slots, database);
  if (object->dwgInFields(&in) != Acad::eOk) return std::nullopt;
  std::unique_ptr<AcDbObject> proxy(proxyFor(*object, database));
  if (!proxy) return std::nullopt;
  files::MemorySink sink;
  files::BinaryOutFiler out(sink, AcDb::kUndoFiler, files::IdEncoding::Slots, database);
  if (proxy->dwgOutFields(&out) != Acad::eOk) return std::nullopt;
  return sink.take();
}

// An object of a class the module defines has its type information inside the module's image.
void keepObjectsOf(const rx::LoadedModule& module) {
  auto& modules = rx::ModuleManager::instance();
  for (int d = 0; d < AcDbDatabase::liveCount(); ++d) {
    DatabaseState& state = DatabaseState::of(*AcDbDatabase::liveAt(d));
    for (ObjectSlot* slot : state.order) {
      if (!slot->object) continue;
      const AcDbObject& object = *slot->object;
      if (modules.containing(&typeid(object)) != &module) continue;
      const AcRxClass* cls = object.isA();
      AcDbDatabase* database = slot->database;
      UndoLog::convertStates(slot, [&](const UndoLog::Snapshot& kept) { return proxySnapshot(*cls, database, kept); });
      AcDbObject* proxy = proxyFor(*slot->object, database);
      // An object that cannot file itself cannot be kept; it goes with its module.
      delete ObjectAccess::detach(*slot);
      if (proxy == nullptr) {
        slot->erased = true;
        continue;
      }
      ObjectAccess::attach(*slot, proxy);
      ObjectAccess::forceClosed(*proxy);
    }
  }
}

}  // namespace

void watchModuleUnloads() {
  static const bool installed = [] {
    rx::ModuleManager::instance().addUnloadHook(keepObjectsOf);
    return true;
  }();
  (void)installed;
}

}  // namespace hostcad::db
