#include "cad/database.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "db/object_slot.h"
#include "rx/class_members.h"

struct AcDbDatabase::Objects {
  // A deque keeps every slot where it is, so ids stay valid as objects are added.
  std::deque<hostcad::db::ObjectSlot> slots;
  std::uint64_t nextHandle = 0x20;
};

namespace {

std::vector<AcDbDatabase*>& liveDatabases() {
  static std::vector<AcDbDatabase*> databases;
  return databases;
}

}  // namespace

AcDbDatabase::AcDbDatabase() : objects_(std::make_unique<Objects>()) { liveDatabases().push_back(this); }

AcDbDatabase::~AcDbDatabase() {
  std::erase(liveDatabases(), this);
  // Objects go in reverse order, so an owner outlives what it owns.
  while (!objects_->slots.empty()) objects_->slots.pop_back();
}

HOSTCAD_DEFINE_MEMBERS(AcDbDatabase, AcRxObject)

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObjectId& id, AcDbObject* object) {
  id = AcDbObjectId::kNull;
  if (object == nullptr) return Acad::eNullObjectPointer;
  if (!object->isNewObject()) return Acad::eAlreadyInDb;
  auto& slot = objects_->slots.emplace_back();
  slot.database = this;
  slot.handle = objects_->nextHandle++;
  hostcad::db::ObjectSlot::attach(slot, object);
  object->openMode_ = AcDb::kForWrite;
  object->open_ = true;
  id = object->objectId();
  return Acad::eOk;
}

int AcDbDatabase::objectCount() const { return static_cast<int>(objects_->slots.size()); }

AcDbObjectId AcDbDatabase::objectAt(int index) const {
  return AcDbObjectId(&objects_->slots.at(static_cast<std::size_t>(index)));
}

int AcDbDatabase::liveCount() { return static_cast<int>(liveDatabases().size()); }

AcDbDatabase* AcDbDatabase::liveAt(int index) { return liveDatabases().at(static_cast<std::size_t>(index)); }
