#include "db/undo_log.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "cad/database.h"
#include "cad/db_object.h"
#include "db/binary_filer.h"
#include "db/database_state.h"
#include "db/object_access.h"

namespace hostcad::db {

namespace {

// What is needed to put one object back. The slot is a borrowed pointer, so it has to outlive the
// history that refers to it.
struct Before {
  ObjectSlot* slot = nullptr;
  // Null for an object the group added: taking the group back erases it.
  std::unique_ptr<std::vector<unsigned char>> state;
  bool erased = false;
};

struct UndoGroup {
  std::string name;
  std::vector<Before> records;
  // Slots already recorded in this group. The first record holds the state from before the group,
  // so later ones must not replace or follow it.
  std::set<ObjectSlot*> seen;
};

struct History {
  std::vector<UndoGroup> groups;
};

struct State {
  std::map<AcDbDatabase*, History> histories;
  AcDbDatabase* openDatabase = nullptr;
  UndoGroup open;
  // Number of beginGroup calls not yet matched by endGroup; recording is on while it is above
  // zero.
  int depth = 0;
  // Restoring files objects in; that must not record anything itself.
  bool restoring = false;
};

State& state() {
  static State s;
  return s;
}

bool recordsFor(const AcDbObject& object) {
  State& s = state();
  ObjectSlot* slot = ObjectAccess::slot(object);
  // Objects without a slot, or of a database other than the open group's, are passed over.
  return s.depth > 0 && !s.restoring && slot != nullptr && slot->database == s.openDatabase &&
         s.open.seen.count(slot) == 0;
}

void snapshot(AcDbObject& object) {
  ObjectSlot* slot = ObjectAccess::slot(object);
  db::MemorySink sink;
  db::BinaryOutFiler filer(sink, AcDb::kUndoFiler, db::IdEncoding::Slots, slot->database);
  // The object may be closed (an erase through a closed id never happens, but an open for
  // write records before the object is marked open); filing needs it readable.
  bool wasOpen = ObjectAccess::isOpen(object);
  if (!wasOpen) ObjectAccess::markOpenForRead(object);
  object.dwgOutFields(&filer);
  if (!wasOpen) ObjectAccess::forceClosed(object);
  Before before;
  before.slot = slot;
  before.state = std::make_unique<std::vector<unsigned char>>(sink.take());
  before.erased = slot->erased;
  state().open.seen.insert(slot);
  state().open.records.push_back(std::move(before));
}

}  // namespace

void UndoLog::beginGroup(AcDbDatabase* database, const std::string& name) {
  State& s = state();
  // A nested call only raises the depth; its database and name are ignored. Two begins and two
  // ends run the depth through 1, 2, 1, 0, and only the last end files the group.
  if (s.depth++ > 0) return;
  s.openDatabase = database;
  s.open = UndoGroup{name, {}, {}};
}

void UndoLog::endGroup() {
  State& s = state();
  // An end without a begin is ignored, so the depth cannot fall below zero.
  if (s.depth == 0 || --s.depth > 0) return;
  if (!s.open.records.empty() && s.openDatabase != nullptr)
    s.histories[s.openDatabase].groups.push_back(std::move(s.open));
  s.open = UndoGroup();
  s.openDatabase = nullptr;
}

bool UndoLog::recording() { return state().depth > 0; }

void UndoLog::recordOpenForWrite(AcDbObject& object) {
  if (recordsFor(object)) snapshot(object);
}

void UndoLog::recordErase(AcDbObject& object, bool) {
  // Must run before the slot's erased flag changes, since the snapshot copies that flag. The
  // second argument is not needed for the same reason.
  if (recordsFor(object)) snapshot(object);
}

void UndoLog::recordAdd(AcDbObject& object) {
  if (!recordsFor(object)) return;
  Before before;
  before.slot = ObjectAccess::slot(object);
  // Marking the new object as seen stops a later open for write in the same group from adding a
  // snapshot, which would bring back an object that was not there before.
  state().open.seen.insert(before.slot);
  state().open.records.push_back(std::move(before));
}

bool UndoLog::undoLast(AcDbDatabase* database, std::string* name) {
  State& s = state();
  auto it = s.histories.find(database);
  if (it == s.histories.end() || it->second.groups.empty()) return false;
  UndoGroup group = std::move(it->second.groups.back());
  it->second.groups.pop_back();
  if (name != nullptr) *name = group.name;
  s.restoring = true;
  for (auto record = group.records.rbegin(); record != group.records.rend(); ++record) {
    ObjectSlot* slot = record->slot;
    if (!slot->object) continue;
    if (!record->state) {
      slot->erased = true;
      continue;
    }
    AcDbObject& object = *slot->object;
    ObjectAccess::markOpenForWrite(object);
    db::MemorySource source(*record->state);
    db::BinaryInFiler filer(source, AcDb::kUndoFiler, db::IdEncoding::Slots, database);
    object.dwgInFields(&filer);
    ObjectAccess::forceClosed(object);
    slot->erased = record->erased;
  }
  s.restoring = false;
  DatabaseState::of(*database).noteChange();
  return true;
}

int UndoLog::groupCount(AcDbDatabase* database) {
  auto it = state().histories.find(database);
  return it == state().histories.end() ? 0 : static_cast<int>(it->second.groups.size());
}

void UndoLog::forget(AcDbDatabase* database) {
  State& s = state();
  s.histories.erase(database);
  // The depth is left as it is, so the endGroup calls still to come match up; with no open
  // database they file nothing.
  if (s.openDatabase == database) {
    s.open = UndoGroup();
    s.openDatabase = nullptr;
  }
}

void UndoLog::convertStates(const ObjectSlot* slot, const Convert& convert) {
  auto convertGroup = [&](UndoGroup& group) {
    for (auto record = group.records.begin(); record != group.records.end();) {
      // Records of added objects have no state to convert and are kept, so undoing still erases
      // the object.
      if (record->slot != slot || !record->state) {
        ++record;
        continue;
      }
      if (std::optional<Snapshot> converted = convert(*record->state)) {
        *record->state = std::move(*converted);
        ++record;
      } else {
        // erase returns the next record, so the iterator must not be advanced here. The slot stays
        // in seen, and an open group does not snapshot the object again.
        record = group.records.erase(record);
      }
    }
  };
  State& s = state();
  convertGroup(s.open);
  for (auto& [database, history] : s.histories) {
    for (UndoGroup& group : history.groups) convertGroup(group);
  }
}

}  // namespace hostcad::db
