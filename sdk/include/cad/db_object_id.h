// Identifiers of database objects. An id stays valid for the life of its database, also
// after its object was erased; null means none.
#pragma once

#include <cstdint>
#include <functional>

class AcDbObject;
class AcDbDatabase;
namespace hostcad::db { struct ObjectSlot; }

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
  std::uint64_t handleValue() const;
  hostcad::db::ObjectSlot* slot() const { return slot_; }

  friend bool operator==(AcDbObjectId a, AcDbObjectId b) { return a.slot_ == b.slot_; }
  friend bool operator<(AcDbObjectId a, AcDbObjectId b) { return std::less<>()(a.slot_, b.slot_); }

 private:
  hostcad::db::ObjectSlot* slot_ = nullptr;
};
