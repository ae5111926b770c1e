#include "mm/mci_errors.h"

#include <algorithm>
#include <iterator>

#include "text/utf.h"

namespace platform::mm {

namespace {

struct ErrorEntry {
  MCIERROR code;
  const char* name;
  const char16_t* text;
};

// Stringizing keeps the constant's spelling as its name, and pasting u in front makes the text a
// UTF-16 literal. The text argument must therefore be a plain string literal, not a variable or a
// macro.
#define MCI_ERROR_ENTRY(code, text) \
  { code, #code, u##text }

constexpr ErrorEntry kErrors[] = {
    MCI_ERROR_ENTRY(MCIERR_INVALID_DEVICE_ID, "No open device has this device id."),
    MCI_ERROR_ENTRY(MCIERR_UNRECOGNIZED_KEYWORD, "The command was given a flag it does not know."),
    MCI_ERROR_ENTRY(MCIERR_UNRECOGNIZED_COMMAND, "The device does not know this command."),
    MCI_ERROR_ENTRY(MCIERR_HARDWARE, "The sound system stopped working while the device was in use."),
    MCI_ERROR_ENTRY(MCIERR_INVALID_DEVICE_NAME, "There is no device of this type; the device type is waveaudio."),
    MCI_ERROR_ENTRY(MCIERR_MISSING_PARAMETER, "The command lacks a parameter it needs."),
    MCI_ERROR_ENTRY(MCIERR_UNSUPPORTED_FUNCTION, "The device cannot carry out this command."),
    MCI_ERROR_ENTRY(MCIERR_FILE_NOT_FOUND, "The file was not found."),
    MCI_ERROR_ENTRY(MCIERR_DEVICE_NOT_READY, "The sound system cannot be reached."),
    MCI_ERROR_ENTRY(MCIERR_DRIVER, "The sound system reported an error."),
    MCI_ERROR_ENTRY(MCIERR_EXTENSION_NOT_FOUND, "No device type belongs to the file's extension."),
    MCI_ERROR_ENTRY(MCIERR_OUTOFRANGE, "A value given to the command is out of range."),
    MCI_ERROR_ENTRY(MCIERR_FLAGS_NOT_COMPATIBLE, "The flags given to the command cannot be used together."),
    MCI_ERROR_ENTRY(MCIERR_FILE_NOT_SAVED, "The file could not be saved."),
    MCI_ERROR_ENTRY(MCIERR_DEVICE_TYPE_REQUIRED, "The device type must be given."),
    MCI_ERROR_ENTRY(MCIERR_BAD_TIME_FORMAT, "The device does not use this time format."),
    MCI_ERROR_ENTRY(MCIERR_INVALID_FILE, "The file is not a WAV file this device can play."),
    MCI_ERROR_ENTRY(MCIERR_NULL_PARAMETER_BLOCK, "The command needs a parameter block."),
    MCI_ERROR_ENTRY(MCIERR_NONAPPLICABLE_FUNCTION, "The command cannot be carried out in the device's present state."),
    MCI_ERROR_ENTRY(MCIERR_FILENAME_REQUIRED, "A file name must be given."),
    MCI_ERROR_ENTRY(MCIERR_WAVE_OUTPUTSUNSUITABLE, "The sound output cannot play this format."),
    MCI_ERROR_ENTRY(MCIERR_WAVE_INPUTSUNSUITABLE, "The sound input cannot record in this format."),
    MCI_ERROR_ENTRY(MCIERR_FILE_READ, "The file could not be read."),
};

#undef MCI_ERROR_ENTRY

// The pointer returned refers to the static table, so it stays valid and is not freed by callers.
const ErrorEntry* findError(MCIERROR error) {
  const auto found = std::find_if(std::begin(kErrors), std::end(kErrors),
                                  [error](const ErrorEntry& entry) { return entry.code == error; });
  return found == std::end(kErrors) ? nullptr : found;
}

}  // namespace

std::string mciErrorName(MCIERROR error) {
  if (const ErrorEntry* entry = findError(error)) return entry->name;
  return std::to_string(error);
}

}  // namespace platform::mm

BOOL mciGetErrorStringW(MCIERROR error, LPWSTR buffer, UINT length) {
  // A zero length has no room even for the terminator, and would wrap around in length - 1 below.
  if (!buffer || length == 0) return FALSE;
  const platform::mm::ErrorEntry* entry = platform::mm::findError(error);
  const std::u16string_view text = entry ? entry->text : u"";
  // Length counts UTF-16 units including the terminator. With length 9, "The file was not found."
  // is cut to the 8 units "The file" plus the null, and the call still returns TRUE.
  const std::size_t count = std::min<std::size_t>(text.size(), length - 1);
  std::copy_n(text.begin(), count, buffer);
  buffer[count] = u'\0';
  return entry ? TRUE : FALSE;
}
