#include "mm/waveform.h"

#include <fcntl.h>
#include <sndfile.h>
#include <unistd.h>

#include <cerrno>

#include "mm/wave_chunks.h"
#include "mm/wave_stream.h"

namespace platform::mm {

namespace {

// libsndfile's format tag for a PCM sample width.
int pcmFileFormat(int bitsPerSample) {
  switch (bitsPerSample) {
    case 8:
      return SF_FORMAT_WAV | SF_FORMAT_PCM_U8;
    case 24:
      return SF_FORMAT_WAV | SF_FORMAT_PCM_24;
    case 32:
      return SF_FORMAT_WAV | SF_FORMAT_PCM_32;
    default:
      return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  }
}

// The PCM fields that describe a file as it is stored; compressed encodings are described by
// the 16-bit PCM they decode to.
WaveFormat formatOfFile(const SF_INFO& info) {
  int bits = 16;
  switch (info.format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_PCM_S8:
      bits = 8;
      break;
    case SF_FORMAT_PCM_24:
      bits = 24;
      break;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT:
      bits = 32;
      break;
    default:
      break;
  }
  WaveFormat format;
  format.channels = static_cast<WORD>(info.channels);
  format.samplesPerSec = static_cast<DWORD>(info.samplerate);
  format.bitsPerSample = static_cast<WORD>(bits);
  format.blockAlign = static_cast<WORD>(info.channels * bits / 8);
  format.avgBytesPerSec = format.samplesPerSec * format.blockAlign;
  return format;
}

// Lets the early returns of load and save close the file by themselves.
struct SndfileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndfilePtr = std::unique_ptr<SNDFILE, SndfileCloser>;

// libsndfile is told to leave the descriptor open, so that it is closed exactly once, here.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

Waveform::Waveform() : fileFormat_(pcmFileFormat(format_.bitsPerSample)), samples_(std::make_shared<SampleBlock>()) {}

MCIERROR Waveform::load(const std::string& path, Waveform& out) {
  // Non-blocking, so that a path naming a pipe is refused below instead of waiting for a writer.
  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return MCIERR_FILE_NOT_FOUND;
    return errno == EISDIR ? MCIERR_INVALID_FILE : MCIERR_FILE_READ;
  }
  // libsndfile sees only the format and the samples of a file whose chunks the walk found
  // sound, read from the very file walked.
  WaveLayout layout;
  if (const MCIERROR error = checkWaveFile(fd.get(), layout)) return error;
  WaveStream stream;
  if (!stream.open(fd.get(), layout)) return MCIERR_FILE_READ;

  SF_INFO info{};
  SndfilePtr file(sf_open_virtual(&WaveStream::callbacks(), SFM_READ, &info, &stream));
  if (!file) return MCIERR_INVALID_FILE;
  const int container = info.format & SF_FORMAT_TYPEMASK;
  if (container != SF_FORMAT_WAV && container != SF_FORMAT_WAVEX) return MCIERR_INVALID_FILE;
  if (info.channels < 1 || info.samplerate < 1 || info.frames < 0) return MCIERR_INVALID_FILE;

  auto samples = std::make_shared<SampleBlock>();
  // The frame count comes from the header; read what the file really holds, block by block.
  SampleBlock block(static_cast<std::size_t>(4096) * static_cast<std::size_t>(info.channels));
  for (;;) {
    const sf_count_t got = sf_readf_float(file.get(), block.data(), 4096);
    if (got <= 0) break;
    samples->insert(samples->end(), block.begin(), block.begin() + got * info.channels);
  }
  if (sf_error(file.get()) != SF_ERR_NO_ERROR) return MCIERR_FILE_READ;

  out.format_ = formatOfFile(info);
  out.fileFormat_ = sf_format_check(&info) ? info.format : pcmFileFormat(16);
  out.samples_ = std::move(samples);
  return 0;
}

MCIERROR Waveform::save(const std::string& path) const {
  SF_INFO info{};
  info.samplerate = static_cast<int>(format_.samplesPerSec);
  info.channels = format_.channels;
  info.format = fileFormat_;
  if (!sf_format_check(&info)) info.format = pcmFileFormat(16);
  // Saved into a shared temporary folder as a rule: never through a link planted under the name,
  // and readable by the user alone, since it is a recording of their voice.
  const FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (fd.get() < 0) return MCIERR_FILE_NOT_SAVED;
  SndfilePtr file(sf_open_fd(fd.get(), SFM_WRITE, &info, SF_FALSE));
  if (!file) return MCIERR_FILE_NOT_SAVED;
  // Samples beyond full scale are clipped rather than wrapped round.
  sf_command(file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
  const sf_count_t count = frames();
  if (sf_writef_float(file.get(), samples_->data(), count) != count) return MCIERR_FILE_NOT_SAVED;
  if (sf_close(file.release()) != 0) return MCIERR_FILE_NOT_SAVED;
  return 0;
}

MCIERROR Waveform::setFormat(const WaveFormat& format) {
  if (!samples_->empty()) return MCIERR_NONAPPLICABLE_FUNCTION;
  const bool widthKnown = format.bitsPerSample == 8 || format.bitsPerSample == 16 || format.bitsPerSample == 24 ||
                          format.bitsPerSample == 32;
  if (format.formatTag != WAVE_FORMAT_PCM || !widthKnown || format.channels < 1 || format.channels > 8 ||
      format.samplesPerSec < 1000 || format.samplesPerSec > 192000 ||
      format.blockAlign != format.channels * format.bitsPerSample / 8 ||
      format.avgBytesPerSec != format.samplesPerSec * format.blockAlign) {
    return MCIERR_OUTOFRANGE;
  }
  format_ = format;
  fileFormat_ = pcmFileFormat(format.bitsPerSample);
  return 0;
}

StreamFormat Waveform::streamFormat() const {
  return {static_cast<int>(format_.samplesPerSec), static_cast<int>(format_.channels)};
}

std::int64_t Waveform::frames() const { return static_cast<std::int64_t>(samples_->size()) / format_.channels; }

std::int64_t Waveform::msFromFrames(std::int64_t frames) const {
  // Multiplies before dividing to keep the fraction until the end. Truncation both ways can lose a
  // millisecond: at 11025, 500 ms is frame 5512, which reads back as 499 ms.
  return frames * 1000 / static_cast<std::int64_t>(format_.samplesPerSec);
}

std::int64_t Waveform::framesFromMs(std::int64_t ms) const {
  return ms * static_cast<std::int64_t>(format_.samplesPerSec) / 1000;
}

void Waveform::append(const SampleBlock& frames) {
  // A stream that played this waveform may still hold the old block; never write under it.
  if (samples_.use_count() > 1) samples_ = std::make_shared<SampleBlock>(*samples_);
  samples_->insert(samples_->end(), frames.begin(), frames.end());
}

}  // namespace platform::mm
