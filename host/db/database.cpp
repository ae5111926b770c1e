#include "cad/database.h"

#include <algorithm>
#include <vector>

#include "db/database_state.h"
#include "db/default_drawing.h"
#include "db/leave_at_exit.h"
#include "db/object_access.h"
#include "db/undo_log.h"
#include "rx/class_members.h"

namespace {

// A static inside the function is built on first use, so a database made during static
// initialization still finds the list ready.
std::vector<AcDbDatabase*>& liveDatabases() {
  static std::vector<AcDbDatabase*> databases;
  return databases;
}

}  // namespace

AcDbDatabase::AcDbDatabase(bool buildDefaultDrawing, bool) : state_(std::make_unique<hostcad::db::DatabaseState>()) {
  // Set before anything is added, as slotForHandle copies this pointer into each slot and ids find
  // their database through it.
  state_->database = this;
  liveDatabases().push_back(this);
  if (buildDefaultDrawing) {
    hostcad::db::buildDefaultDrawing(*this);
    // Adding the standard objects counts as changes, so the counters are levelled here and a new
    // drawing starts with nothing unsaved.
    state_->markSaved();
  }
}

AcDbDatabase::~AcDbDatabase() {
  std::erase(liveDatabases(), this);
  hostcad::db::UndoLog::forget(this);
  // Objects go in reverse order, so an owner outlives what it owns.
  while (!state_->slots.empty()) state_->slots.pop_back();
}

HOSTCAD_DEFINE_MEMBERS(AcDbDatabase, AcRxObject)

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObjectId& id, AcDbObject* object) {
  // On failure id stays null and the object still belongs to the caller.
  id = AcDbObjectId::kNull;
  if (object == nullptr) return Acad::eNullObjectPointer;
  if (!object->isNewObject()) return Acad::eAlreadyInDb;
  hostcad::db::ObjectSlot& slot = state_->newSlot();
  // From here the slot owns the object, which is left open for write, so the caller has to close()
  // it.
  hostcad::db::ObjectAccess::attach(slot, object);
  hostcad::db::UndoLog::recordAdd(*object);
  state_->noteChange();
  id = object->objectId();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObject* object) {
  AcDbObjectId id;
  return addAcDbObject(id, object);
}

Acad::ErrorStatus AcDbDatabase::getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound, const AcDbHandle& handle,
                                                Adesk::UInt32) {
  id = AcDbObjectId::kNull;
  if (handle.isNull()) return Acad::eNullHandle;
  if (hostcad::db::ObjectSlot* slot = state_->findSlot(handle.value())) {
    id = AcDbObjectId(slot);
    return Acad::eOk;
  }
  if (!createIfNotFound) return Acad::eUnknownHandle;
  // The new slot has a handle but no object yet, so other objects can refer to it before it is
  // read. Opening the id gives ePermanentlyErased until an object is attached.
  id = AcDbObjectId(&state_->slotForHandle(handle.value()));
  return Acad::eOk;
}

AcDbObjectId AcDbDatabase::blockTableId() const { return state_->blockTable; }
AcDbObjectId AcDbDatabase::layerTableId() const { return state_->layerTable; }
AcDbObjectId AcDbDatabase::linetypeTableId() const { return state_->linetypeTable; }
AcDbObjectId AcDbDatabase::textStyleTableId() const { return state_->textStyleTable; }
AcDbObjectId AcDbDatabase::regAppTableId() const { return state_->regAppTable; }
AcDbObjectId AcDbDatabase::viewportTableId() const { return state_->viewportTable; }
AcDbObjectId AcDbDatabase::viewTableId() const { return state_->viewTable; }
AcDbObjectId AcDbDatabase::UCSTableId() const { return state_->ucsTable; }
AcDbObjectId AcDbDatabase::dimStyleTableId() const { return state_->dimStyleTable; }
AcDbObjectId AcDbDatabase::namedObjectsDictionaryId() const { return state_->namedObjects; }
AcDbObjectId AcDbDatabase::layerZero() const { return state_->layerZero; }
AcDbObjectId AcDbDatabase::byLayerLinetype() const { return state_->byLayer; }
AcDbObjectId AcDbDatabase::byBlockLinetype() const { return state_->byBlock; }
AcDbObjectId AcDbDatabase::continuousLinetype() const { return state_->continuous; }

AcDbObjectId AcDbDatabase::currentSpaceId() const {
  // The sheet is current only when all three conditions hold. With tilemode off and the user
  // inside a viewport, the answer is model space.
  const bool sheet = !state_->tilemode && !state_->inViewport && !state_->paperSpace.isNull();
  return sheet ? state_->paperSpace : state_->modelSpace;
}

AcDbObjectId AcDbDatabase::clayer() const { return state_->clayer; }
AcDbObjectId AcDbDatabase::celtype() const { return state_->celtype; }
AcDbObjectId AcDbDatabase::textstyle() const { return state_->textstyle; }
AcCmColor AcDbDatabase::cecolor() const { return state_->cecolor; }
double AcDbDatabase::ltscale() const { return state_->ltscale; }
bool AcDbDatabase::tilemode() const { return state_->tilemode; }

namespace {

// A current value must name a live object of this database.
bool usable(const AcDbDatabase* database, AcDbObjectId id) {
  // The last test refuses an id whose handle was reserved before its object came.
  return !id.isNull() && id.database() == database && !id.isErased() && id.slot()->object != nullptr;
}

}  // namespace

Acad::ErrorStatus AcDbDatabase::setClayer(AcDbObjectId layer) {
  if (!usable(this, layer)) return Acad::eInvalidInput;
  state_->clayer = layer;
  state_->noteChange();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::setCeltype(AcDbObjectId linetype) {
  if (!usable(this, linetype)) return Acad::eInvalidInput;
  state_->celtype = linetype;
  state_->noteChange();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::setTextstyle(AcDbObjectId style) {
  if (!usable(this, style)) return Acad::eInvalidInput;
  state_->textstyle = style;
  state_->noteChange();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::setCecolor(const AcCmColor& color) {
  state_->cecolor = color;
  state_->noteChange();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::setLtscale(double scale) {
  // Written as a negated test so that NaN is refused along with zero and negative scales.
  if (!(scale > 0.0)) return Acad::eInvalidInput;
  state_->ltscale = scale;
  state_->noteChange();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::setTilemode(bool modelSpace) {
  state_->tilemode = modelSpace;
  state_->noteChange();
  return Acad::eOk;
}

AcDbHandle AcDbDatabase::handseed() const {
  std::uint64_t seed = state_->nextHandle;
  while (state_->byHandle.contains(seed)) ++seed;
  return AcDbHandle::fromValue(seed);
}

// erase() leaves an object in this list, so the count is not that of the visible objects.
int AcDbDatabase::objectCount() const { return static_cast<int>(state_->order.size()); }

AcDbObjectId AcDbDatabase::objectAt(int index) const {
  return AcDbObjectId(state_->order.at(static_cast<std::size_t>(index)));
}

int AcDbDatabase::liveCount() { return static_cast<int>(liveDatabases().size()); }

// Destroying a database moves the later ones down by one, so an index is no lasting name for a
// database.
AcDbDatabase* AcDbDatabase::liveAt(int index) { return liveDatabases().at(static_cast<std::size_t>(index)); }

void hostcad::db::leaveForExit(std::unique_ptr<AcDbDatabase> database) {
  if (!database) return;
  std::erase(liveDatabases(), database.get());
  UndoLog::forget(database.get());
  // Held from a static, so that leak checkers count it as reachable rather than lost.
  static auto* const kept = new std::vector<AcDbDatabase*>;
  kept->push_back(database.release());
}
