// Reads arbitrary bytes as a WAV file the way a waveaudio device opens one: the chunk walk,
// then, for what it lets through, libsndfile's decoding of the stream the walk's layout makes
// of the same bytes in a real file.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "mm/wave_chunks.h"
#include "mm/waveform.h"

namespace {

// One anonymous in-memory file for every input, rewritten each time.
int inputFile() {
  static const int fd = ::memfd_create("wav_fuzzer", MFD_CLOEXEC);
  if (fd < 0) std::abort();
  return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const unsigned char> bytes(data, size);
  platform::mm::WaveLayout layout;
  const MCIERROR walked = platform::mm::checkWaveBytes(bytes, layout);

  const int fd = inputFile();
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
  // The file walk must agree with the walk over memory.
  platform::mm::WaveLayout fileLayout;
  if (platform::mm::checkWaveFile(fd, fileLayout) != walked) std::abort();
  if (walked != 0) return 0;

  platform::mm::Waveform waveform;
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  if (platform::mm::Waveform::load(path, waveform) == 0) {
    // What loads has a format the device can hand to an output.
    const platform::mm::WaveFormat& format = waveform.format();
    if (format.channels == 0 || format.channels > platform::mm::kMaxPlayableChannels || format.samplesPerSec == 0 ||
        format.samplesPerSec > platform::mm::kMaxPlayableRate) {
      std::abort();
    }
  }
  return 0;
}
