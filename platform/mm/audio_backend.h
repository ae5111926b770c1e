// How the host chooses where waveaudio devices get their sound, and learns why sound is
// unavailable. Host code only; modules see the multimedia control interface alone.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

enum class AudioBackendKind {
  // The desktop's sound server (PulseAudio, or PipeWire through its PulseAudio service).
  System,
  // A microphone fed from a WAV file (silence when none) and a speaker that writes what is
  // played to a WAV file, both paced by platform::Clock.
  Virtual,
};

// Chooses the backend for devices opened from now on. micWav and speakerWav matter only to the
// virtual backend and may be empty. Each recording continues the microphone file where the
// previous one left off; past its end the microphone is silent. The speaker file is written
// from the first sound played on, silence included between sounds, as 16-bit PCM in the rate
// and channel count of that first sound. Returns why the configuration failed (an unreadable
// microphone file), or nothing.
std::optional<std::string> configureAudio(AudioBackendKind kind, std::string micWav = {}, std::string speakerWav = {});

// The handler is called once, on the user-interface thread, the first time after it was set
// that a device cannot be opened or started because there is no sound system; the text says
// why and how to get sound anyway.
void setAudioUnavailableHandler(std::function<void(const std::string& reason)> handler);

// The reason of the last failure to reach the sound system, if any.
std::optional<std::string> audioUnavailableReason();

// Closes every open device and finishes the speaker file. Call before the program ends.
void shutdownAudio();

}  // namespace platform
