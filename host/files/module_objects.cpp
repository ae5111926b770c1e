#include "files/module_objects.h"

#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>

#include "cad/database.h"
#include "cad/db_entity.h"
#include "cad/db_proxy.h"
#include "db/binary_filer.h"
#include "db/database_state.h"
#include "db/object_access.h"
#include "db/proxy_data.h"
#include "db/undo_log.h"
#include "files/dxf_objects.h"
#include "files/kept_graphics.h"
#include "rx/class_members.h"
#include "rx/module_manager.h"

namespace hostcad::files {

namespace {

// The proxy that keeps what the object filed and last drew, under the class it had.
AcDbObject* proxyFor(AcDbObject& object, AcDbDatabase* database) {
  const AcRxClass* cls = object.isA();
  bool entity = object.isKindOf(AcDbEntity::desc());
  AcDbObject* proxy = entity ? static_cast<AcDbObject*>(new AcDbProxyEntity) : new AcDbProxyObject;
  db::ProxyData& data = *db::ObjectAccess::proxyData(*proxy);
  data.cls = {cls->dxfName(), cls->name(), cls->appName(), cls->proxyFlags(), false, entity};
  data.dwgVersion = cls->dwgVersion();
  data.maintenanceVersion = cls->maintenanceVersion();
  data.format = db::ProxyData::Format::Binary;
  data.graphics = files::recordGraphics(object);

  db::ObjectAccess::markOpenForRead(object);
  db::MemorySink sink;
  db::BinaryOutFiler out(sink, AcDb::kFileFiler, db::IdEncoding::Handles, database);
  Acad::ErrorStatus status = object.dwgOutFields(&out);
  db::ObjectAccess::forceClosed(object);
  if (status != Acad::eOk) {
    delete proxy;
    return nullptr;
  }
  db::MemorySource source(sink.bytes());
  db::BinaryInFiler in(source, AcDb::kFileFiler, db::IdEncoding::Handles, database);
  if (proxy->dwgInFields(&in) != Acad::eOk) {
    delete proxy;
    return nullptr;
  }
  return proxy;
}

// A new, empty object of the class; null for a class whose objects are not database objects.
std::unique_ptr<AcDbObject> newObjectOf(const AcRxClass& cls) {
  AcRxObject* made = cls.create();
  std::unique_ptr<AcDbObject> object(AcDbObject::cast(made));
  if (!object) delete made;
  return object;
}

// The object a proxy stands for, made again from the proxy's file form (the object's common
// data and its class's own bytes, as a drawing file holds them); null when the data does not
// read, or the class asks to stay a proxy (data of a newer version).
AcDbObject* objectFor(AcDbObject& proxy, const AcRxClass& cls, AcDbDatabase* database) {
  std::unique_ptr<AcDbObject> object = newObjectOf(cls);
  if (!object) return nullptr;
  const bool wasOpen = db::ObjectAccess::isOpen(proxy);
  if (!wasOpen) db::ObjectAccess::markOpenForRead(proxy);
  db::MemorySink sink;
  db::BinaryOutFiler out(sink, AcDb::kFileFiler, db::IdEncoding::Handles, database);
  const Acad::ErrorStatus filed = proxy.dwgOutFields(&out);
  if (!wasOpen) db::ObjectAccess::forceClosed(proxy);
  if (filed != Acad::eOk) return nullptr;
  db::MemorySource source(sink.bytes());
  db::BinaryInFiler in(source, AcDb::kFileFiler, db::IdEncoding::Handles, database);
  return object->dwgInFields(&in) == Acad::eOk ? object.release() : nullptr;
}

// A state the undo history kept of an object, filed into a fresh object of its present kind,
// turned into the other kind, and filed out again.
std::optional<db::UndoLog::Snapshot> convertedSnapshot(const db::UndoLog::Snapshot& kept,
                                                       std::unique_ptr<AcDbObject> from, AcDbDatabase* database,
                                                       const std::function<AcDbObject*(AcDbObject&)>& turn) {
  if (!from) return std::nullopt;
  db::MemorySource source(kept);
  db::BinaryInFiler in(source, AcDb::kUndoFiler, db::IdEncoding::Slots, database);
  if (from->dwgInFields(&in) != Acad::eOk) return std::nullopt;
  std::unique_ptr<AcDbObject> to(turn(*from));
  if (!to) return std::nullopt;
  db::MemorySink sink;
  db::BinaryOutFiler out(sink, AcDb::kUndoFiler, db::IdEncoding::Slots, database);
  if (to->dwgOutFields(&out) != Acad::eOk) return std::nullopt;
  return sink.take();
}

// Puts the replacement into the object's slot, and the history's states of it into the
// replacement's form; a null replacement erases the slot.
void replaceInSlot(db::ObjectSlot& slot, AcDbObject* replacement, const db::UndoLog::Convert& convertState) {
  db::UndoLog::convertStates(&slot, convertState);
  delete db::ObjectAccess::detach(slot);
  if (replacement == nullptr) {
    slot.erased = true;
    return;
  }
  db::ObjectAccess::attach(slot, replacement);
  db::ObjectAccess::forceClosed(*replacement);
}

// An object of a class the module defines has its type information inside the module's image.
void keepObjectsOf(const rx::LoadedModule& module) {
  auto& modules = rx::ModuleManager::instance();
  for (int d = 0; d < AcDbDatabase::liveCount(); ++d) {
    db::DatabaseState& state = db::DatabaseState::of(*AcDbDatabase::liveAt(d));
    for (db::ObjectSlot* slot : state.order) {
      if (!slot->object) continue;
      AcDbObject& object = *slot->object;
      if (modules.containing(&typeid(object)) != &module) continue;
      const AcRxClass& cls = *object.isA();
      AcDbDatabase* database = slot->database;
      // An object that cannot file itself cannot be kept; it goes with its module.
      replaceInSlot(*slot, proxyFor(object, database), [&](const db::UndoLog::Snapshot& kept) {
        return convertedSnapshot(kept, newObjectOf(cls), database,
                                 [&](AcDbObject& was) { return proxyFor(was, database); });
      });
    }
  }
}

// The object a proxy stands for, once a module has registered its class; null while none has,
// or when the class refuses the data.
AcDbObject* revived(AcDbObject& proxy, AcDbDatabase* database) {
  const db::ProxyData* data = db::ObjectAccess::proxyData(proxy);
  if (data == nullptr || database == nullptr) return nullptr;
  if (data->format == db::ProxyData::Format::Dxf) return files::objectForDxfProxy(*database, proxy);
  const AcRxClass* cls = AcRxClass::cast(acrxClassDictionary->at(data->cls.className.c_str()));
  if (cls == nullptr || rx::isHostClass(cls)) return nullptr;
  return objectFor(proxy, *cls, database);
}

// Proxies of classes the module registers become their objects again, as on opening the drawing.
void reviveObjectsOf(const rx::LoadedModule&) {
  for (int d = 0; d < AcDbDatabase::liveCount(); ++d) {
    db::DatabaseState& state = db::DatabaseState::of(*AcDbDatabase::liveAt(d));
    for (db::ObjectSlot* slot : state.order) {
      if (!slot->object || db::ObjectAccess::isOpen(*slot->object)) continue;
      AcDbObject& proxy = *slot->object;
      AcDbDatabase* database = slot->database;
      AcDbObject* object = revived(proxy, database);
      if (object == nullptr) continue;
      const bool entity = proxy.isKindOf(AcDbEntity::desc());
      replaceInSlot(*slot, object, [&](const db::UndoLog::Snapshot& kept) {
        std::unique_ptr<AcDbObject> was(entity ? static_cast<AcDbObject*>(new AcDbProxyEntity) : new AcDbProxyObject);
        return convertedSnapshot(kept, std::move(was), database,
                                 [&](AcDbObject& from) { return revived(from, database); });
      });
    }
  }
}

}  // namespace

void watchModules() {
  static const bool installed = [] {
    rx::ModuleManager::instance().addUnloadHook(keepObjectsOf);
    rx::ModuleManager::instance().addLoadHook(reviveObjectsOf);
    return true;
  }();
  (void)installed;
}

}  // namespace hostcad::files
