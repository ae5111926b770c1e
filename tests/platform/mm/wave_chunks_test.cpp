// The chunk walk made over a WAV file before the decoder sees it: crafted files, byte by byte.
#include "mm/wave_chunks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "mm/mci_errors.h"

namespace {

using Bytes = std::vector<unsigned char>;

void put32(Bytes& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(value >> shift));
}
void put16(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<unsigned char>(value));
  out.push_back(static_cast<unsigned char>(value >> 8));
}

// A chunk whose size field says claimed (its body's size when not given), padded to even length.
Bytes chunk(const char* id, const Bytes& body, std::int64_t claimed = -1) {
  Bytes out(id, id + 4);
  put32(out, claimed < 0 ? static_cast<std::uint32_t>(body.size()) : static_cast<std::uint32_t>(claimed));
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() % 2 != 0) out.push_back(0);
  return out;
}

struct Fmt {
  std::uint32_t tag = 1;
  std::uint32_t channels = 1;
  std::uint32_t rate = 8000;
  std::uint32_t bits = 16;
  std::int64_t blockAlign = -1;  // channels * bits / 8 when not given
};

Bytes fmtBody(const Fmt& f) {
  Bytes out;
  const std::uint32_t align = f.blockAlign < 0 ? f.channels * f.bits / 8 : static_cast<std::uint32_t>(f.blockAlign);
  put16(out, f.tag);
  put16(out, f.channels);
  put32(out, f.rate);
  put32(out, f.rate * align);
  put16(out, align);
  put16(out, f.bits);
  return out;
}

Bytes extensibleBody(std::uint32_t subFormat) {
  Bytes out = fmtBody({0xFFFE, 2, 48000, 16});
  put16(out, 22);         // extension size
  put16(out, 16);         // valid bits
  put32(out, 3);          // channel mask
  put32(out, subFormat);  // the sub-format identifier: its encoding, then a fixed tail
  const unsigned char tail[] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  out.insert(out.end(), std::begin(tail), std::end(tail));
  return out;
}

Bytes riff(const std::vector<Bytes>& chunks, const char* magic = "RIFF", const char* form = "WAVE") {
  Bytes body(form, form + 4);
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes out(magic, magic + 4);
  put32(out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

const Bytes kSamples(800, 0x10);

Bytes plain(const Fmt& f) { return riff({chunk("fmt ", fmtBody(f)), chunk("data", kSamples)}); }

Bytes withTail(Bytes bytes, const Bytes& tail) {
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  return bytes;
}

Bytes cutShort(Bytes bytes, std::size_t drop) {
  bytes.resize(bytes.size() - drop);
  return bytes;
}

Bytes manyChunks(int count) {
  std::vector<Bytes> chunks{chunk("fmt ", fmtBody({}))};
  for (int i = 0; i < count; ++i) chunks.push_back(chunk("JUNK", {}));
  chunks.push_back(chunk("data", kSamples));
  return riff(chunks);
}

Bytes info(const Bytes& entry) {
  Bytes body{'I', 'N', 'F', 'O'};
  body.insert(body.end(), entry.begin(), entry.end());
  return chunk("LIST", body);
}

TEST(WaveChunks, AcceptsSoundFilesAndRefusesEverythingElse) {
  const Bytes fmt = chunk("fmt ", fmtBody({}));
  const Bytes data = chunk("data", kSamples);
  struct Case {
    const char* what;
    Bytes bytes;
    MCIERROR expected;
  };
  const Case cases[] = {
      {"16-bit mono PCM", plain({}), 0},
      {"8-bit stereo PCM", plain({1, 2, 11025, 8}), 0},
      {"24-bit 6 channels at 96 kHz", plain({1, 6, 96000, 24}), 0},
      {"32-bit float", plain({3, 2, 48000, 32}), 0},
      {"mu-law and A-law", plain({7, 1, 8000, 8}), 0},
      {"IMA ADPCM blocks", plain({0x11, 1, 22050, 4, 256}), 0},
      {"extensible PCM", riff({chunk("fmt ", extensibleBody(1)), data}), 0},
      {"an INFO list and a chunk after the data",
       riff({fmt, info(chunk("INAM", {'n', 'o', 't', 'e', 0})), data, chunk("JUNK", Bytes(3, 0))}), 0},
      {"odd-sized chunk with its pad byte", riff({chunk("JUNK", Bytes(5, 1)), fmt, data}), 0},
      {"a few stray bytes after the last chunk", withTail(plain({}), Bytes(5, 0)), 0},
      {"data cut short by the end of the file", cutShort(plain({}), 300), 0},
      {"RIFF size smaller than the file", withTail(plain({}), chunk("JUNK", Bytes(8, 0))), 0},

      {"a list that claims 0xFFFFFFF0 bytes", riff({fmt, chunk("LIST", Bytes(4, 'x'), 0xFFFFFFF0), data}),
       MCIERR_INVALID_FILE},
      {"a list entry past the end of its list",
       riff({fmt, chunk("LIST", {'I', 'N', 'F', 'O', 'I', 'N', 'A', 'M', 0x40, 0, 0, 0}), data}), MCIERR_INVALID_FILE},
      {"a list too short for its type", riff({fmt, chunk("LIST", {'I', 'N'}), data}), MCIERR_INVALID_FILE},
      {"a format chunk past the end", riff({chunk("fmt ", fmtBody({}), 0x7FFFFFFF)}), MCIERR_INVALID_FILE},
      {"a chunk past the end after the data", withTail(plain({}), chunk("JUNK", Bytes(8, 0), 1000)),
       MCIERR_INVALID_FILE},
      {"junk past the RIFF that is not a chunk", withTail(plain({}), Bytes{'I', 'D', '3', 3, 0xFF, 0xFF, 0xFF, 0xFF}),
       MCIERR_INVALID_FILE},
      {"no format chunk", riff({data}), MCIERR_INVALID_FILE},
      {"no data chunk", riff({fmt}), MCIERR_INVALID_FILE},
      {"data before the format", riff({data, fmt}), MCIERR_INVALID_FILE},
      {"two format chunks", riff({fmt, fmt, data}), MCIERR_INVALID_FILE},
      {"two data chunks", riff({fmt, data, data}), MCIERR_INVALID_FILE},
      {"a format chunk of 14 bytes", riff({chunk("fmt ", Bytes(14, 1)), data}), MCIERR_INVALID_FILE},
      {"big-endian RIFX", riff({fmt, data}, "RIFX"), MCIERR_INVALID_FILE},
      {"RF64", riff({fmt, data}, "RF64"), MCIERR_INVALID_FILE},
      {"an AVI, not a WAVE", riff({fmt, data}, "RIFF", "AVI "), MCIERR_INVALID_FILE},
      {"shorter than a RIFF header", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0}, MCIERR_INVALID_FILE},
      {"an empty file", Bytes{}, MCIERR_INVALID_FILE},
      {"MPEG layer 3 inside", plain({0x55, 1, 8000, 0, 1}), MCIERR_INVALID_FILE},
      {"extensible with an unknown encoding", riff({chunk("fmt ", extensibleBody(0x55)), data}), MCIERR_INVALID_FILE},
      {"no channels", plain({1, 0, 8000, 16, 2}), MCIERR_INVALID_FILE},
      {"a rate of 0", plain({1, 1, 0, 16}), MCIERR_INVALID_FILE},
      {"block alignment unlike the samples", plain({1, 2, 8000, 16, 2}), MCIERR_INVALID_FILE},
      {"2,147,483,647 samples a second", plain({1, 1, 2147483647, 16}), MCIERR_WAVE_OUTPUTSUNSUITABLE},
      {"a rate just past what servers take", plain({1, 1, platform::mm::kMaxPlayableRate + 1, 16}),
       MCIERR_WAVE_OUTPUTSUNSUITABLE},
      {"the highest rate servers take", plain({1, 1, platform::mm::kMaxPlayableRate, 16}), 0},
      {"33 channels", plain({1, 33, 8000, 16}), MCIERR_WAVE_OUTPUTSUNSUITABLE},
      {"32 channels", plain({1, 32, 8000, 16}), 0},
      {"12-bit samples", plain({1, 1, 8000, 12, 2}), MCIERR_WAVE_OUTPUTSUNSUITABLE},
      {"64-bit float", plain({3, 1, 8000, 64}), MCIERR_WAVE_OUTPUTSUNSUITABLE},
      {"ADPCM with 3 channels", plain({2, 3, 8000, 4, 256}), MCIERR_WAVE_OUTPUTSUNSUITABLE},
      {"as many chunks as the walk allows", manyChunks(platform::mm::kMaxWaveChunks - 2), 0},
      {"more chunks than the walk allows", manyChunks(platform::mm::kMaxWaveChunks - 1), MCIERR_INVALID_FILE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::mm::WaveLayout layout;
    EXPECT_EQ(platform::mm::mciErrorName(platform::mm::checkWaveBytes(c.bytes, layout)),
              platform::mm::mciErrorName(c.expected));
  }
}

TEST(WaveChunks, EveryCutOfAFileIsWalkedWithoutReadingPastIt) {
  // Cut anywhere, a file is refused or accepted, never read beyond its end: the walk reads
  // through a source that counts what it was asked for.
  const Bytes whole =
      riff({chunk("fmt ", fmtBody({})), info(chunk("INAM", {'a', 'b', 'c', 0})), chunk("data", kSamples)});
  for (std::size_t length = 0; length <= whole.size(); ++length) {
    SCOPED_TRACE(length);
    bool outside = false;
    platform::mm::WaveLayout layout;
    const MCIERROR result = platform::mm::checkWaveChunks(
        length,
        [&](std::uint64_t offset, std::size_t count, unsigned char* into) {
          if (offset + count > length) {
            outside = true;
            return false;
          }
          std::copy_n(whole.begin() + static_cast<std::ptrdiff_t>(offset), count, into);
          return true;
        },
        layout);
    EXPECT_FALSE(outside);
    // The data chunk starts after 12 + 24 + 24 bytes; cut inside it the file still plays.
    const MCIERROR expected = length >= 12 + 24 + 24 + 8 ? 0 : MCIERR_INVALID_FILE;
    EXPECT_EQ(platform::mm::mciErrorName(result), platform::mm::mciErrorName(expected));
  }
}

}  // namespace
