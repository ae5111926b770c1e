#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "cad/db_proxy.h"
#include "cad/rx_dictionary.h"
#include "db/binary_filer.h"
#include "db/database_state.h"
#include "db/default_drawing.h"
#include "db/group_filing.h"
#include "db/group_values.h"
#include "db/object_access.h"
#include "db/proxy_data.h"
#include "db/proxy_filing.h"
#include "files/binary_format.h"
#include "files/dxf_header.h"
#include "files/dxf_objects.h"
#include "rx/class_members.h"
#include "rx/demand_loader.h"
#include "text/utf.h"

namespace hostcad::files {

namespace {

using db::ObjectAccess;

// Thrown from any depth of Reader and caught only in run, so the reading methods need no error
// returns. Other exceptions, such as a failed allocation, pass through run to the caller.
struct Damaged {
  std::string what;
};

// One row of the file's class table. Its position in classes_ is the index that objects use, so
// rows are kept in file order and none may be skipped.
struct ClassEntry {
  std::u16string name, dxfName, appName, parentName;
  Adesk::Int32 dwgVersion = 0, maintenanceVersion = 0, proxyFlags = 0;
  // Bits from kHostClass, kEntityClass and kWasProxyClass. They decide whether a module is loaded,
  // whether a proxy may stand in, and which kind of proxy it is.
  Adesk::UInt8 kind = 0;
};

std::string text(const std::u16string& s) { return platform::toUtf8(s); }

bool zeroOf(const db::Group& group, std::initializer_list<std::string_view> types) {
  if (group.code != 0) return false;
  std::string_view type = db::trimBlanks(group.value);
  return std::find(types.begin(), types.end(), type) != types.end();
}

// Header variables and kept sections go back into DXF as they came; what a DXF file gives a
// meaning to must not stand in them, or the file written would not read. A variable holds no
// group 0 (which ends the header) nor 9 (which starts the next variable).
bool keepsToTheHeader(const db::HeaderVariable& variable) {
  if (variable.name.find('\n') != std::string::npos) return false;
  return std::none_of(variable.groups.begin(), variable.groups.end(),
                      [](const db::Group& group) { return group.code == 0 || group.code == 9; });
}

// Comments before the first section are comments. Any other kept section (a table the host does
// not know among them) holds no record that ends it, and is none the reader reads itself.
bool keepsToItsSection(const db::KeptSection& section) {
  if (section.name.find('\n') != std::string::npos) return false;
  const db::Groups& groups = section.groups;
  if (section.name == kLeadingComments)
    return std::all_of(groups.begin(), groups.end(), [](const db::Group& group) { return group.code == 999; });
  std::string_view name = db::trimBlanks(section.name);
  for (std::string_view own : {"HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"}) {
    if (name == own) return false;
  }
  return std::none_of(groups.begin(), groups.end(), [](const db::Group& group) {
    return zeroOf(group, {"ENDSEC", "SECTION", "EOF"});
  });
}

class Reader {
 public:
  Reader(std::FILE* file, std::uint64_t size)
      : database_(std::make_unique<AcDbDatabase>(false)),
        file_{file, 0},
        source_(file_, 0, size),
        filer_(source_, AcDb::kFileFiler, db::IdEncoding::Handles, database_.get()),
        state_(db::DatabaseState::of(*database_)) {}

  // The drawing is completed and marked as saved only after the end mark has matched and nothing
  // follows it. Moving database_ out leaves state_ valid, because the database itself stays where
  // it is.
  std::unique_ptr<AcDbDatabase> run(std::string& error) {
    try {
      readHeader();
      readObjects();
      expectMark(kTrailer, "the end mark of the file");
      if (source_.remaining() != 0) throw Damaged{"bytes follow the end mark"};
      db::completeDrawing(*database_);
      state_.markSaved();
      return std::move(database_);
    } catch (const Damaged& damaged) {
      error = damaged.what + " (at byte " + std::to_string(source_.position()) + ")";
      return nullptr;
    }
  }

 private:
  template <class T>
  T read(Acad::ErrorStatus (db::BinaryInFiler::*op)(T*), const char* what) {
    T value{};
    if ((filer_.*op)(&value) != Acad::eOk) throw Damaged{std::string("the file ends inside ") + what};
    return value;
  }
  std::u16string wide(const char* what) {
    std::u16string value;
    if (db::readWide(&filer_, value) != Acad::eOk) throw Damaged{std::string("the file ends inside ") + what};
    return value;
  }
  // A name a DXF file gives on a line of its own (a class's, in its CLASSES section).
  std::u16string name(const char* what) {
    std::u16string value = wide(what);
    if (value.find(u'\n') != std::u16string::npos)
      throw Damaged{std::string("a name in ") + what + " holds a line break"};
    return value;
  }
  std::string utf8(const char* what) {
    std::string value;
    if (db::readUtf8(&filer_, value) != Acad::eOk) throw Damaged{std::string("the file ends inside ") + what};
    return value;
  }
  // Header variables and kept sections, which came as the text of a DXF file.
  db::Groups groups(const char* what) {
    db::Groups value;
    Acad::ErrorStatus status = db::readGroups(&filer_, value, db::GroupCheck::Lines);
    if (status == Acad::eInvalidDxfCode)
      throw Damaged{std::string("a group in ") + what + " is not one a DXF file can hold"};
    if (status != Acad::eOk) throw Damaged{std::string("the file ends inside ") + what};
    return value;
  }
  // A count of elements of at least minimum bytes each cannot exceed what the file holds.
  std::uint64_t count(std::uint64_t value, std::uint64_t minimum, const char* what) {
    if (value > source_.remaining() / minimum)
      throw Damaged{"the " + std::string(what) + " count " + std::to_string(value) + " is more than the file holds"};
    return value;
  }
  void expectMark(std::string_view mark, const char* what) {
    std::string got(mark.size(), '\0');
    if (!source_.read(got.data(), got.size()) || got != mark) throw Damaged{std::string("missing ") + what};
  }

  void readHeader() {
    std::string magic(kBinaryMagic.size(), '\0');
    if (!source_.read(magic.data(), magic.size()) || magic != kBinaryMagic)
      throw Damaged{"not a hostcad drawing (wrong magic)"};
    auto version = read<Adesk::UInt16>(&db::BinaryInFiler::readUInt16, "the header");
    if (version != kBinaryVersion)
      throw Damaged{"format version " + std::to_string(version) + " is not one this host reads"};
    read<Adesk::UInt16>(&db::BinaryInFiler::readUInt16, "the header");
    auto classCount = count(read<Adesk::UInt32>(&db::BinaryInFiler::readUInt32, "the class table"), 29, "class");
    for (std::uint64_t i = 0; i < classCount; ++i) {
      ClassEntry entry;
      entry.name = name("the class table");
      entry.dxfName = name("the class table");
      entry.appName = name("the class table");
      entry.parentName = name("the class table");
      entry.dwgVersion = read<Adesk::Int32>(&db::BinaryInFiler::readInt32, "the class table");
      entry.maintenanceVersion = read<Adesk::Int32>(&db::BinaryInFiler::readInt32, "the class table");
      entry.proxyFlags = read<Adesk::Int32>(&db::BinaryInFiler::readInt32, "the class table");
      entry.kind = read<Adesk::UInt8>(&db::BinaryInFiler::readUInt8, "the class table");
      // A module that asked to be loaded for objects of its class comes in before they are read.
      if ((entry.kind & kHostClass) == 0 && acrxClassDictionary->at(entry.name.c_str()) == nullptr)
        rx::loadModuleForClass(entry.name);
      classes_.push_back(std::move(entry));
    }
    readRoots();
    readKept();
    expectMark(kHeaderEnd, "the end mark of the header");
  }

  AcDbObjectId root() {
    auto handle = read<Adesk::UInt64>(&db::BinaryInFiler::readUInt64, "the drawing's roots");
    AcDbObjectId id;
    if (handle != 0) database_->getAcDbObjectId(id, true, AcDbHandle::fromValue(handle));
    return id;
  }

  void readRoots() {
    handseed_ = read<Adesk::UInt64>(&db::BinaryInFiler::readUInt64, "the drawing's roots");
    for (AcDbObjectId* id :
         {&state_.blockTable, &state_.layerTable, &state_.linetypeTable, &state_.textStyleTable, &state_.regAppTable,
          &state_.viewportTable, &state_.viewTable, &state_.ucsTable, &state_.dimStyleTable, &state_.namedObjects,
          &state_.modelSpace, &state_.paperSpace, &state_.clayer, &state_.celtype, &state_.textstyle})
      *id = root();
    auto method = read<Adesk::UInt8>(&db::BinaryInFiler::readUInt8, "the drawing's roots");
    auto index = read<Adesk::UInt16>(&db::BinaryInFiler::readUInt16, "the drawing's roots");
    auto rgb = read<Adesk::UInt32>(&db::BinaryInFiler::readUInt32, "the drawing's roots");
    if (method == AcCmColor::kByColor) state_.cecolor.setTrueColor(rgb, index);
    else state_.cecolor.setColorIndex(index > 256 ? 256 : index);
    state_.ltscale = read<double>(&db::BinaryInFiler::readDouble, "the drawing's roots");
    state_.tilemode = read<Adesk::UInt8>(&db::BinaryInFiler::readUInt8, "the drawing's roots") != 0;
  }

  void readKept() {
    auto variables =
        count(read<Adesk::UInt32>(&db::BinaryInFiler::readUInt32, "the header variables"), 8, "header variable");
    for (std::uint64_t i = 0; i < variables; ++i) {
      db::HeaderVariable variable;
      variable.name = utf8("the header variables");
      variable.groups = groups("the header variables");
      if (!keepsToTheHeader(variable))
        throw Damaged{"header variable " + variable.name.substr(0, 40) + " breaks the DXF header"};
      state_.header.push_back(std::move(variable));
    }
    auto records = count(read<Adesk::UInt32>(&db::BinaryInFiler::readUInt32, "the class records"), 18, "class record");
    for (std::uint64_t i = 0; i < records; ++i) {
      db::ClassRecord record;
      record.dxfName = name("the class records");
      record.className = name("the class records");
      record.appName = name("the class records");
      record.proxyFlags = read<Adesk::Int32>(&db::BinaryInFiler::readInt32, "the class records");
      record.wasProxy = read<Adesk::UInt8>(&db::BinaryInFiler::readUInt8, "the class records") != 0;
      record.isEntity = read<Adesk::UInt8>(&db::BinaryInFiler::readUInt8, "the class records") != 0;
      state_.classes.push_back(std::move(record));
    }
    auto sections = count(read<Adesk::UInt32>(&db::BinaryInFiler::readUInt32, "the kept sections"), 8, "section");
    for (std::uint64_t i = 0; i < sections; ++i) {
      db::KeptSection section;
      section.name = utf8("the kept sections");
      section.groups = groups("the kept sections");
      if (!keepsToItsSection(section))
        throw Damaged{"kept section " + section.name.substr(0, 40) + " breaks the DXF file"};
      state_.sections.push_back(std::move(section));
    }
  }

  void readObjects() {
    // Each object takes its mark, handle, class, format, length and graphics length at least.
    auto objects = count(read<Adesk::UInt64>(&db::BinaryInFiler::readUInt64, "the object count"), 29, "object");
    state_.reserve(static_cast<std::size_t>(objects));
    reserveHandles(objects);
    for (std::uint64_t i = 0; i < objects; ++i) readObject();
    if (handseed_ > state_.nextHandle) state_.nextHandle = handseed_;
  }

  // Every object's handle is taken before any object is read, so that an object made while
  // reading (a record an entity names that the file lacks) never takes the handle of one still
  // to come. What does not scan is left for the reading to report.
  void reserveHandles(std::uint64_t objects) {
    const std::uint64_t start = source_.position();
    for (std::uint64_t i = 0; i < objects; ++i) {
      std::string mark(kObjectMark.size(), '\0');
      Adesk::UInt64 handle = 0, length = 0;
      Adesk::UInt32 classIndex = 0, graphicsLength = 0;
      Adesk::UInt8 format = 0;
      if (!source_.read(mark.data(), mark.size()) || mark != kObjectMark) break;
      if (filer_.readUInt64(&handle) != Acad::eOk || filer_.readUInt32(&classIndex) != Acad::eOk ||
          filer_.readUInt8(&format) != Acad::eOk || filer_.readUInt64(&length) != Acad::eOk)
        break;
      if (length > source_.remaining() || !source_.seek(source_.position() + length)) break;
      if (filer_.readUInt32(&graphicsLength) != Acad::eOk || graphicsLength > source_.remaining() ||
          !source_.seek(source_.position() + graphicsLength))
        break;
      if (handle != 0) state_.slotForHandle(handle);
    }
    filer_.resetFilerStatus();
    source_.seek(start);
  }

  void readObject() {
    expectMark(kObjectMark, "an object's mark");
    auto handle = read<Adesk::UInt64>(&db::BinaryInFiler::readUInt64, "an object's head");
    auto classIndex = read<Adesk::UInt32>(&db::BinaryInFiler::readUInt32, "an object's head");
    auto format = read<Adesk::UInt8>(&db::BinaryInFiler::readUInt8, "an object's head");
    auto length = read<Adesk::UInt64>(&db::BinaryInFiler::readUInt64, "an object's head");
    std::string name = "object " + db::formatHandle(handle);
    if (handle == 0) throw Damaged{"an object has the null handle"};
    if (classIndex >= classes_.size())
      throw Damaged{name + " names class " + std::to_string(classIndex) + ", which the class table lacks"};
    if (format > 1) throw Damaged{name + " has an unknown data format " + std::to_string(format)};
    if (length > source_.remaining())
      throw Damaged{name + " claims " + std::to_string(length) + " bytes, more than the file holds"};
    db::ObjectSlot* existing = state_.findSlot(handle);
    if (existing != nullptr && existing->object) throw Damaged{"handle " + db::formatHandle(handle) + " appears twice"};
    const ClassEntry& entry = classes_[classIndex];
    std::uint64_t dataStart = source_.position();
    db::FileSource data = source_.sub(length);
    AcDbObject* object = nullptr;
    if (format == static_cast<Adesk::UInt8>(ObjectFormat::DxfRecord)) {
      object = readRecord(data, entry, handle, name);
    } else {
      object = readFiled(data, entry, state_.slotForHandle(handle), handle, name);
    }
    source_.seek(dataStart + length);
    auto graphicsLength = read<Adesk::UInt32>(&db::BinaryInFiler::readUInt32, "an object's graphics");
    if (graphicsLength > source_.remaining()) throw Damaged{name + "'s graphics are longer than the file"};
    std::vector<unsigned char> graphics(graphicsLength);
    if (!source_.read(graphics.data(), graphics.size())) throw Damaged{"the file ends inside " + name + "'s graphics"};
    if (db::ProxyData* proxy = ObjectAccess::proxyData(*object)) proxy->graphics = std::move(graphics);
  }

  // Answers null when the class is not registered, when it is registered on the other side (host
  // or module) from what the file says, or when it does not create an AcDbObject. Comparing the
  // sides keeps a module's data from being read by a host class of the same name, and the reverse.
  AcDbObject* make(const ClassEntry& entry, AcRxClass*& cls) {
    cls = AcRxClass::cast(acrxClassDictionary->at(entry.name.c_str()));
    bool wantHost = (entry.kind & kHostClass) != 0;
    if (cls == nullptr || rx::isHostClass(cls) != wantHost) return nullptr;
    AcRxObject* made = cls->create();
    auto* object = AcDbObject::cast(made);
    if (object == nullptr) delete made;
    return object;
  }

  // Copies the class entry into the proxy, which is where the writer's ClassTable takes it from on
  // the next save. The class identity thus survives sessions in which its module is not there.
  AcDbObject* makeProxy(const ClassEntry& entry) {
    bool entity = (entry.kind & kEntityClass) != 0;
    AcDbObject* proxy = entity ? static_cast<AcDbObject*>(new AcDbProxyEntity) : new AcDbProxyObject;
    db::ProxyData& data = *ObjectAccess::proxyData(*proxy);
    data.cls = {entry.dxfName, entry.name, entry.appName, entry.proxyFlags, (entry.kind & kWasProxyClass) != 0, entity};
    data.dwgVersion = entry.dwgVersion;
    data.maintenanceVersion = entry.maintenanceVersion;
    data.format = db::ProxyData::Format::Binary;
    return proxy;
  }

  // Files the object in from its data; unread tells how many bytes of the data it left.
  Acad::ErrorStatus fileIn(AcDbObject& object, const db::FileSource& data, std::uint64_t* unread = nullptr) {
    db::FileSource region = data;
    db::BinaryInFiler filer(region, AcDb::kFileFiler, db::IdEncoding::Handles, database_.get());
    Acad::ErrorStatus status = object.dwgInFields(&filer);
    if (unread != nullptr) *unread = filer.remaining();
    return status;
  }

  // An object of the host's own classes that does not read makes the file damaged. One of a
  // module's classes is kept as a proxy with its data, as a missing class is, and the opening
  // says so: the drawing opens, and saving writes the object back as it came. A class that asks
  // for a proxy (data of a newer version) has its own way of telling the user.
  AcDbObject* readFiled(const db::FileSource& data, const ClassEntry& entry, db::ObjectSlot& slot, std::uint64_t handle,
                        const std::string& name) {
    AcRxClass* cls = nullptr;
    AcDbObject* object = make(entry, cls);
    const bool hostClass = (entry.kind & kHostClass) != 0;
    if (hostClass && object == nullptr)
      throw Damaged{name + " is of class " + text(entry.name) + ", which this host does not have"};
    if (object != nullptr) {
      ObjectAccess::attach(slot, object);
      std::uint64_t unread = 0;
      Acad::ErrorStatus status = fileIn(*object, data, &unread);
      // Bytes a module's class left unread would be lost at the next save.
      if (status == Acad::eOk && (hostClass || unread == 0)) {
        ObjectAccess::forceClosed(*object);
        return object;
      }
      delete ObjectAccess::detach(slot);
      if (hostClass && status != Acad::eMakeMeProxy)
        throw Damaged{name + " (" + text(entry.name) + ") could not be read: " + text(acadErrorStatusText(status))};
      if (status == Acad::eOk) {
        db::noteKeptAsProxy(state_, handle, entry.name,
                            std::to_string(unread) + " bytes of its data are more than its class reads");
      } else if (status != Acad::eMakeMeProxy) {
        db::noteKeptAsProxy(state_, handle, entry.name, text(acadErrorStatusText(status)));
      }
    }
    // No class, or the class could not or would not read the data: the data stays as it is.
    AcDbObject* proxy = makeProxy(entry);
    ObjectAccess::attach(slot, proxy);
    if (Acad::ErrorStatus status = fileIn(*proxy, data); status != Acad::eOk) {
      delete ObjectAccess::detach(slot);
      throw Damaged{name + " (" + text(entry.name) + ") is damaged: " + text(acadErrorStatusText(status))};
    }
    ObjectAccess::forceClosed(*proxy);
    return proxy;
  }

  // The record's own handle (its first group 5 or 105, before its first subclass) is the one the
  // object's head gives, so that the object lands where the file says and nowhere else.
  static void placeAt(db::Groups& record, std::uint64_t handle) {
    for (db::Group& group : record) {
      if (group.code == 100) break;
      if (group.code == 5 || group.code == 105) {
        group.value = db::formatHandle(handle);
        return;
      }
    }
    record.insert(record.begin(), db::Group{5, db::formatHandle(handle)});
  }

  AcDbObject* readRecord(const db::FileSource& data, const ClassEntry& entry, std::uint64_t handle,
                         const std::string& name) {
    db::FileSource region = data;
    db::BinaryInFiler filer(region, AcDb::kFileFiler, db::IdEncoding::Handles, database_.get());
    std::string type;
    db::Groups record;
    if (db::readUtf8(&filer, type) != Acad::eOk) throw Damaged{"the file ends inside " + name + "'s record"};
    if (Acad::ErrorStatus status = db::readGroups(&filer, record); status != Acad::eOk) {
      if (status == Acad::eInvalidDxfCode) throw Damaged{name + "'s record holds a group a DXF file cannot hold"};
      throw Damaged{"the file ends inside " + name + "'s record"};
    }
    if (type.find('\n') != std::string::npos) throw Damaged{name + "'s record has no type a DXF file can hold"};
    placeAt(record, handle);
    if (!lookup_) {
      lookup_.emplace();
      lookup_->setRecords(state_.classes);
    }
    std::string error;
    RecordPlace place = (entry.kind & kEntityClass) != 0 ? RecordPlace::Entity : RecordPlace::Object;
    AcDbObject* object = readDxfObject(*database_, type, record, place, *lookup_, error);
    if (object == nullptr) throw Damaged{name + ": " + error};
    return object;
  }

  std::unique_ptr<AcDbDatabase> database_;
  db::ReadFile file_;
  db::FileSource source_;
  db::BinaryInFiler filer_;
  db::DatabaseState& state_;
  std::vector<ClassEntry> classes_;
  // Empty until readRecord first needs it.
  std::optional<ClassLookup> lookup_;
  std::uint64_t handseed_ = 0;
};

}  // namespace

// Answers the finished database, or null with error set. error is left alone on success. size is
// the extent that counts and offsets are checked against.
std::unique_ptr<AcDbDatabase> readBinaryDrawing(std::FILE* file, std::uint64_t size, std::string& error) {
  return Reader(file, size).run(error);
}

}  // namespace hostcad::files
