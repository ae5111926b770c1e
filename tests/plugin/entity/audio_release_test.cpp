// A mark owns its audio block: destroying it releases that block, once, and nothing else.
// The test watches free() itself, which is only possible without the sanitizers' allocator.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "entity/pellox_voice.h"

#if defined(__SANITIZE_ADDRESS__)
#define WATCHES_FREE 0
#else
#define WATCHES_FREE 1
// The C library's own entry to its allocator. Calling free() from the replacement below would
// recurse without end.
extern "C" void __libc_free(void* p);

namespace {
bool watching = false;
std::vector<void*>* freed = nullptr;
}  // namespace

// Takes the place of free() for the whole program, so it has to pass every pointer on, watched or
// not. Null pointers are not recorded.
extern "C" void free(void* p) {
  if (watching && p != nullptr) {
    watching = false;  // recording may allocate
    freed->push_back(p);
    watching = true;
  }
  __libc_free(p);
}
#endif

namespace {

std::vector<void*> freesDuring(void (*action)(PelloxVoice*), PelloxVoice* mark) {
  std::vector<void*> seen;
#if WATCHES_FREE
  // Room made before watching starts, so that up to 16 records need no reallocation while the
  // action runs.
  seen.reserve(16);
  freed = &seen;
  watching = true;
#endif
  action(mark);
#if WATCHES_FREE
  // Watching ends before the pointer is cleared, because the hook writes through freed.
  watching = false;
  freed = nullptr;
#endif
  return seen;
}

TEST(AudioRelease, DestroyingAMarkWithAudioReleasesItsBlockOnce) {
  if (!WATCHES_FREE) GTEST_SKIP() << "free() cannot be watched under the sanitizers; they check leaks instead";
  auto* mark = new PelloxVoice;
  unsigned char* bytes = mark->audio.replaceWith(64);
  ASSERT_NE(bytes, nullptr);
  std::memset(bytes, 0x52, 64);
  std::vector<void*> seen = freesDuring([](PelloxVoice* m) { delete m; }, mark);
  int blockFrees = 0;
  for (void* p : seen) blockFrees += p == bytes ? 1 : 0;
  EXPECT_EQ(blockFrees, 1);
  for (void* p : seen) EXPECT_TRUE(p == bytes || p == static_cast<void*>(mark));
}

TEST(AudioRelease, DestroyingASilentMarkReleasesOnlyTheMark) {
  if (!WATCHES_FREE) GTEST_SKIP() << "free() cannot be watched under the sanitizers; they check leaks instead";
  auto* mark = new PelloxVoice;
  std::vector<void*> seen = freesDuring([](PelloxVoice* m) { delete m; }, mark);
  for (void* p : seen) EXPECT_EQ(p, static_cast<void*>(mark));
}

TEST(AudioRelease, NewAudioReleasesTheOldBlockOnce) {
  if (!WATCHES_FREE) GTEST_SKIP() << "free() cannot be watched under the sanitizers; they check leaks instead";
  PelloxVoice mark;
  const unsigned char* first = mark.audio.replaceWith(8);
  std::vector<void*> seen = freesDuring([](PelloxVoice* m) { m->audio.replaceWith(16); }, &mark);
  EXPECT_EQ(seen, std::vector<void*>{const_cast<unsigned char*>(first)});
  EXPECT_EQ(mark.audio.size(), 16u);
}

TEST(AudioRelease, AudioOfNoBytesHoldsNoBlock) {
  PelloxVoice mark;
  mark.audio.replaceWith(8);
  EXPECT_EQ(mark.audio.replaceWith(0), nullptr);
  EXPECT_TRUE(mark.audio.empty());
  EXPECT_EQ(mark.audio.bytes(), nullptr);
  const unsigned char none = 0;
  EXPECT_TRUE(mark.audio.assign(&none, 0));
  EXPECT_EQ(mark.audio.bytes(), nullptr);
}

}  // namespace
