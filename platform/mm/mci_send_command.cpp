// The multimedia control interface's entry point: checks a command's flags and parameter
// block, and hands it to the waveaudio device it names.
#include <string>

#include "mm/backend.h"
#include "mm/device_table.h"
#include "mm/mci_trace.h"
#include "os/mmsystem.h"
#include "os/native_path.h"
#include "os/trace.h"
#include "text/utf.h"

namespace platform::mm {

namespace {

constexpr DWORD_PTR kCommonFlags = MCI_NOTIFY | MCI_WAIT;
constexpr DWORD_PTR kWaveFormatFlags = MCI_WAVE_SET_FORMATTAG | MCI_WAVE_SET_CHANNELS | MCI_WAVE_SET_SAMPLESPERSEC |
                                       MCI_WAVE_SET_AVGBYTESPERSEC | MCI_WAVE_SET_BLOCKALIGN |
                                       MCI_WAVE_SET_BITSPERSAMPLE;

// True when nothing remains after removing the allowed and common flags. MCI_FROM | MCI_WAIT
// passes where MCI_FROM is allowed, while MCI_FROM alone fails where allowed is 0. Because
// MCI_WAIT gets through here, a command that cannot wait has to refuse it separately, as record()
// does.
bool onlyFlags(DWORD_PTR flags, DWORD_PTR allowed) { return (flags & ~(allowed | kCommonFlags)) == 0; }

// The size test comes first because text.size() - tail.size() would wrap for a text shorter than
// the tail.
bool endsWithNoCase(std::u16string_view text, std::u16string_view tail) {
  return text.size() >= tail.size() && equalsNoCase(text.substr(text.size() - tail.size()), tail);
}

MCIERROR open(DWORD_PTR flags, MCI_OPEN_PARMSW* parameters) {
  if (!onlyFlags(flags, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT | MCI_OPEN_SHAREABLE)) return MCIERR_UNRECOGNIZED_KEYWORD;
  if (!parameters) return MCIERR_NULL_PARAMETER_BLOCK;
  const std::u16string element =
      (flags & MCI_OPEN_ELEMENT) && parameters->lpstrElementName ? parameters->lpstrElementName : u"";
  if (flags & MCI_OPEN_TYPE) {
    if (!parameters->lpstrDeviceType || !equalsNoCase(parameters->lpstrDeviceType, u"waveaudio")) {
      return MCIERR_INVALID_DEVICE_NAME;
    }
  } else if (element.empty()) {
    return MCIERR_DEVICE_TYPE_REQUIRED;
  } else if (!endsWithNoCase(element, u".wav")) {
    // Without a type the device is chosen by the file's extension, and only WAV files have one.
    return MCIERR_EXTENSION_NOT_FOUND;
  }
  std::unique_ptr<WaveDevice> device;
  if (const MCIERROR error = WaveDevice::open(element.empty() ? std::string() : nativePath(element.c_str()), device))
    return error;
  parameters->wDeviceID = DeviceTable::instance().add(std::move(device));
  return 0;
}

MCIERROR close(MCIDEVICEID id, DWORD_PTR flags) {
  if (!onlyFlags(flags, 0)) return MCIERR_UNRECOGNIZED_KEYWORD;
  // Closing all devices succeeds even when none is open, unlike closing a single unknown id.
  if (id == MCI_ALL_DEVICE_ID) {
    DeviceTable::instance().closeAll();
    return 0;
  }
  return DeviceTable::instance().close(id) ? 0 : MCIERR_INVALID_DEVICE_ID;
}

MCIERROR play(WaveDevice& device, DWORD_PTR flags, const MCI_PLAY_PARMS* parameters) {
  if (!onlyFlags(flags, MCI_FROM | MCI_TO)) return MCIERR_UNRECOGNIZED_KEYWORD;
  if ((flags & (MCI_FROM | MCI_TO)) && !parameters) return MCIERR_NULL_PARAMETER_BLOCK;
  // Optionals keep a missing bound apart from zero: MCI_FROM with dwFrom 0 passes 0, while no
  // MCI_FROM passes an empty value. The block may be null only when neither flag is set.
  std::optional<std::int64_t> from;
  std::optional<std::int64_t> to;
  if (flags & MCI_FROM) from = parameters->dwFrom;
  if (flags & MCI_TO) to = parameters->dwTo;
  return device.play(from, to, (flags & MCI_WAIT) != 0);
}

MCIERROR record(WaveDevice& device, DWORD_PTR flags) {
  if (!onlyFlags(flags, MCI_FROM | MCI_TO)) return MCIERR_UNRECOGNIZED_KEYWORD;
  // Recording always goes on at the end of the waveform until it is stopped, so a range, or
  // waiting for the end, cannot be had.
  if (flags & (MCI_FROM | MCI_TO)) return MCIERR_UNSUPPORTED_FUNCTION;
  if (flags & MCI_WAIT) return MCIERR_FLAGS_NOT_COMPATIBLE;
  return device.record();
}

// Flag and time format errors are returned before any wave field is read, so a command that fails
// on those changes nothing in the device.
MCIERROR set(WaveDevice& device, DWORD_PTR flags, const MCI_WAVE_SET_PARMS* parameters) {
  if (!onlyFlags(flags, MCI_SET_TIME_FORMAT | kWaveFormatFlags)) return MCIERR_UNRECOGNIZED_KEYWORD;
  if ((flags & (MCI_SET_TIME_FORMAT | kWaveFormatFlags)) == 0) return MCIERR_MISSING_PARAMETER;
  if (!parameters) return MCIERR_NULL_PARAMETER_BLOCK;
  if ((flags & MCI_SET_TIME_FORMAT) && parameters->dwTimeFormat != MCI_FORMAT_MILLISECONDS) {
    return MCIERR_BAD_TIME_FORMAT;
  }
  if ((flags & kWaveFormatFlags) == 0) return 0;
  // Starts from the current format and overlays the flagged fields, then submits them in one call
  // so the device judges the combination. Fields without a flag keep their old values: setting
  // channels alone passes on the previous block alignment and byte rate.
  WaveFormat format = device.format();
  if (flags & MCI_WAVE_SET_FORMATTAG) format.formatTag = parameters->wFormatTag;
  if (flags & MCI_WAVE_SET_CHANNELS) format.channels = parameters->nChannels;
  if (flags & MCI_WAVE_SET_SAMPLESPERSEC) format.samplesPerSec = parameters->nSamplesPerSec;
  if (flags & MCI_WAVE_SET_AVGBYTESPERSEC) format.avgBytesPerSec = parameters->nAvgBytesPerSec;
  if (flags & MCI_WAVE_SET_BLOCKALIGN) format.blockAlign = parameters->nBlockAlign;
  if (flags & MCI_WAVE_SET_BITSPERSAMPLE) format.bitsPerSample = parameters->wBitsPerSample;
  return device.setFormat(format);
}

MCIERROR save(WaveDevice& device, DWORD_PTR flags, const MCI_SAVE_PARMSW* parameters) {
  if (!onlyFlags(flags, MCI_SAVE_FILE)) return MCIERR_UNRECOGNIZED_KEYWORD;
  // A null block, a null name and an empty name all give the same file name error here, not the
  // null block error used by other commands.
  if (!(flags & MCI_SAVE_FILE) || !parameters || !parameters->lpfilename || !parameters->lpfilename[0]) {
    return MCIERR_FILENAME_REQUIRED;
  }
  return device.save(nativePath(parameters->lpfilename));
}

DWORD_PTR modeValue(WaveDevice::Mode mode) {
  switch (mode) {
    case WaveDevice::Mode::Playing:
      return MCI_MODE_PLAY;
    case WaveDevice::Mode::Recording:
      return MCI_MODE_RECORD;
    case WaveDevice::Mode::Paused:
      return MCI_MODE_PAUSE;
    case WaveDevice::Mode::NotReady:
      return MCI_MODE_NOT_READY;
    case WaveDevice::Mode::Stopped:
      break;
  }
  return MCI_MODE_STOP;
}

MCIERROR status(WaveDevice& device, DWORD_PTR flags, MCI_STATUS_PARMS* parameters) {
  if (!onlyFlags(flags, MCI_STATUS_ITEM)) return MCIERR_UNRECOGNIZED_KEYWORD;
  if (!(flags & MCI_STATUS_ITEM)) return MCIERR_MISSING_PARAMETER;
  if (!parameters) return MCIERR_NULL_PARAMETER_BLOCK;
  switch (parameters->dwItem) {
    case MCI_STATUS_LENGTH:
      parameters->dwReturn = static_cast<DWORD_PTR>(device.lengthMs());
      return 0;
    case MCI_STATUS_POSITION:
      parameters->dwReturn = static_cast<DWORD_PTR>(device.positionMs());
      return 0;
    case MCI_STATUS_MODE:
      parameters->dwReturn = modeValue(device.mode());
      return 0;
    case MCI_STATUS_READY:
      parameters->dwReturn = device.mode() == WaveDevice::Mode::NotReady ? FALSE : TRUE;
      return 0;
    case MCI_STATUS_TIME_FORMAT:
      parameters->dwReturn = MCI_FORMAT_MILLISECONDS;
      return 0;
    default:
      return MCIERR_UNSUPPORTED_FUNCTION;
  }
}

MCIERROR dispatch(MCIDEVICEID id, UINT message, DWORD_PTR flags, DWORD_PTR parameters) {
  if (message == MCI_OPEN) return open(flags, reinterpret_cast<MCI_OPEN_PARMSW*>(parameters));
  if (message == MCI_CLOSE) return close(id, flags);
  WaveDevice* device = DeviceTable::instance().find(id);
  switch (message) {
    case MCI_PLAY:
    case MCI_RECORD:
    case MCI_PAUSE:
    case MCI_RESUME:
    case MCI_STOP:
    case MCI_SET:
    case MCI_SAVE:
    case MCI_STATUS:
      if (!device) return MCIERR_INVALID_DEVICE_ID;
      break;
    default:
      return MCIERR_UNRECOGNIZED_COMMAND;
  }
  switch (message) {
    case MCI_PLAY:
      return play(*device, flags, reinterpret_cast<const MCI_PLAY_PARMS*>(parameters));
    case MCI_RECORD:
      return record(*device, flags);
    case MCI_PAUSE:
      return onlyFlags(flags, 0) ? device->pause() : MCIERR_UNRECOGNIZED_KEYWORD;
    case MCI_RESUME:
      return onlyFlags(flags, 0) ? device->resume() : MCIERR_UNRECOGNIZED_KEYWORD;
    case MCI_STOP:
      return onlyFlags(flags, 0) ? device->stop() : MCIERR_UNRECOGNIZED_KEYWORD;
    case MCI_SET:
      return set(*device, flags, reinterpret_cast<const MCI_WAVE_SET_PARMS*>(parameters));
    case MCI_SAVE:
      return save(*device, flags, reinterpret_cast<const MCI_SAVE_PARMSW*>(parameters));
    default:
      return status(*device, flags, reinterpret_cast<MCI_STATUS_PARMS*>(parameters));
  }
}

}  // namespace

}  // namespace platform::mm

MCIERROR mciSendCommandW(MCIDEVICEID deviceId, UINT message, DWORD_PTR flags, DWORD_PTR parameters) {
  const MCIERROR result = platform::mm::dispatch(deviceId, message, flags, parameters);
  // The virtual speaker's file follows every command, so what it holds is always up to date.
  platform::mm::currentBackend().sync();
  if (platform::trace::on(platform::trace::Channel::mm))
    platform::mm::traceCommand(deviceId, message, flags, parameters, result);
  return result;
}
