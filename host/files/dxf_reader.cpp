#include "files/dxf_reader.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "cad/db_block_table.h"
#include "cad/db_dictionary.h"
#include "cad/db_layer_table.h"
#include "cad/db_linetype_table.h"
#include "cad/db_other_tables.h"
#include "cad/db_proxy.h"
#include "cad/db_regapp_table.h"
#include "cad/db_text_style_table.h"
#include "cad/db_viewport_table.h"
#include "db/database_state.h"
#include "db/default_drawing.h"
#include "db/group_values.h"
#include "db/object_access.h"
#include "db/peek.h"
#include "db/proxy_data.h"
#include "db/symbol_lookup.h"
#include "files/dxf_binary_tokens.h"
#include "files/dxf_common_groups.h"
#include "files/dxf_coordinate_order.h"
#include "files/dxf_header.h"
#include "files/dxf_in_filer.h"
#include "files/dxf_objects.h"
#include "files/dxf_subclass_markers.h"
#include "files/dxf_text_codec.h"
#include "files/dxf_tokens.h"
#include "text/utf.h"

namespace hostcad::files {

namespace {

using db::Group;
using db::Groups;
using db::ObjectAccess;

// Carries the message from any depth of the reader up to run, the one place that catches it.
struct Damaged {
  std::string what;
};

// Says where the database state keeps a table's id and how to make an empty table, so one routine
// can read all kinds.
struct TableKind {
  AcDbObjectId db::DatabaseState::*id;
  AcDbObject* (*make)();
};

template <class T>
AcDbObject* makeTable() {
  return new T;
}

const std::map<std::string, TableKind, std::less<>>& tableKinds() {
  using S = db::DatabaseState;
  // Built on first use and shared by later readers. A table name missing here is kept as raw
  // groups by keepTable.
  static const std::map<std::string, TableKind, std::less<>> kinds = {
      {"VPORT", {&S::viewportTable, makeTable<AcDbViewportTable>}},
      {"LTYPE", {&S::linetypeTable, makeTable<AcDbLinetypeTable>}},
      {"LAYER", {&S::layerTable, makeTable<AcDbLayerTable>}},
      {"STYLE", {&S::textStyleTable, makeTable<AcDbTextStyleTable>}},
      {"VIEW", {&S::viewTable, makeTable<AcDbViewTable>}},
      {"UCS", {&S::ucsTable, makeTable<AcDbUCSTable>}},
      {"APPID", {&S::regAppTable, makeTable<AcDbRegAppTable>}},
      {"DIMSTYLE", {&S::dimStyleTable, makeTable<AcDbDimStyleTable>}},
      {"BLOCK_RECORD", {&S::blockTable, makeTable<AcDbBlockTable>}},
  };
  return kinds;
}

// Accepts both spellings of the name, in any letter case; blockRecordNamed turns either into the
// standard one.
bool isModelSpaceName(std::u16string_view name) {
  return platform::equalsNoCase(name, u"*Model_Space") || platform::equalsNoCase(name, u"$MODEL_SPACE");
}
bool isPaperSpaceName(std::u16string_view name) {
  return platform::equalsNoCase(name, u"*Paper_Space") || platform::equalsNoCase(name, u"$PAPER_SPACE");
}

// The value of the record's first group of the code, a view into the record.
std::optional<std::string_view> valueOf(const Groups& groups, int code) {
  for (const Group& group : groups) {
    if (group.code == code) return std::string_view(group.value);
    if (group.code == 1001) break;
  }
  return std::nullopt;
}

class Reader {
 public:
  explicit Reader(std::unique_ptr<GroupSource> source)
      : source_(std::move(source)),
        tokens_(*source_),
        database_(std::make_unique<AcDbDatabase>(false)),
        state_(db::DatabaseState::of(*database_)) {
    // Until the header says otherwise the file is taken for R12 in the usual code page.
    decoder_.emplace(facts_.codePage);
  }

  std::unique_ptr<AcDbDatabase> run(std::string& error, std::uint64_t size) {
    // A record of a DXF file takes a hundred bytes or more; the guess only saves rehashing, and
    // is held down for files whose size is mostly a few records' binary data.
    state_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(size / 100, 1u << 20)));
    try {
      readFile();
      finish();
      return std::move(database_);
    } catch (const Damaged& damaged) {
      error = damaged.what;
      return nullptr;
    }
  }

 private:
  [[noreturn]] void fail(const std::string& what) { throw Damaged{tokens_.place(tokens_.position()) + ": " + what}; }

  // The next group; the end of the file is an error where a group must come.
  bool next(Group& group) {
    if (tokens_.next(group)) {
      // Comment groups are skipped here, so no other routine has to expect one between two groups.
      if (group.code == 999) return next(group);
      // Only text is decoded; numbers, handles and binary data are left as they are. Without a
      // decoder the text is already UTF-8.
      if (decoder_ && db::groupKind(group.code) == db::GroupKind::String) decoder_->decode(group.value);
      return true;
    }
    // Separates a token error from a plain end of file, which is left for the caller to judge.
    if (!tokens_.error().empty()) throw Damaged{tokens_.error()};
    return false;
  }

  Group expect(const char* where) {
    Group group;
    if (!next(group)) throw Damaged{"the file ends inside " + std::string(where)};
    return group;
  }

  // The next group inside the current section.
  Group expectInSection() {
    Group group;
    if (!next(group)) throw Damaged{"the file ends inside the " + sectionName_ + " section"};
    return group;
  }

  // A record: its type (a group 0) and every group up to the next group 0.
  void readRecord(const Group& start, Groups& groups, const char* where) {
    groups.clear();
    // Each group is read where it is kept; the record's end is given back.
    while (true) {
      Group& group = groups.emplace_back();
      if (!next(group)) throw Damaged{"the file ends inside the " + start.value + " record in " + where};
      if (group.code == 0) {
        tokens_.pushBack(group);
        groups.pop_back();
        return;
      }
    }
  }

  // The comments before the first section name the program that wrote the file; some readers
  // go by them, so they are written back.
  void readLeadingComments() {
    Group group;
    while (tokens_.next(group)) {
      if (group.code != 999) {
        tokens_.pushBack(group);
        return;
      }
      comments_.groups.push_back(std::move(group));
    }
    if (!tokens_.error().empty()) throw Damaged{tokens_.error()};
  }

  void readFile() {
    readLeadingComments();
    Group group;
    if (!next(group)) throw Damaged{"the file holds no groups"};
    tokens_.pushBack(group);
    while (next(group)) {
      std::string type(db::trimBlanks(group.value));
      if (group.code != 0) fail("a group 0 was expected between sections, not a group " + std::to_string(group.code));
      if (type == "EOF") return;
      if (type != "SECTION") fail("found " + type + " outside of a section");
      Group name = expect("a section's head");
      if (name.code != 2) fail("a section without a name");
      readSection(std::string(db::trimBlanks(name.value)));
    }
  }

  void readSection(const std::string& name) {
    sectionName_ = name;
    if (name == "HEADER") return readHeader();
    reserveNewHandles();
    // Entities need their tables; files before R13 may have none.
    if (name == "BLOCKS" || name == "ENTITIES") db::completeTables(*database_);
    if (name == "CLASSES") return readClasses();
    if (name == "TABLES") return readTables();
    if (name == "BLOCKS") return readBlocks();
    if (name == "ENTITIES") return readEntities();
    if (name == "OBJECTS") return readObjects();
    db::KeptSection kept{name, {}};
    while (true) {
      Group group = expectInSection();
      if (group.code == 0 && db::trimBlanks(group.value) == "ENDSEC") break;
      if (endsSectionUnmarked(group)) break;
      kept.groups.push_back(std::move(group));
    }
    state_.sections.push_back(std::move(kept));
  }

  void readHeader() {
    std::string variable;
    Groups groups;
    auto take = [&] {
      if (variable.empty()) return;
      readHeaderVariable(state_, facts_, variable, std::move(groups));
      groups.clear();
      if (variable == "$DWGCODEPAGE" || variable == "$ACADVER") chooseDecoder();
      variable.clear();
    };
    while (true) {
      Group group = expect("the HEADER section");
      if (group.code == 0) {
        if (endsSectionUnmarked(group)) {
          take();
          return;
        }
        if (db::trimBlanks(group.value) != "ENDSEC") fail("found " + group.value + " in the HEADER section");
        take();
        // Some writers end the header early and go on with its variables; peers read them on.
        Group after;
        if (!next(after)) return;
        tokens_.pushBack(after);
        if (after.code != 9) return;
        recovered("the HEADER section goes on after its end; its variables are read as one section");
        continue;
      }
      if (group.code == 9) {
        take();
        variable = std::string(db::trimBlanks(group.value));
        continue;
      }
      groups.push_back(std::move(group));
    }
  }

  void chooseDecoder() {
    // From AC1021 on the text is UTF-8; before, it is in the drawing's code page.
    if (facts_.version >= "AC1021") decoder_.reset();
    else decoder_.emplace(facts_.codePage);
  }

  // The next record of a section, or false at its ENDSEC.
  bool nextRecord(std::string& type, Groups& groups) {
    Group start = expectInSection();
    if (start.code != 0) fail("a group 0 was expected in the " + sectionName_ + " section");
    std::string_view name = db::trimBlanks(start.value);
    type.assign(name);
    recordPlace_ = tokens_.position();
    if (name == "ENDSEC") return false;
    if (endsSectionUnmarked(start)) return false;
    readRecord(start, groups, sectionName_.c_str());
    return true;
  }

  // A section whose ENDSEC is missing ends where the next section or the end of the file starts,
  // as other readers take it; the group is given back for the file's level to read.
  bool endsSectionUnmarked(const Group& group) {
    if (group.code != 0) return false;
    std::string_view type = db::trimBlanks(group.value);
    if (type != "SECTION" && type != "EOF") return false;
    tokens_.pushBack(group);
    recovered("the " + sectionName_ + " section has no end; it is taken to end where " +
              (type == "EOF" ? "the file ends" : "the next section starts"));
    return true;
  }

  void readClasses() {
    std::string type;
    Groups groups;
    while (nextRecord(type, groups)) {
      if (type != "CLASS") fail("found " + type + " in the CLASSES section");
      db::ClassRecord record;
      // Missing text groups become empty and missing or unreadable numbers become 0, so an
      // incomplete class record does not stop the file.
      record.dxfName = platform::fromUtf8(db::trimBlanks(valueOf(groups, 1).value_or("")));
      record.className = platform::fromUtf8(valueOf(groups, 2).value_or(""));
      record.appName = platform::fromUtf8(valueOf(groups, 3).value_or(""));
      record.proxyFlags = static_cast<int>(db::parseInt(valueOf(groups, 90).value_or("0")).value_or(0));
      record.wasProxy = db::parseInt(valueOf(groups, 280).value_or("0")).value_or(0) != 0;
      record.isEntity = db::parseInt(valueOf(groups, 281).value_or("0")).value_or(0) != 0;
      state_.classes.push_back(std::move(record));
    }
    // Done once the list is complete, since this may load modules for the classes named. The
    // lookup keeps pointing at state_.classes.
    classes_.setRecords(state_.classes);
  }

  // Objects the reader makes get handles well above the file's seed, which some writers set
  // lower than the handles they use; a record of the file keeps its own handle.
  void reserveNewHandles() {
    if (reserved_) return;
    // Runs once: adding the gap again in each section would waste handles without need.
    reserved_ = true;
    constexpr std::uint64_t kGap = 0x100000;
    // With a seed of 0x2F new handles start at 0x10002F. A counter already higher is left alone.
    state_.nextHandle = std::max(state_.nextHandle, facts_.handseed + kGap);
  }

  std::uint64_t freshHandle() {
    // Makes sure the gap is in place before the first handle is given out; the search below then
    // passes over handles the file has used.
    reserveNewHandles();
    while (state_.findSlot(state_.nextHandle) != nullptr) ++state_.nextHandle;
    return state_.nextHandle++;
  }

  // Gives a record a handle and an owner when it has none (files before R13 have neither).
  void completeIdentity(std::string_view type, Groups& groups, AcDbObjectId owner) {
    // Handle and owner stand before the first subclass marker, so the search stops there and
    // ignores the same codes in the object's own data.
    std::size_t stop = groups.size();
    for (std::size_t i = 0; i < groups.size(); ++i) {
      if (groups[i].code == 100) {
        stop = i;
        break;
      }
    }
    bool handle = false;
    bool hasOwner = false;
    for (std::size_t i = 0; i < stop; ++i) {
      handle = handle || groups[i].code == 5 || groups[i].code == 105;
      hasOwner = hasOwner || groups[i].code == 330;
    }
    // The owner goes in first and the handle second, both at the front, so the finished record
    // begins with the handle and then the owner.
    if (!hasOwner) groups.insert(groups.begin(), {330, db::formatHandle(owner.handleValue())});
    // In a DIMSTYLE record the handle has code 105, because its group 5 is a value of the style.
    if (!handle) groups.insert(groups.begin(), {type == "DIMSTYLE" ? 105 : 5, db::formatHandle(freshHandle())});
  }

  // A record without a single group 100 is taken for the old layout, and its callers add the
  // markers the classes read by.
  static bool hasMarkers(const Groups& groups) {
    for (const Group& group : groups) {
      if (group.code == 100) return true;
    }
    return false;
  }

  AcDbObject* read(const std::string& type, Groups& groups, RecordPlace place) {
    std::string error;
    AcDbObject* object = readDxfObject(*database_, type, groups, place, classes_, error);
    if (object == nullptr) throw Damaged{tokens_.place(recordPlace_) + ": " + error};
    if (holdsOwnershipReferences(*object)) claimants_.push_back(object->objectId().slot());
    return object;
  }

  void readTables() {
    std::string type;
    Groups groups;
    while (nextRecord(type, groups)) {
      if (type != "TABLE") fail("found " + type + " in the TABLES section");
      readTable(groups);
    }
    // Waits until all the tables are in, then finds the two spaces among the block records.
    noteSpaces();
  }

  void readTable(Groups& head) {
    std::string name =
        head.empty() || head.front().code != 2 ? std::string() : std::string(db::trimBlanks(head.front().value));
    auto kind = tableKinds().find(name);
    if (kind == tableKinds().end()) return keepTable(name, head);
    if (!head.empty()) head.erase(head.begin());
    AcDbObjectId& tableId = state_.*(kind->second.id);
    bool again = readTables_.count(name) != 0;
    readTables_.insert(name);
    if (db::peek<AcDbSymbolTable>(tableId) == nullptr) tableId = readTableObject(kind->second, head);
    auto* table = db::peek<AcDbSymbolTable>(tableId);
    std::string type;
    Groups groups;
    while (true) {
      if (!nextRecord(type, groups)) fail("the " + name + " table has no end");
      if (type == "ENDTAB") return;
      // A table the file holds twice is read as one, as peers read it: a record it names again
      // is the one already read.
      if (again) {
        recovered("the file holds the " + name + " table more than once; they are read as one table");
        if (!db::findRecord(tableId, platform::fromUtf8(db::trimBlanks(valueOf(groups, 2).value_or("")))).isNull())
          continue;
      }
      if (!hasMarkers(groups)) addSubclassMarkers(type, RecordKind::TableRecord, groups);
      completeIdentity(type, groups, tableId);
      AcDbObject* object = read(type, groups, RecordPlace::Object);
      auto* record = AcDbSymbolTableRecord::cast(object);
      if (record == nullptr ||
          !record->isKindOf(table->isKindOf(AcDbBlockTable::desc()) ? AcDbBlockTableRecord::desc()
                                                                    : AcDbSymbolTableRecord::desc()))
        fail("a " + type + " record in the " + name + " table");
      ObjectAccess::setOwner(*record, tableId);
      ObjectAccess::records(*table).push_back(record->objectId());
    }
  }

  AcDbObjectId readTableObject(const TableKind& kind, Groups& head) {
    completeIdentity("TABLE", head, AcDbObjectId::kNull);
    std::uint64_t handle = db::parseHandle(valueOf(head, 5).value_or("")).value_or(0);
    db::ObjectSlot* existing = handle != 0 ? state_.findSlot(handle) : nullptr;
    db::ObjectSlot& slot = existing != nullptr && !existing->object ? *existing
                           : existing == nullptr && handle != 0     ? state_.slotForHandle(handle)
                                                                    : state_.newSlot();
    AcDbObject* table = kind.make();
    ObjectAccess::attach(slot, table);
    DxfInFiler filer(head, database_.get());
    if (Acad::ErrorStatus status = table->dxfInFields(&filer); status != Acad::eOk)
      fail("a damaged table head (" + platform::toUtf8(acadErrorStatusText(status)) + ")");
    ObjectAccess::forceClosed(*table);
    return table->objectId();
  }

  // A table the host does not know goes back into the file as it came.
  void keepTable(const std::string& name, Groups& head) {
    // The prefix keeps the table apart from a whole section of the same name in the shared list.
    db::KeptSection kept{"TABLE:" + name, std::move(head)};
    std::string type;
    Groups groups;
    while (true) {
      if (!nextRecord(type, groups)) fail("the " + name + " table has no end");
      if (type == "ENDTAB") break;
      // nextRecord strips the type from the groups, so it is put back as a group 0 to mark where
      // each record begins.
      kept.groups.push_back({0, type});
      kept.groups.insert(kept.groups.end(), groups.begin(), groups.end());
    }
    state_.sections.push_back(std::move(kept));
  }

  void noteSpaces() {
    if (auto* blocks = db::peek<AcDbSymbolTable>(state_.blockTable)) {
      for (AcDbObjectId id : blocks->recordIds()) noteSpace(id);
    }
  }

  void noteSpace(AcDbObjectId id) {
    auto* block = db::peek<AcDbBlockTableRecord>(id);
    if (block == nullptr) return;
    // The first match is kept, so a second block of that name cannot take over the space.
    if (isModelSpaceName(block->name()) && state_.modelSpace.isNull()) state_.modelSpace = id;
    if (isPaperSpaceName(block->name()) && state_.paperSpace.isNull()) state_.paperSpace = id;
  }

  // Files before R13 have no block records; each block and the two spaces get one.
  AcDbObjectId blockRecordNamed(std::u16string name) {
    // Old spellings are brought to the standard name before the search; $MODEL_SPACE and
    // *Model_Space would otherwise become two blocks.
    if (isModelSpaceName(name)) name = ACDB_MODEL_SPACE;
    else if (isPaperSpaceName(name)) name = ACDB_PAPER_SPACE;
    if (state_.blockTable.isNull()) {
      Groups head;
      state_.blockTable = readTableObject(tableKinds().at("BLOCK_RECORD"), head);
    }
    // Asking for the same name again returns the existing record, so entities without an owner all
    // land in one space.
    if (AcDbObjectId id = db::findRecord(state_.blockTable, name); !id.isNull()) return id;
    // A minimal record in the modern layout, read by the same path as one from a file, so both
    // give the same kind of object.
    Groups groups = {{100, "AcDbSymbolTableRecord"}, {100, "AcDbBlockTableRecord"}, {2, platform::toUtf8(name)}};
    completeIdentity("BLOCK_RECORD", groups, state_.blockTable);
    AcDbObject* record = read("BLOCK_RECORD", groups, RecordPlace::Object);
    ObjectAccess::records(*db::peek<AcDbSymbolTable>(state_.blockTable)).push_back(record->objectId());
    // noteSpaces may have run before this block existed, or not at all, so a new space is noted
    // here.
    noteSpace(record->objectId());
    return record->objectId();
  }

  AcDbObjectId ownerBlock(const Groups& groups) {
    auto owner = valueOf(groups, 330);
    if (!owner) return AcDbObjectId::kNull;
    // The entities of a section mostly name one block after another; a block stays one while the
    // file is read.
    if (!lastOwner_.isNull() && *owner == lastOwnerText_) return lastOwner_;
    if (auto handle = db::parseHandle(*owner)) {
      if (db::ObjectSlot* slot = state_.findSlot(*handle);
          slot != nullptr && slot->object && AcDbBlockTableRecord::cast(slot->object.get()) != nullptr) {
        lastOwnerText_ = *owner;
        lastOwner_ = AcDbObjectId(slot);
        return lastOwner_;
      }
    }
    return AcDbObjectId::kNull;
  }

  void readBlocks() {
    std::string type;
    Groups groups;
    AcDbObjectId block;
    while (nextRecord(type, groups)) {
      if (type == "BLOCK") {
        if (!block.isNull()) fail("a block starts inside another");
        if (!hasMarkers(groups)) addSubclassMarkers(type, RecordKind::Entity, groups);
        block = ownerBlock(groups);
        if (block.isNull())
          block = blockRecordNamed(platform::fromUtf8(db::trimBlanks(valueOf(groups, 2).value_or(""))));
        setOwnerGroup(groups, block);
        AcDbObject* begin = read(type, groups, RecordPlace::Entity);
        ObjectAccess::blockBegin(*db::peek<AcDbBlockTableRecord>(block)) = begin->objectId();
      } else if (type == "ENDBLK") {
        if (block.isNull()) fail("a block ends that did not start");
        if (!hasMarkers(groups)) addSubclassMarkers(type, RecordKind::Entity, groups);
        setOwnerGroup(groups, block);
        AcDbObject* end = read(type, groups, RecordPlace::Entity);
        ObjectAccess::blockEnd(*db::peek<AcDbBlockTableRecord>(block)) = end->objectId();
        block = AcDbObjectId::kNull;
        followersOf_ = nullptr;
      } else {
        if (block.isNull()) fail("found " + type + " outside of a block");
        readEntity(type, groups, block);
      }
    }
    if (!block.isNull()) fail("the BLOCKS section ends inside a block");
  }

  // A record's owner group, put in or replaced.
  void setOwnerGroup(Groups& groups, AcDbObjectId owner) {
    for (Group& group : groups) {
      // A 330 behind the first marker is a reference of the object itself and must not be
      // overwritten.
      if (group.code == 100) break;
      if (group.code == 330) {
        group.value = db::formatHandle(owner.handleValue());
        return;
      }
    }
    // Reached when no owner was found, so this inserts one, and a handle too if that is missing.
    completeIdentity("", groups, owner);
  }

  void readEntities() {
    std::string type;
    Groups groups;
    while (nextRecord(type, groups)) {
      AcDbObjectId block = ownerBlock(groups);
      if (block.isNull()) {
        // Group 67 tells the spaces apart when there is no usable owner: nonzero is paper space,
        // and zero, missing or unreadable is model space.
        bool paper = db::parseInt(valueOf(groups, 67).value_or("0")).value_or(0) != 0;
        block = blockRecordNamed(paper ? ACDB_PAPER_SPACE : ACDB_MODEL_SPACE);
      }
      readEntity(type, groups, block);
    }
  }

  // Groups older writers put out of place go where the entity's classes read them.
  void gatherParts(std::string_view type, Groups& groups) {
    if (inPlace(groups)) return;
    gatherCommonGroups(type, groups);
    if (standardEntity(type) && gatherCoordinates(groups))
      recovered("coordinates that stood apart from their points were put back with them");
  }

  // Whether a record's groups stand where the entity classes read them, as nearly every record's
  // do, told in one look: no common group after the entity's own marker, and each y right after
  // its x and each z right after its y (a point may lack its z). Anything else is left to the
  // gathering, which looks closer.
  static bool inPlace(const Groups& groups) {
    bool pastOwnMarker = false;
    for (std::size_t i = 0; i < groups.size(); ++i) {
      int code = groups[i].code;
      if (code == 1001) return true;
      if (code == 100) {
        pastOwnMarker = pastOwnMarker || db::trimBlanks(groups[i].value) != "AcDbEntity";
      } else if (pastOwnMarker && isCommonEntityCode(code)) {
        return false;
      } else if (startsCoordinates(code - 10) || startsCoordinates(code - 20)) {
        if (i == 0 || groups[i - 1].code != code - 10) return false;
      }
    }
    return true;
  }

  // Entities come in runs of a type or two (lines and arcs, vertices and their polyline).
  bool standardEntity(std::string_view type) {
    for (auto& [name, standard] : recentTypes_) {
      if (name == type) return standard;
    }
    std::swap(recentTypes_[0], recentTypes_[1]);
    recentTypes_[0] = {std::string(type), isStandardEntity(type)};
    return recentTypes_[0].second;
  }

  // Vertices, attributes and the end of their sequence belong to the entity before them.
  static bool isFollower(std::string_view type) { return type == "VERTEX" || type == "SEQEND" || type == "ATTRIB"; }

  void readEntity(const std::string& type, Groups& groups, AcDbObjectId block) {
    if (followersOf_ != nullptr && isFollower(type)) {
      if (!hasMarkers(groups)) addSubclassMarkers(type, RecordKind::Entity, groups);
      gatherParts(type, groups);
      completeIdentity(type, groups, followersOf_->objectId());
      if (auto handle = db::parseHandle(valueOf(groups, 5).value_or("")); handle && *handle >= state_.nextHandle)
        state_.nextHandle = *handle + 1;
      db::Groups& kept = followerGroups();
      kept.push_back({0, type});
      kept.insert(kept.end(), groups.begin(), groups.end());
      if (type == "SEQEND") followersOf_ = nullptr;
      return;
    }
    followersOf_ = nullptr;
    if (!hasMarkers(groups)) addSubclassMarkers(type, RecordKind::Entity, groups);
    gatherParts(type, groups);
    completeIdentity(type, groups, block);
    AcDbObject* object = read(type, groups, RecordPlace::Entity);
    auto* entity = AcDbEntity::cast(object);
    if (entity == nullptr) fail("found " + type + ", which is not an entity, among entities");
    auto* owner = db::peek<AcDbBlockTableRecord>(block);
    ObjectAccess::setOwner(*entity, block);
    ObjectAccess::entities(*owner).push_back(entity->objectId());
    std::string_view kind = type;
    bool followed =
        kind == "POLYLINE" || (kind == "INSERT" && valueOf(groups, 66).value_or("0").find('1') != std::string::npos);
    if (followed) {
      followersOf_ = entity;
      followersPart_ = lastMarker(groups);
    }
  }

  // A modeled entity keeps the records that follow it with the unmodeled groups of its last
  // part, so that they are written back right after it; a proxy keeps them with its own groups.
  db::Groups& followerGroups() {
    if (db::ProxyData* data = ObjectAccess::proxyData(*followersOf_)) return data->groups;
    return ObjectAccess::extras(*followersOf_).unmodeledOf(followersPart_);
  }

  static std::u16string lastMarker(const Groups& groups) {
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
      if (it->code == 100) return platform::fromUtf8(db::trimBlanks(it->value));
    }
    return {};
  }

  void readObjects() {
    std::string type;
    Groups groups;
    while (nextRecord(type, groups)) {
      // The owner is left null here instead of guessed; ownReferencedObjects fills it in later
      // where a reference makes it plain.
      completeIdentity(type, groups, AcDbObjectId::kNull);
      AcDbObject* object = read(type, groups, RecordPlace::Object);
      // The first dictionary without an owner is the root of the drawing's objects.
      if (state_.namedObjects.isNull() && AcDbDictionary::cast(object) != nullptr && object->ownerId().isNull())
        state_.namedObjects = object->objectId();
    }
  }

  // Only these classes hold ownership references a file may leave the owners of open.
  static bool holdsOwnershipReferences(const AcDbObject& object) {
    const AcRxClass* cls = object.isA();
    return cls == AcDbDictionary::desc() || cls == AcDbProxyEntity::desc() || cls == AcDbProxyObject::desc();
  }

  // Files may leave the owner out where it is plain: what an object holds by an ownership
  // reference (a dictionary's entries, groups 350 to 369 of a record kept whole) is its own.
  // The objects that can hold one were noted as they were read, in the order they came.
  void ownReferencedObjects() {
    auto claim = [&](AcDbObjectId id, AcDbObject& owner) {
      AcDbObject* owned = db::peek<AcDbObject>(id);
      if (owned != nullptr && owned != &owner && owned->ownerId().isNull() && id != state_.namedObjects)
        ObjectAccess::setOwner(*owned, owner.objectId());
    };
    for (db::ObjectSlot* slot : claimants_) {
      if (!slot->object || !holdsOwnershipReferences(*slot->object)) continue;
      AcDbObject& object = *slot->object;
      const AcRxClass* cls = object.isA();
      if (cls == AcDbDictionary::desc()) {
        for (const auto& entry : static_cast<AcDbDictionary&>(object).entries()) claim(entry.second, object);
      } else if (cls == AcDbProxyEntity::desc() || cls == AcDbProxyObject::desc()) {
        db::ProxyData* proxy = ObjectAccess::proxyData(object);
        for (const Group& group : proxy->groups) {
          if (group.code < 350 || group.code > 369) continue;
          if (auto handle = db::parseHandle(group.value); handle && *handle != 0) {
            if (db::ObjectSlot* target = state_.findSlot(*handle)) claim(AcDbObjectId(target), object);
          }
        }
      }
    }
  }

  // A damage the reader got over is said once, however often the file has it.
  void recovered(const std::string& what) {
    auto& notices = state_.readNotices;
    if (std::find(notices.begin(), notices.end(), what) == notices.end()) notices.push_back(what);
  }

  void finish() {
    if (!comments_.groups.empty()) {
      if (decoder_) {
        for (Group& comment : comments_.groups) decoder_->decode(comment.value);
      }
      state_.sections.push_back(std::move(comments_));
    }
    ownReferencedObjects();
    resolveHeaderNames(*database_, facts_);
    if (facts_.handseed > state_.nextHandle) state_.nextHandle = facts_.handseed;
    db::completeDrawing(*database_);
    state_.markSaved();
  }

  std::unique_ptr<GroupSource> source_;
  GroupSource& tokens_;
  std::unique_ptr<AcDbDatabase> database_;
  db::DatabaseState& state_;
  HeaderFacts facts_;
  std::optional<DxfTextDecoder> decoder_;
  ClassLookup classes_;
  std::string sectionName_;
  std::uint64_t recordPlace_ = 0;
  bool reserved_ = false;
  AcDbEntity* followersOf_ = nullptr;
  std::u16string followersPart_;
  db::KeptSection comments_{std::string(kLeadingComments), {}};
  std::set<std::string> readTables_;
  std::vector<db::ObjectSlot*> claimants_;
  std::pair<std::string, bool> recentTypes_[2];
  std::string lastOwnerText_;
  AcDbObjectId lastOwner_;
};

}  // namespace

std::unique_ptr<AcDbDatabase> readDxfDrawing(std::FILE* file, std::uint64_t size, std::string& error) {
  std::string start(std::min<std::uint64_t>(size, kBinaryDxfSentinel.size()), '\0');
  bool binary = std::fread(start.data(), 1, start.size(), file) == start.size() && start == kBinaryDxfSentinel;
  if (!binary) std::rewind(file);
  std::unique_ptr<GroupSource> source;
  if (binary) source = std::make_unique<BinaryDxfTokens>(file, size);
  else source = std::make_unique<DxfTokens>(file, size);
  return Reader(std::move(source)).run(error, size);
}

}  // namespace hostcad::files
