// The multimedia control interface's checks: device ids, flags, parameter blocks, files that
// cannot be opened, and error texts.
#include <sndfile.h>
#include <sys/stat.h>

#include <fstream>

#include "text/utf.h"
#include "virtual_audio.h"

namespace mmtest {
namespace {

using InterfaceTest = VirtualAudioTest;

TEST_F(InterfaceTest, FilesThatAreNotPlayableWavFilesAreRefused) {
  std::ofstream(folder_.path("text.wav")) << "this is not a sound\n";
  std::ofstream(folder_.path("truncated.wav")) << "RIFF\x24\0\0\0WAVEfmt ";
  writeSound(folder_.path("aiff.wav"), sweep(8000, 1, 0.5), SF_FORMAT_AIFF | SF_FORMAT_PCM_16);
  writeSound(folder_.path("flac.wav"), sweep(8000, 1, 0.5), SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
  // 16-bit mono format fields at 8000 samples a second, then at 2,147,483,647.
  const std::string fmt8k("fmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x10\0", 24);
  const std::string fmtHuge("fmt \x10\0\0\0\x01\0\x01\0\xff\xff\xff\x7f\xfe\xff\xff\xff\x02\0\x10\0", 24);
  const std::string data = std::string("data\x40\x01\0\0", 8) + std::string(320, '\x11');
  const std::string hugeList("LIST\xf0\xff\xff\xffINFO", 12);
  std::ofstream(folder_.path("list.wav"), std::ios::binary)
      << std::string("RIFF\x80\x01\0\0WAVE", 12) << fmt8k << hugeList << data;
  ASSERT_EQ(::mkfifo(folder_.path("pipe.wav").c_str(), 0600), 0);
  std::ofstream(folder_.path("rate.wav"), std::ios::binary)
      << std::string("RIFF\x74\x01\0\0WAVE", 12) << fmtHuge << data;
  const struct {
    std::string path;
    MCIERROR error;
  } cases[] = {
      {folder_.path("missing.wav"), MCIERR_FILE_NOT_FOUND},
      {folder_.path("missing/folder.wav"), MCIERR_FILE_NOT_FOUND},
      {folder_.path("text.wav"), MCIERR_INVALID_FILE},
      {folder_.path("truncated.wav"), MCIERR_INVALID_FILE},
      {folder_.path("aiff.wav"), MCIERR_INVALID_FILE},
      {folder_.path("flac.wav"), MCIERR_INVALID_FILE},
      {folder_.path("list.wav"), MCIERR_INVALID_FILE},
      {folder_.path("rate.wav"), MCIERR_WAVE_OUTPUTSUNSUITABLE},
      {folder_.path(""), MCIERR_INVALID_FILE},  // a folder
      {folder_.path("pipe.wav"), MCIERR_INVALID_FILE},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.path);
    MCIDEVICEID id = 12345;
    EXPECT_MCI(test.error, openWave(test.path, id));
    EXPECT_EQ(id, 12345u);
  }
}

TEST_F(InterfaceTest, TheDeviceTypeIsWaveaudioOrTakenFromTheExtension) {
  const std::string wav = folder_.path("a.wav");
  writeSound(wav, sweep(8000, 1, 0.5), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  const std::u16string element = platform::fromUtf8(wav);
  const std::u16string other = platform::fromUtf8(folder_.path("a.mid"));
  const struct {
    const char* what;
    DWORD_PTR flags;
    const char16_t* type;
    const char16_t* element;
    MCIERROR error;
  } cases[] = {
      {"any case of the type", MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, u"WaveAudio", element.c_str(), 0},
      {"another type", MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, u"sequencer", element.c_str(), MCIERR_INVALID_DEVICE_NAME},
      {"type from .wav", MCI_OPEN_ELEMENT, nullptr, element.c_str(), 0},
      {"type from another extension", MCI_OPEN_ELEMENT, nullptr, other.c_str(), MCIERR_EXTENSION_NOT_FOUND},
      {"neither type nor element", MCI_WAIT, nullptr, nullptr, MCIERR_DEVICE_TYPE_REQUIRED},
      {"only a type: a new waveform", MCI_OPEN_TYPE, u"waveaudio", nullptr, 0},
      {"an alias", MCI_OPEN_TYPE | MCI_OPEN_ALIAS, u"waveaudio", nullptr, MCIERR_UNRECOGNIZED_KEYWORD},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    MCI_OPEN_PARMSW parameters{};
    parameters.lpstrDeviceType = test.type;
    parameters.lpstrElementName = test.element;
    EXPECT_MCI(test.error, mciSendCommandW(0, MCI_OPEN, test.flags, reinterpret_cast<DWORD_PTR>(&parameters)));
    if (test.error == 0) EXPECT_MCI(0, simple(parameters.wDeviceID, MCI_CLOSE));
  }
  EXPECT_MCI(MCIERR_NULL_PARAMETER_BLOCK, mciSendCommandW(0, MCI_OPEN, MCI_OPEN_TYPE, 0));
}

TEST_F(InterfaceTest, EveryCommandToAnIdThatNamesNoDeviceFails) {
  MCIDEVICEID closed = 0;
  ASSERT_MCI_OK(openWave("", closed));
  ASSERT_MCI_OK(simple(closed, MCI_CLOSE));
  MCIDEVICEID open = 0;
  ASSERT_MCI_OK(openWave("", open));
  EXPECT_NE(open, closed);  // ids are not given twice
  const UINT commands[] = {MCI_PLAY,  MCI_RECORD, MCI_PAUSE, MCI_RESUME, MCI_STOP,
                           MCI_CLOSE, MCI_STATUS, MCI_SET,   MCI_SAVE};
  for (const MCIDEVICEID id : {0u, closed, 9999u}) {
    for (const UINT command : commands) {
      SCOPED_TRACE(testing::Message() << "device " << id << ", command " << std::hex << command);
      MCI_WAVE_SET_PARMS block{};  // large enough for every command's parameters
      EXPECT_MCI(MCIERR_INVALID_DEVICE_ID, mciSendCommandW(id, command, 0, reinterpret_cast<DWORD_PTR>(&block)));
    }
  }
  EXPECT_EQ(statusOf(open, MCI_STATUS_MODE), static_cast<DWORD_PTR>(MCI_MODE_STOP));
  ASSERT_MCI_OK(simple(MCI_ALL_DEVICE_ID, MCI_CLOSE));
  DWORD_PTR mode = 0;
  EXPECT_MCI(MCIERR_INVALID_DEVICE_ID, status(open, MCI_STATUS_MODE, mode));
}

TEST_F(InterfaceTest, FlagsAndParameterBlocksAreChecked) {
  MCIDEVICEID id = 0;
  ASSERT_MCI_OK(openWave("", id));
  // One block serves for the different commands below, since these calls are expected to fail on
  // the command, its flags or the item asked for.
  MCI_STATUS_PARMS block{};
  const auto parameters = reinterpret_cast<DWORD_PTR>(&block);
  EXPECT_MCI(MCIERR_UNRECOGNIZED_COMMAND, mciSendCommandW(id, 0x0999, 0, parameters));
  EXPECT_MCI(MCIERR_UNRECOGNIZED_KEYWORD, mciSendCommandW(id, MCI_STOP, 0x8000, parameters));
  // Flags are checked for each command: MCI_STATUS_ITEM is known to MCI_STATUS but not to
  // MCI_PLAY.
  EXPECT_MCI(MCIERR_UNRECOGNIZED_KEYWORD, mciSendCommandW(id, MCI_PLAY, MCI_STATUS_ITEM, parameters));
  EXPECT_MCI(MCIERR_MISSING_PARAMETER, mciSendCommandW(id, MCI_STATUS, MCI_WAIT, parameters));
  EXPECT_MCI(MCIERR_NULL_PARAMETER_BLOCK, mciSendCommandW(id, MCI_STATUS, MCI_STATUS_ITEM, 0));
  // MCI_FROM makes the block necessary, as the position is read from it; further down the same
  // command without MCI_FROM succeeds with no block.
  EXPECT_MCI(MCIERR_NULL_PARAMETER_BLOCK, mciSendCommandW(id, MCI_PLAY, MCI_FROM, 0));
  block.dwItem = 0x4001;
  EXPECT_MCI(MCIERR_UNSUPPORTED_FUNCTION, mciSendCommandW(id, MCI_STATUS, MCI_STATUS_ITEM, parameters));
  // Recording into the new waveform has no end of its own to wait for, so MCI_WAIT is refused as a
  // conflict, while MCI_FROM is refused as unsupported.
  EXPECT_MCI(MCIERR_FLAGS_NOT_COMPATIBLE, mciSendCommandW(id, MCI_RECORD, MCI_WAIT, parameters));
  EXPECT_MCI(MCIERR_UNSUPPORTED_FUNCTION, mciSendCommandW(id, MCI_RECORD, MCI_FROM, parameters));
  // Commands that need no block take none.
  EXPECT_MCI(0, mciSendCommandW(id, MCI_STOP, MCI_WAIT, 0));
  EXPECT_MCI(0, mciSendCommandW(id, MCI_PLAY, MCI_NOTIFY, 0));

  MCI_SET_PARMS set{};
  set.dwTimeFormat = MCI_FORMAT_MILLISECONDS;
  EXPECT_MCI(0, mciSendCommandW(id, MCI_SET, MCI_SET_TIME_FORMAT, reinterpret_cast<DWORD_PTR>(&set)));
  // A refused format must not replace the one in use, which is why the status below still reports
  // milliseconds.
  set.dwTimeFormat = 9;
  EXPECT_MCI(MCIERR_BAD_TIME_FORMAT,
             mciSendCommandW(id, MCI_SET, MCI_SET_TIME_FORMAT, reinterpret_cast<DWORD_PTR>(&set)));
  EXPECT_EQ(statusOf(id, MCI_STATUS_TIME_FORMAT), static_cast<DWORD_PTR>(MCI_FORMAT_MILLISECONDS));
  EXPECT_EQ(statusOf(id, MCI_STATUS_READY), static_cast<DWORD_PTR>(TRUE));
}

TEST_F(InterfaceTest, ErrorCodesHaveTexts) {
  WCHAR text[128];
  EXPECT_TRUE(mciGetErrorStringW(MCIERR_FILE_NOT_FOUND, text, 128));
  EXPECT_EQ(std::u16string(text), u"The file was not found.");
  // A buffer of 5 holds four characters and the terminating null, so the text is cut to "The " and
  // the call still succeeds.
  EXPECT_TRUE(mciGetErrorStringW(MCIERR_FILE_NOT_FOUND, text, 5));
  EXPECT_EQ(std::u16string(text), u"The ");
  // An unknown code returns false and also empties the buffer, so the text from the call before
  // does not linger.
  EXPECT_FALSE(mciGetErrorStringW(77777, text, 128));
  EXPECT_EQ(std::u16string(text), u"");
  EXPECT_EQ(platform::mm::mciErrorName(MCIERR_INVALID_FILE), "MCIERR_INVALID_FILE");
}

TEST_F(InterfaceTest, VirtualAudioFilesAreCheckedWhenChosen) {
  const auto missingMic = platform::configureAudio(platform::AudioBackendKind::Virtual, folder_.path("none.wav"), "");
  ASSERT_TRUE(missingMic.has_value());
  EXPECT_NE(missingMic->find("none.wav"), std::string::npos) << *missingMic;
  const auto badSpeaker =
      platform::configureAudio(platform::AudioBackendKind::Virtual, "", folder_.path("missing/speaker.wav"));
  ASSERT_TRUE(badSpeaker.has_value());
  EXPECT_NE(badSpeaker->find("speaker.wav"), std::string::npos) << *badSpeaker;
}

}  // namespace
}  // namespace mmtest
