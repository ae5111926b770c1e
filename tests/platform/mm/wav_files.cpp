#include "wav_files.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>

namespace mmtest {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "mmtest.XXXXXX").string();
  // mkdtemp replaces the X characters in place, so pattern holds the real name afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  folder_ = pattern;
}

TempFolder::~TempFolder() {
  // With an error code, a failed removal is not thrown out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

Sound sweep(int rate, int channels, double seconds, double lowHz, double highHz) {
  Sound sound{rate, channels, {}};
  const auto frames = static_cast<std::int64_t>(seconds * rate);
  double phase = 0;
  for (std::int64_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(frames);
    // The frequency rises to highHz at the middle and falls back: with 300 and 3000 Hz it is 1650
    // Hz at a quarter of the way and again at three quarters.
    const double frequency = lowHz + (highHz - lowHz) * (t < 0.5 ? 2 * t : 2 - 2 * t);
    // Summing the phase step by step keeps the wave free of jumps while its frequency changes.
    phase += 2 * std::numbers::pi * frequency / rate;
    for (int c = 0; c < channels; ++c) sound.samples.push_back(static_cast<float>(0.5 * std::sin(phase)));
  }
  return sound;
}

Sound silence(int rate, int channels, double seconds) {
  Sound sound{rate, channels, {}};
  // The frame count is truncated before it is multiplied, so every channel gets the same number of
  // samples.
  sound.samples.assign(static_cast<std::size_t>(seconds * rate) * static_cast<std::size_t>(channels), 0.0f);
  return sound;
}

void writeSound(const std::string& path, const Sound& sound, int format) {
  SF_INFO info{};
  info.samplerate = sound.rate;
  info.channels = sound.channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  // A failed assertion leaves only this function; the caller goes on without the file.
  ASSERT_NE(file, nullptr) << path << ": " << sf_strerror(nullptr);
  EXPECT_EQ(sf_writef_float(file, sound.samples.data(), sound.frames()), sound.frames());
  sf_close(file);
}

Sound readSound(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) {
    ADD_FAILURE() << path << ": " << sf_strerror(nullptr);
    return {};
  }
  Sound sound{info.samplerate, info.channels, {}};
  sound.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
  sf_readf_float(file, sound.samples.data(), info.frames);
  sf_close(file);
  return sound;
}

namespace {

std::uint32_t le32(const unsigned char* at) {
  // The top byte is widened to unsigned first, because shifting 0x80 or more by 24 would not fit a
  // signed int.
  return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}
std::uint16_t le16(const unsigned char* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }

}  // namespace

WaveHeader readWaveHeader(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  WaveHeader header;
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    ADD_FAILURE() << path << " is not a RIFF WAVE file";
    return header;
  }
  bool sawFormat = false;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t size = le32(&bytes[at + 4]);
    const unsigned char* body = &bytes[at + 8];
    if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && size >= 16 && at + 8 + 16 <= bytes.size()) {
      header.formatTag = le16(body);
      header.channels = le16(body + 2);
      header.samplesPerSec = le32(body + 4);
      header.avgBytesPerSec = le32(body + 8);
      header.blockAlign = le16(body + 12);
      header.bitsPerSample = le16(body + 14);
      sawFormat = true;
    } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
      header.dataBytes = size;
    }
    at += 8 + size + (size & 1);
  }
  if (!sawFormat) ADD_FAILURE() << path << " has no fmt chunk";
  return header;
}

}  // namespace mmtest
