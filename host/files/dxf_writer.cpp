#include "files/dxf_writer.h"

#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "cad/db_block_table.h"
#include "cad/db_dictionary.h"
#include "cad/db_entity.h"
#include "cad/db_proxy.h"
#include "db/database_state.h"
#include "db/default_drawing.h"
#include "db/group_values.h"
#include "db/layout.h"
#include "db/object_access.h"
#include "db/peek.h"
#include "db/proxy_data.h"
#include "db/read_access.h"
#include "files/dxf_header.h"
#include "files/dxf_live_references.h"
#include "files/dxf_objects.h"
#include "files/dxf_text_sink.h"
#include "rx/class_members.h"
#include "text/utf.h"

namespace hostcad::files {

namespace {

using db::ObjectAccess;

// The class section: every class of the drawing's objects that is not one of the format's own
// types, with what the file it came from said of classes the drawing no longer holds.
class ClassSection {
 public:
  explicit ClassSection(const std::vector<db::ClassRecord>& kept) {
    for (const db::ClassRecord& record : kept) add(record);
  }

  // Counts the object in its class's record, if its class has one.
  void take(AcDbObject& object) {
    const AcRxClass* cls = object.isA();
    bool proxyClass = cls == AcDbProxyEntity::desc() || cls == AcDbProxyObject::desc();
    if (db::ProxyData* proxy = proxyClass ? ObjectAccess::proxyData(object) : nullptr) {
      if (!proxy->cls.className.empty()) count(add(proxy->cls), proxy);
      return;
    }
    auto [it, added] = recordOf_.try_emplace(cls);
    if (added) it->second = recordFor(object);
    if (it->second) count(*it->second, nullptr);
  }

  void write(GroupSink& sink) const {
    sink.put(0, "SECTION");
    sink.put(2, "CLASSES");
    for (std::size_t i = 0; i < records_.size(); ++i) {
      const db::ClassRecord& record = records_[i];
      sink.put(0, "CLASS");
      sink.put(1, platform::toUtf8(record.dxfName));
      sink.put(2, platform::toUtf8(record.className));
      sink.put(3, platform::toUtf8(record.appName));
      sink.put(90, db::formatInt(record.proxyFlags));
      // The number of live objects the constructor found for this class.
      sink.put(91, db::formatInt(counts_[i]));
      sink.put(280, record.wasProxy ? "1" : "0");
      sink.put(281, record.isEntity ? "1" : "0");
    }
    sink.put(0, "ENDSEC");
  }

 private:
  std::optional<std::size_t> recordFor(const AcDbObject& object) {
    const AcRxClass* cls = object.isA();
    bool listed = !rx::isHostClass(cls) || cls == AcDbLayout::desc();
    if (!listed) return std::nullopt;
    return add({cls->dxfName(), cls->name(),
                rx::isHostClass(cls) ? std::u16string(u"ObjectDBX Classes") : std::u16string(cls->appName()),
                cls->proxyFlags(), false, object.isKindOf(AcDbEntity::desc())});
  }

  // Returns the index of the record with this DXF name, appending it when new. The first record
  // wins: a later one with the same DXF name but another class name or other flags is dropped.
  // Both vectors grow here together, so one index serves a record and its count.
  std::size_t add(const db::ClassRecord& record) {
    for (std::size_t i = 0; i < records_.size(); ++i) {
      if (records_[i].dxfName == record.dxfName) return i;
    }
    records_.push_back(record);
    counts_.push_back(0);
    return records_.size() - 1;
  }
  void count(std::size_t index, db::ProxyData* proxy) {
    ++counts_[index];
    // A proxy record names its class by its number in this section.
    if (proxy != nullptr) proxy->dxfClassNumber = static_cast<int>(500 + index);
  }

  std::vector<db::ClassRecord> records_;
  std::vector<int> counts_;
  // Which record each class counts in (none for the format's own types), decided once per class.
  std::unordered_map<const AcRxClass*, std::optional<std::size_t>> recordOf_;
};

class Writer {
 public:
  Writer(AcDbDatabase& database, std::FILE* file)
      : database_(database), state_(db::DatabaseState::of(database)), file_(file), sink_(file_, state_) {}

  std::optional<std::string> run() {
    db::completeBlockMarkers(database_);
    writeHeader(sink_, database_);
    surveyObjects();
    writeTables();
    writeBlocks();
    section("ENTITIES");
    writeEntities(state_.modelSpace);
    writeEntities(state_.paperSpace);
    endSection();
    writeObjects();
    for (const db::KeptSection& kept : state_.sections) {
      if (kept.name.rfind("TABLE:", 0) == 0 || kept.name == kLeadingComments) continue;
      section(kept.name);
      for (const db::Group& group : kept.groups) sink_.put(group.code, group.value);
      endSection();
    }
    sink_.put(0, "EOF");
    if (error_) return error_;
    if (!file_.flush()) return std::string("the file could not be written");
    return std::nullopt;
  }

 private:
  void section(const std::string& name) {
    sink_.put(0, "SECTION");
    sink_.put(2, name);
  }
  void endSection() { sink_.put(0, "ENDSEC"); }

  void object(AcDbObjectId id) {
    AcDbObject* target = db::peekLive<AcDbObject>(id);
    if (target == nullptr) return;
    Acad::ErrorStatus status = writeDxfObject(sink_, *target, typeOf(*target));
    if (status != Acad::eOk && !error_)
      error_ = "object " + db::formatHandle(id.handleValue()) + " (" + platform::toUtf8(target->isA()->name()) +
               ") could not be written: " + platform::toUtf8(acadErrorStatusText(status));
  }

  // The record type of each class is looked up once; a proxy's type is its own.
  std::string_view typeOf(const AcDbObject& object) {
    const AcRxClass* cls = object.isA();
    if (cls == AcDbProxyEntity::desc() || cls == AcDbProxyObject::desc()) {
      proxyType_ = dxfTypeOf(object);
      return proxyType_;
    }
    auto [it, added] = typeNames_.try_emplace(cls);
    if (added) it->second = dxfTypeOf(object);
    return it->second;
  }

  void table(const char* name, AcDbObjectId id) {
    auto* table = db::peek<AcDbSymbolTable>(id);
    // Without the table, its whole TABLE to ENDTAB frame is left out.
    if (table == nullptr) return;
    sink_.put(0, "TABLE");
    sink_.put(2, name);
    {
      // The inner block ends the read access before the records are written.
      db::ReadAccess access(*table);
      DxfOutFiler filer(sink_, &database_);
      table->dxfOutFields(&filer);
    }
    for (AcDbObjectId record : table->recordIds()) object(record);
    sink_.put(0, "ENDTAB");
  }

  void writeTables() {
    section("TABLES");
    table("VPORT", state_.viewportTable);
    table("LTYPE", state_.linetypeTable);
    table("LAYER", state_.layerTable);
    table("STYLE", state_.textStyleTable);
    table("VIEW", state_.viewTable);
    table("UCS", state_.ucsTable);
    table("APPID", state_.regAppTable);
    table("DIMSTYLE", state_.dimStyleTable);
    table("BLOCK_RECORD", state_.blockTable);
    for (const db::KeptSection& kept : state_.sections) {
      if (kept.name.rfind("TABLE:", 0) != 0) continue;
      // Unlike table(), this puts no group 2, so the table's name has to be among the kept groups.
      sink_.put(0, "TABLE");
      for (const db::Group& group : kept.groups) sink_.put(group.code, group.value);
      sink_.put(0, "ENDTAB");
    }
    endSection();
  }

  void writeBlocks() {
    section("BLOCKS");
    if (auto* blocks = db::peek<AcDbBlockTable>(state_.blockTable)) {
      for (AcDbObjectId id : blocks->recordIds()) {
        auto* block = db::peekLive<AcDbBlockTableRecord>(id);
        if (block == nullptr) continue;
        object(ObjectAccess::blockBegin(*block));
        // The entities of the two spaces stand in the ENTITIES section.
        if (id != state_.modelSpace && id != state_.paperSpace) writeEntities(id);
        object(ObjectAccess::blockEnd(*block));
      }
    }
    endSection();
  }

  void writeEntities(AcDbObjectId blockId) {
    auto* block = db::peekLive<AcDbBlockTableRecord>(blockId);
    if (block == nullptr) return;
    for (AcDbObjectId entity : block->entityIds()) object(entity);
  }

  // Decided once per class: drawings hold many objects of few classes.
  bool belongsInObjects(const AcDbObject& object) {
    auto [it, added] = inObjects_.try_emplace(object.isA());
    if (added)
      it->second = AcDbEntity::cast(&object) == nullptr && AcDbSymbolTable::cast(&object) == nullptr &&
                   AcDbSymbolTableRecord::cast(&object) == nullptr;
    return it->second;
  }

  // One walk over every object, which is most of what a large drawing's save reads from memory:
  // the class section is written from it, and the objects section's members are noted.
  void surveyObjects() {
    ClassSection classes(state_.classes);
    for (db::ObjectSlot* slot : state_.order) {
      if (!slot->object || slot->erased) continue;
      classes.take(*slot->object);
      AcDbObjectId id(slot);
      if (id != state_.namedObjects && belongsInObjects(*slot->object)) objectsSection_.push_back(id);
    }
    classes.write(sink_);
  }

  void writeObjects() {
    section("OBJECTS");
    object(state_.namedObjects);
    for (AcDbObjectId id : objectsSection_) object(id);
    endSection();
  }

  AcDbDatabase& database_;
  db::DatabaseState& state_;
  std::unordered_map<const AcRxClass*, std::string> typeNames_;
  std::unordered_map<const AcRxClass*, bool> inObjects_;
  std::vector<AcDbObjectId> objectsSection_;
  std::string proxyType_;
  DxfTextSink file_;
  LiveReferenceSink sink_;
  std::optional<std::string> error_;
};

}  // namespace

// Returns nullopt on success, otherwise a message. After a failure the file may already hold part
// or most of the drawing.
std::optional<std::string> writeDxfDrawing(AcDbDatabase& database, std::FILE* file) {
  return Writer(database, file).run();
}

}  // namespace hostcad::files
