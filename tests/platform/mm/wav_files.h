// Test files: WAV (and other) files written with libsndfile into a fresh folder, read back, and
// the raw header fields of a RIFF WAVE file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace mmtest {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string path(const std::string& name) const { return (folder_ / name).string(); }

 private:
  std::filesystem::path folder_;
};

struct Sound {
  int rate = 8000;
  int channels = 1;
  std::vector<float> samples;  // interleaved
  std::int64_t frames() const { return static_cast<std::int64_t>(samples.size()) / channels; }
};

// A sweep from lowHz to highHz and back, at half scale: every stretch of it looks unlike every
// other, so recordings can be lined up with it.
Sound sweep(int rate, int channels, double seconds, double lowHz = 300, double highHz = 3000);
Sound silence(int rate, int channels, double seconds);

// format: libsndfile's SF_FORMAT_* value (container | encoding).
void writeSound(const std::string& path, const Sound& sound, int format);
Sound readSound(const std::string& path);

// The fields of the "fmt " chunk.
struct WaveHeader {
  std::uint16_t formatTag = 0;
  std::uint16_t channels = 0;
  std::uint32_t samplesPerSec = 0;
  std::uint32_t avgBytesPerSec = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bitsPerSample = 0;
  std::uint32_t dataBytes = 0;
};
// Reads the header of a RIFF WAVE file; fails the test when it is not one.
WaveHeader readWaveHeader(const std::string& path);

}  // namespace mmtest
