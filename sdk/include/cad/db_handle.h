// Handles: the 64-bit numbers that name an object inside its drawing for good. A drawing
// never hands the same handle out twice, and files keep them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cad/adesk.h"

class AcDbHandle {
 public:
  AcDbHandle() = default;
  AcDbHandle(Adesk::UInt32 low, Adesk::UInt32 high) : value_((std::uint64_t{high} << 32) | low) {}
  // Hexadecimal digits, as files write handles; anything that is not one gives the null handle.
  explicit AcDbHandle(const ACHAR* hex);
  static AcDbHandle fromValue(std::uint64_t value) {
    AcDbHandle h;
    h.value_ = value;
    return h;
  }

  bool isNull() const { return value_ == 0; }
  void setNull() { value_ = 0; }
  Adesk::UInt32 low() const { return static_cast<Adesk::UInt32>(value_); }
  Adesk::UInt32 high() const { return static_cast<Adesk::UInt32>(value_ >> 32); }
  void setValue(Adesk::UInt32 low, Adesk::UInt32 high) { *this = AcDbHandle(low, high); }
  std::uint64_t value() const { return value_; }

  // Upper-case hexadecimal without leading zeros ("0" for null); false when it does not fit.
  bool getIntoAsciiBuffer(ACHAR* buffer, std::size_t bufferUnits) const;

  AcDbHandle& operator++() {
    ++value_;
    return *this;
  }
  friend bool operator==(AcDbHandle a, AcDbHandle b) { return a.value_ == b.value_; }
  friend bool operator!=(AcDbHandle a, AcDbHandle b) { return a.value_ != b.value_; }
  friend bool operator<(AcDbHandle a, AcDbHandle b) { return a.value_ < b.value_; }

 private:
  std::uint64_t value_ = 0;
};
