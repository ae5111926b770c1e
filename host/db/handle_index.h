// The database's slots by handle: an open-addressed table of handle and slot pairs, probed in
// order from the handle's hash. Handles are only ever added, so there is no removal, and a pair
// costs no allocation of its own; a drawing of a million objects looks up its handles in one
// array rather than in a million nodes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hostcad::db {

struct ObjectSlot;

class HandleIndex {
 public:
  ObjectSlot* find(std::uint64_t handle) const {
    if (entries_.empty()) return nullptr;
    for (std::size_t at = home(handle);; at = (at + 1) & mask_) {
      const Entry& entry = entries_[at];
      if (entry.slot == nullptr) return nullptr;
      if (entry.handle == handle) return entry.slot;
    }
  }
  bool contains(std::uint64_t handle) const { return find(handle) != nullptr; }

  // The handle must not be in the index yet.
  void insert(std::uint64_t handle, ObjectSlot* slot) {
    if ((count_ + 1) * 4 > entries_.size() * 3) grow(entries_.size() * 2);
    place(handle, slot);
    ++count_;
  }

  // Room for about this many handles without growing.
  void reserve(std::size_t count) {
    std::size_t want = kSmallest;
    while (want * 3 < count * 4) want *= 2;
    if (want > entries_.size()) grow(want);
  }

  std::size_t size() const { return count_; }

 private:
  static constexpr std::size_t kSmallest = 64;

  struct Entry {
    std::uint64_t handle = 0;
    ObjectSlot* slot = nullptr;
  };

  // Runs of 16 consecutive handles, which files hold in long sequences, stay side by side, so that
  // reading them touches the table in order; the runs are spread by Fibonacci hashing.
  std::size_t home(std::uint64_t handle) const {
    std::size_t run = static_cast<std::size_t>(((handle >> 4) * 0x9E3779B97F4A7C15ull) >> shift_);
    return ((run << 4) | static_cast<std::size_t>(handle & 15)) & mask_;
  }

  void place(std::uint64_t handle, ObjectSlot* slot) {
    std::size_t at = home(handle);
    while (entries_[at].slot != nullptr) at = (at + 1) & mask_;
    entries_[at] = {handle, slot};
  }

  void grow(std::size_t capacity) {
    if (capacity < kSmallest) capacity = kSmallest;
    std::vector<Entry> old;
    old.swap(entries_);
    entries_.resize(capacity);
    mask_ = capacity - 1;
    // The run's number takes the bits above the 4 a run spans.
    shift_ = 64 + 4;
    for (std::size_t size = capacity; size > 1; size >>= 1) --shift_;
    for (const Entry& entry : old) {
      if (entry.slot != nullptr) place(entry.handle, entry.slot);
    }
  }

  std::vector<Entry> entries_;
  std::size_t count_ = 0;
  std::size_t mask_ = 0;
  unsigned shift_ = 64;
};

}  // namespace hostcad::db
