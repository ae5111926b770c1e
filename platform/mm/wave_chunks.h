// A bounded walk over the chunks of a RIFF WAVE file, made before libsndfile reads it, so that
// a file whose sizes lie (a chunk that claims to run past the end of the file) or whose format
// no sound output plays never reaches the decoder. The walk reads only chunk headers and the
// format chunk; its work is bounded by the number of chunks it allows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "os/mmsystem.h"

namespace platform::mm {

// What sound servers take (PulseAudio's limits, which PipeWire's service keeps too).
inline constexpr DWORD kMaxPlayableRate = 384000;
inline constexpr WORD kMaxPlayableChannels = 32;
// More chunks than any real recording holds; a file of nothing but tiny chunks stops here.
inline constexpr int kMaxWaveChunks = 1024;

// The largest format chunk taken: the fields and an encoding's extra bytes fit many times over.
inline constexpr std::uint32_t kMaxFmtSize = 4096;

// Where the walk found what the device plays: the format chunk's body, the first four bytes of a
// fact chunk (the frame count of a compressed encoding), and the sample bytes the file holds.
struct WaveLayout {
  std::uint64_t fmtOffset = 0;
  std::uint32_t fmtSize = 0;
  bool hasFact = false;
  std::uint64_t factOffset = 0;
  std::uint64_t dataOffset = 0;
  std::uint64_t dataSize = 0;  // cut to the end of the file
};

// Copies count bytes from offset into `into`; false when the source cannot give them all.
using ByteReader = std::function<bool(std::uint64_t offset, std::size_t count, unsigned char* into)>;

// 0 for a RIFF WAVE file of size bytes whose chunks all lie within it, with one format chunk (of
// at most kMaxFmtSize bytes) before its data chunk; layout then says where they are.
// MCIERR_INVALID_FILE for anything else (RIFX, RF64, a chunk past the end, no data, an encoding
// the device does not know, inconsistent format fields), MCIERR_WAVE_OUTPUTSUNSUITABLE for a rate, channel count or
// sample size no sound output takes, MCIERR_FILE_READ when reading fails. Only a data chunk that ends the file may be
// cut short: that is a recording whose writer stopped, and its samples up to the cut still play.
MCIERROR checkWaveChunks(std::uint64_t size, const ByteReader& read, WaveLayout& layout);
MCIERROR checkWaveBytes(std::span<const unsigned char> bytes, WaveLayout& layout);
MCIERROR checkWaveFile(int fd, WaveLayout& layout);

}  // namespace platform::mm
