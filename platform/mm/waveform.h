// The sound a waveaudio device holds: samples in memory, the format they were recorded or
// stored in, and reading and writing RIFF WAVE files through libsndfile.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "mm/backend.h"
#include "os/mmsystem.h"

namespace platform::mm {

// The PCM format fields of the wave-set parameter block.
struct WaveFormat {
  WORD formatTag = WAVE_FORMAT_PCM;
  WORD channels = 1;
  DWORD samplesPerSec = 11025;
  DWORD avgBytesPerSec = 11025;
  WORD blockAlign = 1;
  WORD bitsPerSample = 8;
};

class Waveform {
 public:
  // A new, empty waveform in the default format (8-bit mono PCM at 11025 samples per second).
  Waveform();

  // Reads a WAV file whose chunks pass checkWaveChunks and that libsndfile decodes. Errors:
  // MCIERR_FILE_NOT_FOUND, MCIERR_INVALID_FILE (not a WAV file, one whose chunks do not lie
  // within it, or one libsndfile cannot decode), MCIERR_WAVE_OUTPUTSUNSUITABLE (a rate, channel
  // count or sample size no sound output takes), MCIERR_FILE_READ.
  static MCIERROR load(const std::string& path, Waveform& out);
  // Writes the whole waveform, in its format, to path. Error: MCIERR_FILE_NOT_SAVED.
  MCIERROR save(const std::string& path) const;

  // Takes a new PCM format; only while the waveform holds no sound. Errors:
  // MCIERR_NONAPPLICABLE_FUNCTION (sound already there), MCIERR_OUTOFRANGE (inconsistent or
  // unsupported fields).
  MCIERROR setFormat(const WaveFormat& format);
  const WaveFormat& format() const { return format_; }

  StreamFormat streamFormat() const;
  std::int64_t frames() const;
  std::int64_t msFromFrames(std::int64_t frames) const;
  std::int64_t framesFromMs(std::int64_t ms) const;

  // Shared with a playing stream, which keeps it alive; append only while nothing plays.
  std::shared_ptr<const SampleBlock> samples() const { return samples_; }
  void append(const SampleBlock& frames);

 private:
  WaveFormat format_;
  int fileFormat_;  // libsndfile's container and encoding, used by save
  std::shared_ptr<SampleBlock> samples_;
};

}  // namespace platform::mm
