#include "mm/wave_chunks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace platform::mm {

namespace {

constexpr WORD kTagPcm = 0x0001;
constexpr WORD kTagMsAdpcm = 0x0002;
constexpr WORD kTagFloat = 0x0003;
constexpr WORD kTagAlaw = 0x0006;
constexpr WORD kTagMulaw = 0x0007;
constexpr WORD kTagImaAdpcm = 0x0011;
constexpr WORD kTagExtensible = 0xFFFE;

constexpr std::size_t kFmtSize = 16;
constexpr std::size_t kExtensibleFmtSize = 40;

std::uint32_t le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

WORD le16(const unsigned char* p) { return static_cast<WORD>(p[0] | p[1] << 8); }

bool isId(const unsigned char* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

// The fields of a format chunk that decide whether the device plays it.
MCIERROR checkFormat(const unsigned char* fmt, std::size_t size) {
  WORD tag = le16(fmt);
  const WORD channels = le16(fmt + 2);
  const DWORD rate = le32(fmt + 4);
  const WORD blockAlign = le16(fmt + 12);
  const WORD bits = le16(fmt + 14);
  if (tag == kTagExtensible) {
    // The encoding is the first field of the sub-format identifier after the extension's size.
    if (size < kExtensibleFmtSize || le16(fmt + 16) < kExtensibleFmtSize - 18) return MCIERR_INVALID_FILE;
    const std::uint32_t subFormat = le32(fmt + 24);
    if (subFormat != kTagPcm && subFormat != kTagFloat) return MCIERR_INVALID_FILE;
    tag = static_cast<WORD>(subFormat);
  }
  if (channels == 0 || rate == 0 || blockAlign == 0) return MCIERR_INVALID_FILE;
  if (channels > kMaxPlayableChannels || rate > kMaxPlayableRate) return MCIERR_WAVE_OUTPUTSUNSUITABLE;
  std::uint32_t frameBytes = 0;
  switch (tag) {
    case kTagPcm:
      if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return MCIERR_WAVE_OUTPUTSUNSUITABLE;
      frameBytes = channels * (bits / 8u);
      break;
    case kTagFloat:
      if (bits != 32) return MCIERR_WAVE_OUTPUTSUNSUITABLE;
      frameBytes = channels * 4u;
      break;
    case kTagAlaw:
    case kTagMulaw:
      if (bits != 8) return MCIERR_WAVE_OUTPUTSUNSUITABLE;
      frameBytes = channels;
      break;
    case kTagMsAdpcm:
    case kTagImaAdpcm:
      // Blocks of compressed samples, mono or stereo, whose size the block alignment gives.
      if (bits != 4 || channels > 2) return MCIERR_WAVE_OUTPUTSUNSUITABLE;
      return 0;
    default:
      return MCIERR_INVALID_FILE;
  }
  return blockAlign == frameBytes ? 0 : MCIERR_INVALID_FILE;
}

struct Walk {
  const ByteReader& read;
  std::uint64_t fileSize;
  WaveLayout& layout;
  int chunks = 0;
  bool fmtSeen = false;
  bool dataSeen = false;
};

// The sub-chunks of a LIST chunk, which must fill its body exactly (a pad byte after each odd
// one), so that what libsndfile reads of the list's entries stays within the list.
MCIERROR walkList(Walk& walk, std::uint64_t begin, std::uint64_t end) {
  if (end - begin < 4) return MCIERR_INVALID_FILE;
  for (std::uint64_t at = begin + 4; at < end;) {
    if (++walk.chunks > kMaxWaveChunks || end - at < 8) return MCIERR_INVALID_FILE;
    std::array<unsigned char, 8> header{};
    if (!walk.read(at, header.size(), header.data())) return MCIERR_FILE_READ;
    const std::uint64_t size = le32(header.data() + 4);
    if (size > end - at - 8) return MCIERR_INVALID_FILE;
    at += 8 + size + (size & 1);
  }
  return 0;
}

MCIERROR walkChunks(Walk& walk, std::uint64_t end) {
  for (std::uint64_t at = 12; end - at >= 8;) {
    if (++walk.chunks > kMaxWaveChunks) return MCIERR_INVALID_FILE;
    std::array<unsigned char, 8> header{};
    if (!walk.read(at, header.size(), header.data())) return MCIERR_FILE_READ;
    const std::uint64_t size = le32(header.data() + 4);
    const std::uint64_t body = at + 8;
    const bool data = isId(header.data(), "data");
    if (size > walk.fileSize - body) {
      // A data chunk cut short by the end of the file is the last thing in it.
      if (!data || walk.dataSeen) return MCIERR_INVALID_FILE;
      walk.dataSeen = true;
      walk.layout.dataOffset = body;
      walk.layout.dataSize = walk.fileSize - body;
      return 0;
    }
    if (isId(header.data(), "fmt ")) {
      if (walk.fmtSeen || walk.dataSeen || size < kFmtSize || size > kMaxFmtSize) return MCIERR_INVALID_FILE;
      walk.fmtSeen = true;
      walk.layout.fmtOffset = body;
      walk.layout.fmtSize = static_cast<std::uint32_t>(size);
      std::array<unsigned char, kExtensibleFmtSize> fmt{};
      const std::size_t length = std::min<std::size_t>(size, fmt.size());
      if (!walk.read(body, length, fmt.data())) return MCIERR_FILE_READ;
      if (const MCIERROR error = checkFormat(fmt.data(), length)) return error;
    } else if (data) {
      if (!walk.fmtSeen || walk.dataSeen) return MCIERR_INVALID_FILE;
      walk.dataSeen = true;
      walk.layout.dataOffset = body;
      walk.layout.dataSize = size;
    } else if (isId(header.data(), "fact") && size >= 4 && !walk.layout.hasFact) {
      walk.layout.hasFact = true;
      walk.layout.factOffset = body;
    } else if (isId(header.data(), "LIST")) {
      if (const MCIERROR error = walkList(walk, body, body + size)) return error;
    }
    // A pad byte follows a chunk of odd size; the last chunk may go without it.
    at = std::min(body + size + (size & 1), end);
  }
  return 0;
}

}  // namespace

MCIERROR checkWaveChunks(std::uint64_t size, const ByteReader& read, WaveLayout& layout) {
  layout = WaveLayout{};
  std::array<unsigned char, 12> riff{};
  if (size < riff.size()) return MCIERR_INVALID_FILE;
  if (!read(0, riff.size(), riff.data())) return MCIERR_FILE_READ;
  if (!isId(riff.data(), "RIFF") || !isId(riff.data() + 8, "WAVE")) return MCIERR_INVALID_FILE;
  // The walk covers the whole file rather than what the RIFF size claims: libsndfile reads on
  // past a RIFF size that is too small, so every byte it may look at is walked first.
  Walk walk{read, size, layout};
  if (const MCIERROR error = walkChunks(walk, size)) return error;
  return walk.fmtSeen && walk.dataSeen ? 0 : MCIERR_INVALID_FILE;
}

MCIERROR checkWaveBytes(std::span<const unsigned char> bytes, WaveLayout& layout) {
  return checkWaveChunks(
      bytes.size(),
      [bytes](std::uint64_t offset, std::size_t count, unsigned char* into) {
        if (offset > bytes.size() || count > bytes.size() - offset) return false;
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), count, into);
        return true;
      },
      layout);
}

MCIERROR checkWaveFile(int fd, WaveLayout& layout) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return MCIERR_FILE_READ;
  if (!S_ISREG(status.st_mode)) return MCIERR_INVALID_FILE;
  return checkWaveChunks(
      static_cast<std::uint64_t>(status.st_size),
      [fd](std::uint64_t offset, std::size_t count, unsigned char* into) {
        while (count > 0) {
          const ssize_t got = ::pread(fd, into, count, static_cast<off_t>(offset));
          if (got < 0 && errno == EINTR) continue;
          if (got <= 0) return false;
          into += got;
          offset += static_cast<std::uint64_t>(got);
          count -= static_cast<std::size_t>(got);
        }
        return true;
      },
      layout);
}

}  // namespace platform::mm
