#include "audio/voice_audio.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "os/wide_file.h"

namespace {

std::uint32_t littleEndian32(const unsigned char* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

std::uint16_t littleEndian16(const unsigned char* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }

// Closes a C stream on every path out.
struct StreamCloser {
  void operator()(FILE* stream) const { std::fclose(stream); }
};
using Stream = std::unique_ptr<FILE, StreamCloser>;

}  // namespace

void VoiceAudio::clear() {
  bytes_.reset();
  size_ = 0;
}

bool VoiceAudio::assign(const unsigned char* bytes, std::uint32_t size) {
  unsigned char* block = replaceWith(size);
  if (block == nullptr) return size == 0;
  std::memcpy(block, bytes, size);
  return true;
}

unsigned char* VoiceAudio::replaceWith(std::uint32_t size) {
  clear();
  if (size == 0) return nullptr;
  bytes_.reset(static_cast<unsigned char*>(std::malloc(size)));
  if (!bytes_) return nullptr;
  size_ = size;
  return bytes_.get();
}

unsigned char* VoiceAudio::resize(std::uint32_t size) {
  if (size == 0) {
    clear();
    return nullptr;
  }
  auto* block = static_cast<unsigned char*>(std::realloc(bytes_.get(), size));
  if (block == nullptr) return nullptr;
  // realloc has freed or kept the old block itself.
  (void)bytes_.release();
  bytes_.reset(block);
  size_ = size;
  return block;
}

void VoiceAudio::swap(VoiceAudio& other) noexcept {
  bytes_.swap(other.bytes_);
  std::swap(size_, other.size_);
}

VoiceAudio::Load VoiceAudio::loadFile(const CString& path) {
  clear();
  Stream file(_wfopen(path, u"rb"));
  if (!file) return Load::NotOpened;
  long length = -1;
  if (std::fseek(file.get(), 0, SEEK_END) == 0) length = std::ftell(file.get());
  if (length < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return Load::NotRead;
  if (static_cast<unsigned long>(length) > 0xFFFFFFFFul) return Load::TooLarge;
  if (length == 0) return Load::Loaded;
  unsigned char* block = replaceWith(static_cast<std::uint32_t>(length));
  if (block == nullptr) return Load::OutOfMemory;
  if (std::fread(block, size_, 1, file.get()) != 1) {
    clear();
    return Load::NotRead;
  }
  return Load::Loaded;
}

bool VoiceAudio::writeFile(const CString& path) const {
  Stream file(_wfopen(path, u"wb"));
  if (!file) return false;
  if (size_ != 0 && std::fwrite(bytes_.get(), size_, 1, file.get()) != 1) return false;
  // The close flushes the last of the bytes, so its failure is a failed write too.
  return std::fclose(file.release()) == 0;
}

std::optional<double> VoiceAudio::soundSeconds() const {
  const unsigned char* at = bytes_.get();
  if (size_ < 12 || std::memcmp(at, "RIFF", 4) != 0 || std::memcmp(at + 8, "WAVE", 4) != 0) return std::nullopt;
  std::uint64_t bytesPerSecond = 0;
  // A bounded walk: every chunk is looked at only as far as the bytes go.
  for (std::uint64_t offset = 12; offset + 8 <= size_;) {
    const unsigned char* chunk = at + offset;
    const std::uint64_t declared = littleEndian32(chunk + 4);
    const std::uint64_t left = size_ - offset - 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && left >= 16) {
      const std::uint16_t formatTag = littleEndian16(chunk + 8);
      const std::uint32_t rate = littleEndian32(chunk + 12);
      const std::uint16_t blockAlign = littleEndian16(chunk + 20);
      // PCM, or the extensible form that wraps it.
      if (formatTag != 1 && formatTag != 0xFFFE) return std::nullopt;
      bytesPerSecond = static_cast<std::uint64_t>(rate) * blockAlign;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (bytesPerSecond == 0) return std::nullopt;
      // A writer that streams leaves 0 or all ones as the size until it finishes.
      const bool unfinished = declared == 0 || declared == 0xFFFFFFFFu;
      const std::uint64_t present = unfinished || declared > left ? left : declared;
      return static_cast<double>(present) / static_cast<double>(bytesPerSecond);
    }
    offset += 8 + declared + (declared & 1);
  }
  return std::nullopt;
}
