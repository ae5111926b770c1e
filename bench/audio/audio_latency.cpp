// How quickly sound starts on the system backend: from the play request to the first samples
// played at the sink (the server's stream time moving, and, as a cross-check, the sound showing
// in a recording of the sink's monitor), and from the record request to the first samples in
// the waveform.
// Runs against the private test server of scripts/pulse-test-server (or, with --here, the
// server that PULSE_SERVER or the desktop session names).
//
//   audio_latency [--here] [--runs N]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "mm/audio_backend.h"
#include "mm/mci_errors.h"
#include "os/mmsystem.h"
#include "ui/clock.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

MCIERROR openWave(const char16_t* element, MCIDEVICEID& id) {
  MCI_OPEN_PARMSW open{};
  open.lpstrDeviceType = u"waveaudio";
  open.lpstrElementName = element;
  const MCIERROR error =
      mciSendCommandW(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&open));
  id = open.wDeviceID;
  return error;
}

DWORD_PTR status(MCIDEVICEID id, DWORD item) {
  MCI_STATUS_PARMS parameters{};
  parameters.dwItem = item;
  mciSendCommandW(id, MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&parameters));
  return parameters.dwReturn;
}

void command(MCIDEVICEID id, UINT message, DWORD_PTR flags) {
  MCI_GENERIC_PARMS parameters{};
  mciSendCommandW(id, message, flags, reinterpret_cast<DWORD_PTR>(&parameters));
}

// Polls status item until it is above zero; the time since start, or -1 after a second.
double untilAboveZero(MCIDEVICEID id, DWORD item, Clock::time_point start) {
  while (msSince(start) < 1000) {
    if (status(id, item) > 0) return msSince(start);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return -1;
}

// A WAV file of one second of a 440 Hz tone, written by hand so the program needs nothing else.
std::string writeTone(const std::string& folder) {
  const std::string path = folder + "/tone.wav";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return {};
  const int rate = 8000;
  const std::uint32_t dataBytes = rate * 2;
  auto put32 = [file](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) std::fputc(static_cast<int>((v >> (8 * i)) & 0xff), file);
  };
  auto put16 = [file](std::uint16_t v) {
    std::fputc(v & 0xff, file);
    std::fputc(v >> 8, file);
  };
  std::fputs("RIFF", file);
  put32(36 + dataBytes);
  std::fputs("WAVEfmt ", file);
  put32(16);
  put16(1);
  put16(1);
  put32(rate);
  put32(rate * 2);
  put16(2);
  put16(16);
  std::fputs("data", file);
  put32(dataBytes);
  for (int i = 0; i < rate; ++i)
    put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / rate))));
  std::fclose(file);
  return path;
}

void setVoiceFormat(MCIDEVICEID id) {
  MCI_WAVE_SET_PARMS parameters{};
  parameters.wFormatTag = WAVE_FORMAT_PCM;
  parameters.nChannels = 1;
  parameters.nSamplesPerSec = 8000;
  parameters.nAvgBytesPerSec = 16000;
  parameters.nBlockAlign = 2;
  parameters.wBitsPerSample = 16;
  const DWORD_PTR flags = MCI_WAVE_SET_FORMATTAG | MCI_WAVE_SET_CHANNELS | MCI_WAVE_SET_SAMPLESPERSEC |
                          MCI_WAVE_SET_AVGBYTESPERSEC | MCI_WAVE_SET_BLOCKALIGN | MCI_WAVE_SET_BITSPERSAMPLE;
  mciSendCommandW(id, MCI_SET, flags, reinterpret_cast<DWORD_PTR>(&parameters));
}

// The 16-bit samples of a mono WAV file saved by the device.
std::vector<std::int16_t> readSamples(const std::string& path) {
  std::vector<std::int16_t> samples;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return samples;
  char id[4];
  std::uint32_t size = 0;
  std::fseek(file, 12, SEEK_SET);
  while (std::fread(id, 1, 4, file) == 4 && std::fread(&size, 4, 1, file) == 1) {
    if (std::memcmp(id, "data", 4) == 0) {
      samples.resize(size / 2);
      samples.resize(std::fread(samples.data(), 2, samples.size(), file));
      break;
    }
    std::fseek(file, size + (size & 1), SEEK_CUR);
  }
  std::fclose(file);
  return samples;
}

// Plays the tone while a second device records the sink's monitor; the time from the play
// request to the tone's first sample in the recording. The recording's newest sample at the
// request is a little old already, so this is an upper bound.
double untilHeardOnMonitor(const std::u16string& tone, const std::string& folder) {
  MCIDEVICEID player = 0;
  MCIDEVICEID monitor = 0;
  openWave(tone.c_str(), player);
  openWave(u"", monitor);
  setVoiceFormat(monitor);
  command(monitor, MCI_RECORD, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const auto recordedMs = static_cast<double>(status(monitor, MCI_STATUS_LENGTH));
  command(player, MCI_PLAY, MCI_NOTIFY);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  command(monitor, MCI_STOP, MCI_WAIT);
  const std::string path = folder + "/monitor.wav";
  const std::u16string widePath(path.begin(), path.end());
  MCI_SAVE_PARMSW save{};
  save.lpfilename = widePath.c_str();
  mciSendCommandW(monitor, MCI_SAVE, MCI_SAVE_FILE | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&save));
  command(player, MCI_CLOSE, MCI_WAIT);
  command(monitor, MCI_CLOSE, MCI_WAIT);
  const std::vector<std::int16_t> samples = readSamples(path);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (std::abs(samples[i]) > 1000) return static_cast<double>(i) / 8.0 - recordedMs;
  }
  return -1;
}

void report(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  if (ms.empty() || ms.front() < 0) {
    std::printf("%-40s failed (no samples within a second)\n", what);
    return;
  }
  std::printf("%-40s median %6.1f ms   90%% %6.1f ms   max %6.1f ms   (%zu runs)\n", what, ms[ms.size() / 2],
              ms[ms.size() * 9 / 10], ms.back(), ms.size());
}

}  // namespace

int main(int argc, char** argv) {
  bool here = false;
  int runs = 20;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--here") == 0) here = true;
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
  }
  const std::string script = std::string(HOSTCAD_SOURCE_DIR) + "/scripts/pulse-test-server";
  std::string serverFolder;
  if (!here) {
    std::FILE* pipe = popen((script + " start").c_str(), "r");
    char line[512];
    while (pipe && std::fgets(line, sizeof line, pipe)) {
      std::string text(line);
      text.erase(text.find_last_not_of('\n') + 1);
      if (text.rfind("PULSE_SERVER=", 0) == 0) setenv("PULSE_SERVER", text.c_str() + 13, 1);
      if (text.rfind("HOSTCAD_PULSE_DIR=", 0) == 0) serverFolder = text.substr(18);
    }
    if (!pipe || pclose(pipe) != 0 || serverFolder.empty()) {
      std::fprintf(stderr, "audio_latency: the test server did not start\n");
      return 1;
    }
  }
  platform::Clock::instance().setVirtual(false);
  platform::configureAudio(platform::AudioBackendKind::System);

  const std::string tone = writeTone(serverFolder.empty() ? "/tmp" : serverFolder);
  const std::u16string element(tone.begin(), tone.end());
  std::vector<double> play;
  std::vector<double> record;
  std::vector<double> monitor;
  int status = 0;
  for (int run = 0; run < runs; ++run) {
    MCIDEVICEID player = 0;
    MCIDEVICEID recorder = 0;
    if (const MCIERROR error = openWave(element.c_str(), player)) {
      std::fprintf(stderr, "audio_latency: open failed: %s\n", platform::mm::mciErrorName(error).c_str());
      status = 1;
      break;
    }
    openWave(u"", recorder);
    auto start = Clock::now();
    command(player, MCI_PLAY, MCI_NOTIFY);
    play.push_back(untilAboveZero(player, MCI_STATUS_POSITION, start));
    command(player, MCI_CLOSE, MCI_WAIT);

    start = Clock::now();
    command(recorder, MCI_RECORD, 0);
    record.push_back(untilAboveZero(recorder, MCI_STATUS_LENGTH, start));
    command(recorder, MCI_CLOSE, MCI_WAIT);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    monitor.push_back(untilHeardOnMonitor(element, serverFolder.empty() ? "/tmp" : serverFolder));
  }
  report("play request to first samples at sink", play);
  report("play request to sound on the monitor", monitor);
  report("record request to first samples kept", record);
  platform::shutdownAudio();
  if (!serverFolder.empty()) std::system((script + " stop " + serverFolder).c_str());
  return status;
}
