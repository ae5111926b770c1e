// The virtual speaker's file: bounded, however long the silence between the sounds played.
#include "mm/virtual_speaker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "wav_files.h"

namespace mmtest {
namespace {

std::size_t linesOf(const std::string& text) {
  std::size_t count = 0;
  for (char c : text) count += c == '\n' ? 1 : 0;
  return count;
}

TEST(VirtualSpeakerFile, StopsAtItsLimitAndSaysSoOnce) {
  TempFolder folder;
  const std::string path = folder.path("speaker.wav");
  const auto samples = std::make_shared<platform::mm::SampleBlock>(sweep(8000, 1, 0.375).samples);
  ::testing::internal::CaptureStderr();
  {
    // Room for half a second of 16-bit mono at 8000 frames a second.
    platform::mm::VirtualSpeaker speaker(path, 8000);
    // Two sounds of 3000 frames a second apart: 14,000 frames on the time line.
    const int first = speaker.begin(samples, {8000, 1}, 0, 3000, 0);
    speaker.end(first, 375);
    const int second = speaker.begin(samples, {8000, 1}, 0, 3000, 1375);
    speaker.end(second, 1750);
    speaker.finish();
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(readSound(path).frames(), 4000);
  EXPECT_EQ(linesOf(said), 1u) << said;
  EXPECT_NE(said.find(path + " is full"), std::string::npos) << said;

  // Under its limit the same sounds are written whole, the silence between them too.
  const std::string whole = folder.path("whole.wav");
  {
    platform::mm::VirtualSpeaker speaker(whole);
    const int first = speaker.begin(samples, {8000, 1}, 0, 3000, 0);
    speaker.end(first, 375);
    const int second = speaker.begin(samples, {8000, 1}, 0, 3000, 1375);
    speaker.end(second, 1750);
    speaker.finish();
  }
  EXPECT_EQ(readSound(whole).frames(), 14000);
}

}  // namespace
}  // namespace mmtest
