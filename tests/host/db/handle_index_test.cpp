#include "db/handle_index.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <set>
#include <string>

#include "db/object_slot.h"

namespace {

using hostcad::db::HandleIndex;
using hostcad::db::ObjectSlot;

struct Pattern {
  const char* name;
  std::function<std::uint64_t(std::uint64_t)> handle;
};

// Handles as files hold them (long runs) and as they may (strides that share their low bits,
// the largest handles, numbers with no order at all).
const Pattern kPatterns[] = {
    {"consecutive", [](std::uint64_t i) { return i + 1; }},
    {"consecutive from a high seed", [](std::uint64_t i) { return 0x7FFFFFFF00000000ull + i; }},
    {"every 16th", [](std::uint64_t i) { return (i + 1) * 16; }},
    {"every 65536th", [](std::uint64_t i) { return (i + 1) << 16; }},
    {"high bits only", [](std::uint64_t i) { return (i + 1) << 40; }},
    {"downwards from the top", [](std::uint64_t i) { return ~std::uint64_t(0) - i; }},
    {"random", [](std::uint64_t i) { return std::mt19937_64(i)(); }},
};

class Index : public ::testing::TestWithParam<Pattern> {};

TEST_P(Index, FindsEveryHandleAddedAndNoOther) {
  const Pattern& pattern = GetParam();
  constexpr std::uint64_t kCount = 20000;
  std::deque<ObjectSlot> slots;
  std::set<std::uint64_t> added;
  HandleIndex index;
  for (std::uint64_t i = 0; i < kCount; ++i) {
    std::uint64_t handle = pattern.handle(i);
    if (!added.insert(handle).second) continue;
    ObjectSlot& slot = slots.emplace_back();
    slot.handle = handle;
    index.insert(handle, &slot);
    // Growing keeps what was there: the first handle and the one just added stay found.
    ASSERT_EQ(index.find(slots.front().handle), &slots.front()) << "after " << i;
    ASSERT_EQ(index.find(handle), &slot);
  }
  EXPECT_EQ(index.size(), slots.size());
  for (const ObjectSlot& slot : slots) ASSERT_EQ(index.find(slot.handle), &slot) << slot.handle;
  for (std::uint64_t i = kCount; i < 2 * kCount; ++i) {
    std::uint64_t other = pattern.handle(i);
    if (added.count(other) == 0) {
      ASSERT_FALSE(index.contains(other)) << other;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Handles, Index, ::testing::ValuesIn(kPatterns), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

TEST(IndexReserve, AnEmptyOrReservedIndexFindsNothing) {
  HandleIndex empty;
  EXPECT_EQ(empty.find(1), nullptr);
  HandleIndex reserved;
  reserved.reserve(1000);
  EXPECT_EQ(reserved.find(0), nullptr);
  EXPECT_EQ(reserved.find(1), nullptr);
  ObjectSlot slot;
  reserved.insert(0, &slot);
  EXPECT_EQ(reserved.find(0), &slot) << "the null handle is a key like any other";
}

}  // namespace
