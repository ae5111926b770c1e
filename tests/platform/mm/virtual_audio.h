// A fixture on the virtual backend and the virtual clock: devices move on only when the test
// lets time pass.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "mci_calls.h"
#include "mm/audio_backend.h"
#include "ui/clock.h"
#include "wav_files.h"

namespace mmtest {

class VirtualAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Clock::instance().setVirtual(true);
    useVirtualAudio("", "");
  }
  void TearDown() override { platform::shutdownAudio(); }

  void useVirtualAudio(const std::string& mic, const std::string& speaker) {
    const auto error = platform::configureAudio(platform::AudioBackendKind::Virtual, mic, speaker);
    ASSERT_FALSE(error.has_value()) << *error;
  }
  static void advance(std::int64_t ms) { platform::Clock::instance().advance(ms); }
  std::string writeWav(const std::string& name, const Sound& sound, int format);

  TempFolder folder_;
};

}  // namespace mmtest
