// Identifiers of database objects. An id stays valid for the life of its database, also
// after its object was erased; null means none.
#pragma once

#include <cstdint>
#include <functional>

#include "cad/array.h"
#include "cad/db_handle.h"

class AcDbObject;
class AcDbDatabase;
namespace hostcad::db {
struct ObjectSlot;
}

class AcDbObjectId {
 public:
  AcDbObjectId() = default;
  explicit AcDbObjectId(hostcad::db::ObjectSlot* slot) : slot_(slot) {}
  static const AcDbObjectId kNull;

  bool isNull() const { return slot_ == nullptr; }
  bool isValid() const { return slot_ != nullptr; }
  void setNull() { slot_ = nullptr; }
  bool isErased() const;
  AcDbDatabase* database() const;
  AcDbHandle handle() const;
  std::uint64_t handleValue() const { return handle().value(); }
  hostcad::db::ObjectSlot* slot() const { return slot_; }

  friend bool operator==(AcDbObjectId a, AcDbObjectId b) { return a.slot_ == b.slot_; }
  friend bool operator!=(AcDbObjectId a, AcDbObjectId b) { return a.slot_ != b.slot_; }
  friend bool operator<(AcDbObjectId a, AcDbObjectId b) { return std::less<>()(a.slot_, b.slot_); }

 private:
  hostcad::db::ObjectSlot* slot_ = nullptr;
};

// The kinds of reference a filer is told about: an owner's hold on what it owns, or a
// pointer that only names another object. Hard ones keep the target alive in copies.
class AcDbHardOwnershipId : public AcDbObjectId {
 public:
  AcDbHardOwnershipId() = default;
  AcDbHardOwnershipId(const AcDbObjectId& id) : AcDbObjectId(id) {}
};
class AcDbSoftOwnershipId : public AcDbObjectId {
 public:
  AcDbSoftOwnershipId() = default;
  AcDbSoftOwnershipId(const AcDbObjectId& id) : AcDbObjectId(id) {}
};
class AcDbHardPointerId : public AcDbObjectId {
 public:
  AcDbHardPointerId() = default;
  AcDbHardPointerId(const AcDbObjectId& id) : AcDbObjectId(id) {}
};
class AcDbSoftPointerId : public AcDbObjectId {
 public:
  AcDbSoftPointerId() = default;
  AcDbSoftPointerId(const AcDbObjectId& id) : AcDbObjectId(id) {}
};

using AcDbObjectIdArray = AcArray<AcDbObjectId>;
