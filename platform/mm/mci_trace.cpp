#include "mm/mci_trace.h"

#include <cstdio>
#include <string>

#include "mm/mci_errors.h"
#include "os/trace.h"

namespace platform::mm {
namespace {

std::string messageName(UINT message) {
  switch (message) {
    case MCI_OPEN:
      return "MCI_OPEN";
    case MCI_CLOSE:
      return "MCI_CLOSE";
    case MCI_PLAY:
      return "MCI_PLAY";
    case MCI_STOP:
      return "MCI_STOP";
    case MCI_PAUSE:
      return "MCI_PAUSE";
    case MCI_SET:
      return "MCI_SET";
    case MCI_RECORD:
      return "MCI_RECORD";
    case MCI_SAVE:
      return "MCI_SAVE";
    case MCI_STATUS:
      return "MCI_STATUS";
    case MCI_RESUME:
      return "MCI_RESUME";
    default:
      return "message " + std::to_string(message);
  }
}

std::string hex(DWORD_PTR value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

void traceCommand(MCIDEVICEID deviceId, UINT message, DWORD_PTR flags, DWORD_PTR parameters, MCIERROR result) {
  trace::writeLine(trace::Channel::mm, "mciSendCommandW(" + std::to_string(deviceId) + ", " + messageName(message) +
                                           ", flags " + hex(flags) + ", " + hex(parameters) +
                                           ") = " + (result == 0 ? std::string("0") : mciErrorName(result)));
}

}  // namespace platform::mm
