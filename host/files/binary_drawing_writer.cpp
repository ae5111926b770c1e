#include <map>
#include <vector>

#include "cad/db_entity.h"
#include "cad/db_proxy.h"
#include "db/binary_filer.h"
#include "db/database_state.h"
#include "db/group_filing.h"
#include "db/group_values.h"
#include "db/object_access.h"
#include "db/proxy_data.h"
#include "db/read_access.h"
#include "files/binary_format.h"
#include "files/dxf_objects.h"
#include "files/kept_graphics.h"
#include "rx/class_members.h"
#include "text/utf.h"

namespace hostcad::files {

namespace {

using db::ObjectAccess;

// The same fields in the same order as the reader's entry. A change here has to be made there too,
// and in the reader's minimum size for an entry.
struct ClassEntry {
  std::u16string name, dxfName, appName, parentName;
  int dwgVersion = 0, maintenanceVersion = 0, proxyFlags = 0;
  std::uint8_t kind = 0;
};

// The classes of the objects being saved, each once, in the order they are first met.
class ClassTable {
 public:
  // Answers the same number each time for the same class, and adds an entry when the class is new.
  // writeObject calls it again after the table has been written, so every object must have been
  // through here before that: a class added later would get an index that the file's table lacks.
  std::uint32_t indexOf(const AcDbObject& object) {
    ClassEntry entry = entryOf(object);
    // A proxy's class has an entry of its own beside that of the registered class.
    std::u16string key = entry.name + u'\n' + entry.dxfName + ((entry.kind & kWasProxyClass) != 0 ? u"\nproxy" : u"");
    // The size before the push is the position the new entry will get, so the numbers run 0, 1, 2
    // without gaps. For a known class emplace changes nothing and it holds the earlier number.
    auto [it, added] = index_.emplace(key, static_cast<std::uint32_t>(entries_.size()));
    if (added) entries_.push_back(std::move(entry));
    return it->second;
  }
  const std::vector<ClassEntry>& entries() const { return entries_; }

 private:
  // A proxy is described by the class it stands for, not by its own proxy class, and it does not
  // get the kHostClass bit. When the file is read where that class is registered by a module, the
  // real object can be made again.
  static ClassEntry entryOf(const AcDbObject& object) {
    ClassEntry entry;
    if (const db::ProxyData* data = ObjectAccess::proxyData(object)) {
      entry.name = data->cls.className;
      entry.dxfName = data->cls.dxfName;
      entry.appName = data->cls.appName;
      entry.parentName = AcDbProxyEntity::cast(&object) != nullptr ? u"AcDbEntity" : u"AcDbObject";
      entry.dwgVersion = data->dwgVersion;
      entry.maintenanceVersion = data->maintenanceVersion;
      entry.proxyFlags = data->cls.proxyFlags;
      entry.kind = static_cast<std::uint8_t>((data->cls.isEntity ? kEntityClass : 0) | kWasProxyClass);
      return entry;
    }
    const AcRxClass* cls = object.isA();
    entry.name = cls->name();
    entry.dxfName = cls->dxfName();
    entry.appName = cls->appName();
    entry.parentName = cls->parentName();
    entry.dwgVersion = cls->dwgVersion();
    entry.maintenanceVersion = cls->maintenanceVersion();
    entry.proxyFlags = cls->proxyFlags();
    entry.kind = static_cast<std::uint8_t>((object.isKindOf(AcDbEntity::desc()) ? kEntityClass : 0) |
                                           (rx::isHostClass(cls) ? kHostClass : 0));
    return entry;
  }

  std::map<std::u16string, std::uint32_t> index_;
  std::vector<ClassEntry> entries_;
};

// Slots also exist for handles that were only referred to, and those have no object. Erased
// objects are left out of the file.
bool savedObject(const db::ObjectSlot& slot) { return slot.object != nullptr && !slot.erased; }

class Writer {
 public:
  Writer(AcDbDatabase& database, std::FILE* file)
      : database_(database),
        state_(db::DatabaseState::of(database)),
        sink_(file),
        filer_(sink_, AcDb::kFileFiler, db::IdEncoding::Handles, &database) {}

  std::optional<std::string> run() {
    std::vector<AcDbObject*> objects;
    for (db::ObjectSlot* slot : state_.order) {
      if (savedObject(*slot)) objects.push_back(slot->object.get());
    }
    for (AcDbObject* object : objects) classes_.indexOf(*object);
    sink_.write(kBinaryMagic.data(), kBinaryMagic.size());
    filer_.writeUInt16(kBinaryVersion);
    filer_.writeUInt16(0);
    writeClasses();
    writeRoots();
    writeKept();
    sink_.write(kHeaderEnd.data(), kHeaderEnd.size());
    filer_.writeUInt64(objects.size());
    for (AcDbObject* object : objects) {
      if (auto error = writeObject(*object)) return error;
    }
    sink_.write(kTrailer.data(), kTrailer.size());
    if (!sink_.flush() || filer_.filerStatus() != Acad::eOk) return std::string("the file could not be written");
    return std::nullopt;
  }

 private:
  void writeClasses() {
    filer_.writeUInt32(static_cast<Adesk::UInt32>(classes_.entries().size()));
    for (const ClassEntry& entry : classes_.entries()) {
      filer_.writeString(entry.name.c_str());
      filer_.writeString(entry.dxfName.c_str());
      filer_.writeString(entry.appName.c_str());
      filer_.writeString(entry.parentName.c_str());
      filer_.writeInt32(entry.dwgVersion);
      filer_.writeInt32(entry.maintenanceVersion);
      filer_.writeInt32(entry.proxyFlags);
      filer_.writeUInt8(entry.kind);
    }
  }

  void writeRoots() {
    filer_.writeUInt64(database_.handseed().value());
    for (AcDbObjectId id :
         {state_.blockTable, state_.layerTable, state_.linetypeTable, state_.textStyleTable, state_.regAppTable,
          state_.viewportTable, state_.viewTable, state_.ucsTable, state_.dimStyleTable, state_.namedObjects,
          state_.modelSpace, state_.paperSpace, state_.clayer, state_.celtype, state_.textstyle})
      filer_.writeUInt64(id.handleValue());
    filer_.writeUInt8(static_cast<Adesk::UInt8>(state_.cecolor.colorMethod()));
    filer_.writeUInt16(state_.cecolor.colorIndex());
    filer_.writeUInt32(state_.cecolor.rgb());
    filer_.writeDouble(state_.ltscale);
    filer_.writeUInt8(state_.tilemode ? 1 : 0);
  }

  // Three lists, each with its count in front. The reader assumes at least 8, 18 and 8 bytes for
  // an item of them, so a change to the fields here must be carried over to those numbers.
  void writeKept() {
    filer_.writeUInt32(static_cast<Adesk::UInt32>(state_.header.size()));
    for (const db::HeaderVariable& variable : state_.header) {
      db::writeUtf8(&filer_, variable.name);
      db::writeGroups(&filer_, variable.groups);
    }
    filer_.writeUInt32(static_cast<Adesk::UInt32>(state_.classes.size()));
    for (const db::ClassRecord& record : state_.classes) {
      filer_.writeString(record.dxfName.c_str());
      filer_.writeString(record.className.c_str());
      filer_.writeString(record.appName.c_str());
      filer_.writeInt32(record.proxyFlags);
      filer_.writeUInt8(record.wasProxy ? 1 : 0);
      filer_.writeUInt8(record.isEntity ? 1 : 0);
    }
    filer_.writeUInt32(static_cast<Adesk::UInt32>(state_.sections.size()));
    for (const db::KeptSection& section : state_.sections) {
      db::writeUtf8(&filer_, section.name);
      db::writeGroups(&filer_, section.groups);
    }
  }

  std::optional<std::string> writeObject(AcDbObject& object) {
    db::ReadAccess access(object);
    const db::ProxyData* proxy = ObjectAccess::proxyData(object);
    bool dxfRecord = proxy != nullptr && proxy->format == db::ProxyData::Format::Dxf;
    sink_.write(kObjectMark.data(), kObjectMark.size());
    filer_.writeUInt64(object.objectId().handleValue());
    filer_.writeUInt32(classes_.indexOf(object));
    filer_.writeUInt8(static_cast<Adesk::UInt8>(dxfRecord ? ObjectFormat::DxfRecord : ObjectFormat::Filed));
    std::uint64_t lengthAt = sink_.position();
    filer_.writeUInt64(0);
    std::uint64_t start = sink_.position();
    Acad::ErrorStatus status = Acad::eOk;
    if (dxfRecord) {
      MemoryGroupSink groups;
      status = writeDxfObject(groups, object);
      std::string type = groups.groups.empty() ? std::string() : groups.groups.front().value;
      if (!groups.groups.empty()) groups.groups.erase(groups.groups.begin());
      db::writeUtf8(&filer_, type);
      db::writeGroups(&filer_, groups.groups);
    } else {
      status = object.dwgOutFields(&filer_);
    }
    if (status != Acad::eOk) {
      return "object " + db::formatHandle(object.objectId().handleValue()) + " (" +
             platform::toUtf8(object.isA()->name()) +
             ") could not be saved: " + platform::toUtf8(acadErrorStatusText(status));
    }
    std::uint64_t length = sink_.position() - start;
    sink_.patch(lengthAt, &length, sizeof length);
    std::vector<unsigned char> graphics = keptGraphics(object);
    filer_.writeUInt32(static_cast<Adesk::UInt32>(graphics.size()));
    filer_.writeBytes(graphics.data(), graphics.size());
    return std::nullopt;
  }

  AcDbDatabase& database_;
  db::DatabaseState& state_;
  db::FileSink sink_;
  db::BinaryOutFiler filer_;
  ClassTable classes_;
};

}  // namespace

// The first five bytes decide, so that a damaged mark is reported as such rather than as bad DXF.
bool looksBinary(std::string_view firstBytes) { return firstBytes.substr(0, 5) == kBinaryMagic.substr(0, 5); }

// Answers nothing on success and a message on failure, the same convention that the callback of
// writeAtomically follows.
std::optional<std::string> writeBinaryDrawing(AcDbDatabase& database, std::FILE* file) {
  return Writer(database, file).run();
}

}  // namespace hostcad::files
