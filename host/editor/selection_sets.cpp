#include "editor/selection_sets.h"

#include <algorithm>
#include <map>
#include <optional>

#include "cad/database.h"
#include "cad/ed_command_stack.h"
#include "editor/command_loop.h"
#include "editor/object_id_set.h"

namespace hostcad::editor {

namespace {

struct Registry {
  std::map<std::intptr_t, SelectionSet> sets;
  std::intptr_t nextSet = 1;
  Selection previous;
  Selection pickFirst;
  long pickFirstSerial = -1;
  struct Highlighted {
    Selection members;
    std::optional<ObjectIdSet> index;
  } highlighted;
};

Registry& registry() {
  static Registry r;
  return r;
}

// Set names carry this tag in their second half; entity names carry a handle there, which is
// never 0.
constexpr std::intptr_t kSetTag = 0;

bool isOpenDatabase(const AcDbDatabase* database) {
  for (int i = 0; i < AcDbDatabase::liveCount(); ++i)
    if (AcDbDatabase::liveAt(i) == database) return true;
  return false;
}

// The pick-first set belongs to the command right after the one that made it, if that
// command asked for it.
bool pickFirstUsable() {
  // A set stored while the serial was 7 is usable only while the serial is 8.
  const Registry& r = registry();
  if (r.pickFirst.empty() || commandSerial() != r.pickFirstSerial + 1) return false;
  const AcEdCommand* command = runningCommand();
  return command != nullptr && (command->commandFlags() & ACRX_CMD_USEPICKSET) != 0;
}

}  // namespace

void newSelectionSet(const Selection& members, ads_name name) {
  Registry& r = registry();
  std::intptr_t key = r.nextSet++;
  r.sets.emplace(key, SelectionSet(members));
  name[0] = key;
  name[1] = kSetTag;
}

SelectionSet* findSelectionSet(const ads_name name) {
  if (name == nullptr || name[1] != kSetTag) return nullptr;
  auto it = registry().sets.find(name[0]);
  return it != registry().sets.end() ? &it->second : nullptr;
}

bool freeSelectionSet(const ads_name name) {
  if (findSelectionSet(name) == nullptr) return false;
  registry().sets.erase(name[0]);
  return true;
}

int liveSelectionSetCount() { return static_cast<int>(registry().sets.size()); }

void entityName(AcDbObjectId id, ads_name name) {
  name[0] = reinterpret_cast<std::intptr_t>(id.database());
  name[1] = static_cast<std::intptr_t>(id.handle().value());
}

AcDbObjectId entityFromName(const ads_name name) {
  if (name == nullptr || name[1] == kSetTag) return AcDbObjectId::kNull;
  auto* database = reinterpret_cast<AcDbDatabase*>(name[0]);
  // Until this test passes, the address is only compared with those of the open databases. It must
  // not be followed earlier, because the drawing may have been closed since the name was made.
  if (!isOpenDatabase(database)) return AcDbObjectId::kNull;
  AcDbObjectId id;
  AcDbHandle handle = AcDbHandle::fromValue(static_cast<std::uint64_t>(name[1]));
  if (database->getAcDbObjectId(id, false, handle) != Acad::eOk) return AcDbObjectId::kNull;
  return id;
}

void setPreviousSelection(const Selection& members) { registry().previous = members; }

Selection previousSelection() {
  Selection kept = registry().previous;
  // Erased members are dropped from the copy only, so they count again if they are later
  // un-erased.
  std::erase_if(kept, [](AcDbObjectId id) { return id.isErased(); });
  return kept;
}

void setPickFirstSelection(const Selection& members) {
  registry().pickFirst = members;
  registry().pickFirstSerial = commandSerial();
}

Selection takePickFirstSelection() {
  if (!pickFirstUsable()) return {};
  Selection taken = std::move(registry().pickFirst);
  // A moved-from vector has no specified content, so it is emptied explicitly.
  registry().pickFirst.clear();
  std::erase_if(taken, [](AcDbObjectId id) { return id.isErased(); });
  return taken;
}

bool hasPickFirstSelection() { return pickFirstUsable(); }

bool isHighlighted(AcDbObjectId id) {
  // Asked once for every object drawn: the set is made on the first question after a change.
  auto& shown = registry().highlighted;
  if (!shown.index) shown.index.emplace(shown.members.begin(), shown.members.end());
  return shown.index->count(id) != 0;
}

void setHighlighted(const Selection& members) {
  registry().highlighted.members = members;
  registry().highlighted.index.reset();
}

}  // namespace hostcad::editor
