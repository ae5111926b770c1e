// AcArray<T>: the growable array the CAD API passes around, indexed by int, held by value.
// Indexes out of range are a caller's error and are checked by assertions only.
#pragma once

#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

#include "cad/ge/point2d.h"
#include "cad/ge/point3d.h"
#include "cad/ge/vector2d.h"
#include "cad/ge/vector3d.h"

template <typename T>
class AcArray {
 public:
  // The physical length reserves room; the grow length is kept for callers that ask for it
  // (std::vector decides how the storage grows).
  explicit AcArray(int initPhysicalLength = 0, int initGrowLength = 8) : growLength_(initGrowLength) {
    if (initPhysicalLength > 0) items_.reserve(static_cast<std::size_t>(initPhysicalLength));
  }

  int length() const { return static_cast<int>(items_.size()); }
  int logicalLength() const { return length(); }
  int physicalLength() const { return static_cast<int>(items_.capacity()); }
  int growLength() const { return growLength_; }
  bool isEmpty() const { return items_.empty(); }

  // Grows with default-constructed (value-initialised) elements, or drops the tail.
  AcArray& setLogicalLength(int n) {
    assert(n >= 0);
    items_.resize(static_cast<std::size_t>(n));
    return *this;
  }
  // Never drops below the logical length.
  AcArray& setPhysicalLength(int n) {
    if (n > physicalLength()) items_.reserve(static_cast<std::size_t>(n));
    else if (n <= length()) items_.shrink_to_fit();
    return *this;
  }
  AcArray& setGrowLength(int n) {
    growLength_ = n;
    return *this;
  }

  T& at(int i) { return items_[index(i)]; }
  const T& at(int i) const { return items_[index(i)]; }
  T& operator[](int i) { return items_[index(i)]; }
  const T& operator[](int i) const { return items_[index(i)]; }
  AcArray& setAt(int i, const T& value) {
    items_[index(i)] = value;
    return *this;
  }
  AcArray& setAll(const T& value) {
    std::fill(items_.begin(), items_.end(), value);
    return *this;
  }
  T& first() { return at(0); }
  const T& first() const { return at(0); }
  T& last() { return at(length() - 1); }
  const T& last() const { return at(length() - 1); }

  // The index the value went to.
  int append(const T& value) {
    items_.push_back(value);
    return length() - 1;
  }
  AcArray& append(const AcArray& other) {
    items_.insert(items_.end(), other.items_.begin(), other.items_.end());
    return *this;
  }
  // index may be length(), which appends.
  AcArray& insertAt(int i, const T& value) {
    assert(i >= 0 && i <= length());
    items_.insert(items_.begin() + i, value);
    return *this;
  }
  AcArray& removeAt(int i) {
    items_.erase(items_.begin() + index(i));
    return *this;
  }
  // Removes the elements from startIndex to endIndex, both included.
  AcArray& removeSubArray(int startIndex, int endIndex) {
    assert(startIndex >= 0 && startIndex <= endIndex && endIndex < length());
    items_.erase(items_.begin() + startIndex, items_.begin() + endIndex + 1);
    return *this;
  }
  AcArray& removeFirst() { return removeAt(0); }
  AcArray& removeLast() { return removeAt(length() - 1); }
  AcArray& removeAll() {
    items_.clear();
    return *this;
  }
  // Removes the first element equal to value at or after start; false when there is none.
  bool remove(const T& value, int start = 0) {
    int found = -1;
    if (!find(value, found, start)) return false;
    removeAt(found);
    return true;
  }

  bool contains(const T& value, int start = 0) const {
    int found = -1;
    return find(value, found, start);
  }
  // The first index at or after start that holds value; foundAt is untouched when none does.
  bool find(const T& value, int& foundAt, int start = 0) const {
    for (int i = std::max(start, 0); i < length(); ++i) {
      if (items_[static_cast<std::size_t>(i)] == value) {
        foundAt = i;
        return true;
      }
    }
    return false;
  }
  // The first index that holds value, or -1.
  int find(const T& value) const {
    int found = -1;
    find(value, found, 0);
    return found;
  }

  AcArray& reverse() {
    std::reverse(items_.begin(), items_.end());
    return *this;
  }
  AcArray& swap(int i1, int i2) {
    std::swap(items_[index(i1)], items_[index(i2)]);
    return *this;
  }

  T* asArrayPtr() { return items_.data(); }
  const T* asArrayPtr() const { return items_.data(); }

  bool operator==(const AcArray& other) const { return items_ == other.items_; }
  bool operator!=(const AcArray& other) const { return !(*this == other); }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::size_t index(int i) const {
    assert(i >= 0 && i < length());
    return static_cast<std::size_t>(i);
  }

  std::vector<T> items_;
  int growLength_ = 8;
};

using AcGePoint2dArray = AcArray<AcGePoint2d>;
using AcGeVector2dArray = AcArray<AcGeVector2d>;
using AcGePoint3dArray = AcArray<AcGePoint3d>;
using AcGeVector3dArray = AcArray<AcGeVector3d>;
using AcGeDoubleArray = AcArray<double>;
using AcGeIntArray = AcArray<int>;
using AcGeVoidPointerArray = AcArray<void*>;
using AcDbIntArray = AcArray<int>;
using AcDbVoidPtrArray = AcArray<void*>;
