// The multimedia control interface as the tests call it, with results that print their
// error names.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "mm/mci_errors.h"
#include "os/mmsystem.h"

#define EXPECT_MCI(expected, call)                                                \
  do {                                                                            \
    const MCIERROR got_ = (call);                                                 \
    EXPECT_EQ(got_, static_cast<MCIERROR>(expected))                              \
        << #call << " gave " << platform::mm::mciErrorName(got_) << ", expected " \
        << platform::mm::mciErrorName(static_cast<MCIERROR>(expected));           \
  } while (0)

#define ASSERT_MCI_OK(call)                                                       \
  do {                                                                            \
    const MCIERROR got_ = (call);                                                 \
    ASSERT_EQ(got_, 0u) << #call << " gave " << platform::mm::mciErrorName(got_); \
  } while (0)

namespace mmtest {

// Opens a WAV file ("" for a new waveform) with a device type, as the plug-in does.
MCIERROR openWave(const std::string& element, MCIDEVICEID& id);
MCIERROR play(MCIDEVICEID id, DWORD_PTR flags = MCI_NOTIFY);
MCIERROR playRange(MCIDEVICEID id, DWORD_PTR flags, DWORD from, DWORD to);
// A command whose block carries only the callback: pause, resume, stop, close.
MCIERROR simple(MCIDEVICEID id, UINT command, DWORD_PTR flags = MCI_WAIT);
MCIERROR record(MCIDEVICEID id);
MCIERROR save(MCIDEVICEID id, const std::string& path);
// 16-bit mono PCM at 8000 samples per second, the format voice notes are recorded in.
MCIERROR setVoiceFormat(MCIDEVICEID id);
// 16-bit mono at rate, for captures finer than the voice format.
MCIERROR setMonoFormat(MCIDEVICEID id, DWORD rate);
MCIERROR status(MCIDEVICEID id, DWORD item, DWORD_PTR& value);
// The item's value; fails the test when the status command does.
DWORD_PTR statusOf(MCIDEVICEID id, DWORD item);

}  // namespace mmtest
