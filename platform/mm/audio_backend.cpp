#include "mm/audio_backend.h"

#include <cstdio>
#include <memory>

#include "mm/audio_unavailable.h"
#include "mm/backend.h"
#include "mm/device_table.h"
#include "mm/pulse_backend.h"
#include "mm/virtual_backend.h"

namespace platform {

namespace {

struct AudioState {
  std::unique_ptr<mm::Backend> backend = std::make_unique<mm::PulseBackend>();
  std::function<void(const std::string&)> unavailableHandler;
  std::optional<std::string> unavailableReason;
  bool unavailableReported = false;
};

AudioState& state() {
  static AudioState audio;
  return audio;
}

// Whether path can be written, checked by writing it (an empty file, replaced later).
bool canWrite(const std::string& path) {
  // Opening with "wb" empties an existing file, so a successful check already discards its old
  // contents.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  return std::fclose(file) == 0;
}

}  // namespace

namespace mm {

Backend& currentBackend() { return *state().backend; }

void reportAudioUnavailable(const std::string& why) {
  AudioState& audio = state();
  audio.unavailableReason = "sound is unavailable: " + why +
                            "; run hostcad with --audio virtual (--mic FILE, --speaker FILE) to record from and "
                            "play into WAV files";
  if (audio.unavailableReported) return;
  audio.unavailableReported = true;
  if (audio.unavailableHandler) audio.unavailableHandler(*audio.unavailableReason);
}

}  // namespace mm

std::optional<std::string> configureAudio(AudioBackendKind kind, std::string micWav, std::string speakerWav) {
  if (kind == AudioBackendKind::System) {
    state().backend = std::make_unique<mm::PulseBackend>();
    return std::nullopt;
  }
  auto mic = std::make_shared<mm::VirtualMic>();
  if (!micWav.empty()) {
    // Returning here or at the speaker check leaves the previous backend in place, since the swap
    // comes last.
    if (auto error = mic->load(micWav)) return error;
  }
  std::shared_ptr<mm::VirtualSpeaker> speaker;
  if (!speakerWav.empty()) {
    if (!canWrite(speakerWav)) return "cannot write the speaker file " + speakerWav;
    speaker = std::make_shared<mm::VirtualSpeaker>(speakerWav);
  }
  state().backend = std::make_unique<mm::VirtualBackend>(std::move(mic), std::move(speaker));
  return std::nullopt;
}

void setAudioUnavailableHandler(std::function<void(const std::string& reason)> handler) {
  state().unavailableHandler = std::move(handler);
  state().unavailableReported = false;
}

std::optional<std::string> audioUnavailableReason() { return state().unavailableReason; }

void shutdownAudio() {
  // Devices go first, so their streams are destroyed while the backend that made them still
  // exists.
  mm::DeviceTable::instance().closeAll();
  state().backend = std::make_unique<mm::PulseBackend>();
}

}  // namespace platform
