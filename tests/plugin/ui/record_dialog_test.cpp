// The record dialog run modally, as the record-and-place command runs it, in virtual time on
// the virtual microphone (a sweep), driven by window lines.
#include <filesystem>

#include "audio/wave_audio.h"
#include "dialog_test_support.h"
#include "shell/settings_store.h"
#include "signal_match.h"
#include "text/utf.h"
#include "ui/record_wnd.h"

namespace dialogtest {
namespace {

// Runs the modal record dialog through scripted steps and checks what it leaves behind: its public
// results, the temporary WAV files, the recording device and the stored settings. A test hands its
// steps to run, which sets up the script before DoModal blocks; window lines and look callbacks
// then take turns inside the modal loop. Callbacks see the live controls, while checks after run
// see the finished dialog object. In the lines, 1003 is record, 1004 is stop, 1005 the name field
// and 1007 the remark field. Closing with ~close saves the recording, name and place, whereas
// Enter and Esc do not.
std::string utf8(const CString& text) { return platform::toUtf8(text.str()); }

class RecordDialog : public DialogTest {
 protected:
  // Runs the dialog on these steps and returns what DoModal gave.
  static INT_PTR run(CRecordWnd& dialog, std::vector<Step> steps) {
    Script script(std::move(steps));
    const INT_PTR result = dialog.DoModal();
    EXPECT_EQ(script.err.str(), "");
    return result;
  }
  static void storeName(const char16_t* name) {
    writeRegString(HKEY_CURRENT_USER, pelloxKeyPath, authorNameValue, name);
  }
  static std::string storedName() {
    return platform::toUtf8(readRegString(HKEY_CURRENT_USER, pelloxKeyPath, authorNameValue));
  }
};

// With no stored name or place the dialog opens empty at 0,0. Closing it then stores the place but
// no name, because an empty name is not written.
TEST_F(RecordDialog, FirstUseShowsAnEmptyNameAtTheTopLeftWithBothButtonsEnabled) {
  CRecordWnd dialog;
  const INT_PTR result = run(dialog, {look([&] {
                                        HWND h = dialog.m_hWnd;
                                        EXPECT_EQ(text(h, IDC_NAME_EDIT), "");
                                        const RECT r = windowRect(h);
                                        EXPECT_EQ(r.left, 0);
                                        EXPECT_EQ(r.top, 0);
                                        EXPECT_TRUE(enabled(h, IDC_RECORD_BUTTON));
                                        EXPECT_TRUE(enabled(h, IDC_STOP_BUTTON));
                                        EXPECT_EQ(text(h, IDC_SECONDS_LABEL), "");
                                        EXPECT_EQ(text(h, IDC_WEB_LABEL), "www.pellox.example");
                                        for (int button : {IDC_RECORD_BUTTON, IDC_STOP_BUTTON}) {
                                          // BM_GETIMAGE returns the handle of the button's icon,
                                          // or 0 when none has been set.
                                          EXPECT_NE(SendMessageW(GetDlgItem(h, button), BM_GETIMAGE, IMAGE_ICON, 0), 0)
                                              << "button " << button << " shows no icon";
                                        }
                                      }),
                                      {"~close"}});
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(dialog.nameText.IsEmpty());
  EXPECT_TRUE(dialog.remarkText.IsEmpty());
  EXPECT_TRUE(dialog.wavePath.IsEmpty());
  EXPECT_EQ(dialog.seconds, 0);
  EXPECT_FALSE(hasStoredValue(pelloxKeyPath, authorNameValue));
  EXPECT_TRUE(hasStoredValue(voiceRecKeyPath, windowTopValue));
  EXPECT_TRUE(hasStoredValue(voiceRecKeyPath, windowLeftValue));
  EXPECT_TRUE(temporaryAudioFiles().empty());
}

TEST_F(RecordDialog, ThreeSecondsRecordedAndStoppedGiveAVoiceFileAndTheirCount) {
  CRecordWnd dialog;
  std::string labelAfterStop;
  run(dialog,
      {{"~click 1003"},
       look([&] {
         EXPECT_FALSE(enabled(dialog.m_hWnd, IDC_RECORD_BUTTON));
         EXPECT_TRUE(enabled(dialog.m_hWnd, IDC_STOP_BUTTON));
         EXPECT_EQ(deviceMode(recorderDeviceId), static_cast<DWORD_PTR>(MCI_MODE_RECORD));
       }),
       {"~wait 1.2"},
       look([&] { EXPECT_EQ(text(dialog.m_hWnd, IDC_SECONDS_LABEL), "1"); }),
       {"~wait 1.8"},
       {"~click 1004"},
       look([&] {
         labelAfterStop = text(dialog.m_hWnd, IDC_SECONDS_LABEL);
         EXPECT_TRUE(enabled(dialog.m_hWnd, IDC_RECORD_BUTTON));
         EXPECT_FALSE(enabled(dialog.m_hWnd, IDC_STOP_BUTTON));
       }),
       {"~wait 2"},
       look([&] { EXPECT_EQ(text(dialog.m_hWnd, IDC_SECONDS_LABEL), labelAfterStop) << "counted after the stop"; }),
       {"~close"}});

  EXPECT_TRUE(dialog.seconds == 2 || dialog.seconds == 3) << dialog.seconds;
  EXPECT_EQ(labelAfterStop, std::to_string(dialog.seconds));
  EXPECT_FALSE(deviceOpen(recorderDeviceId));

  const std::filesystem::path wav = utf8(dialog.wavePath);
  EXPECT_EQ(wav.parent_path(), std::filesystem::path(tempFolder()));
  EXPECT_EQ(wav.filename().string().rfind("QZT", 0), 0u) << wav;
  ASSERT_TRUE(std::filesystem::exists(wav)) << wav;
  const mmtest::WaveHeader header = mmtest::readWaveHeader(wav.string());
  EXPECT_EQ(header.formatTag, 1);
  EXPECT_EQ(header.channels, 1);
  EXPECT_EQ(header.samplesPerSec, 8000u);
  EXPECT_EQ(header.avgBytesPerSec, 16000u);
  EXPECT_EQ(header.blockAlign, 2);
  EXPECT_EQ(header.bitsPerSample, 16);
  EXPECT_EQ(header.dataBytes, 3u * 16000u);
  // What was recorded is what the microphone heard from the start of its tape.
  const mmtest::Sound heard = mmtest::readSound(wav.string());
  const mmtest::Sound spoken = mmtest::readSound(mic_);
  EXPECT_GT(mmtest::correlation(heard.samples, 0, spoken.samples, 0, 23000), 0.99);
}

// No stop is pressed here. The close itself has to end the recording, save it, set wavePath and
// close the device, leaving a single temporary file.
TEST_F(RecordDialog, ClosingWhileRecordingStopsAndSavesTheRecording) {
  CRecordWnd dialog;
  run(dialog, {{"~click 1003"}, {"~wait 2"}, {"~close"}});
  EXPECT_EQ(dialog.seconds, 2);
  EXPECT_FALSE(deviceOpen(recorderDeviceId));
  ASSERT_FALSE(dialog.wavePath.IsEmpty());
  EXPECT_EQ(mmtest::readWaveHeader(utf8(dialog.wavePath)).dataBytes, 2u * 16000u);
  EXPECT_EQ(temporaryAudioFiles(), std::vector<std::string>{utf8(dialog.wavePath)});
}

// Spaces and tabs are cut at both ends, while a space inside a name is kept. A name of blanks
// comes back empty in nameText, but the setting keeps its earlier value.
TEST_F(RecordDialog, NamesAndRemarksAreTrimmedAndABlankNameKeepsTheStoredOne) {
  struct Case {
    const char* typedName;
    const char* typedRemark;
    const char* nameText;
    const char* remarkText;
    const char* storedAfter;
  } cases[] = {
      {"  张三  ", " 第一层 ", "张三", "第一层", "张三"},
      {"   ", "  ", "", "", "李四"},
      {"\t王 五 ", "门窗表", "王 五", "门窗表", "王 五"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typedName);
    // Stored anew for each case, because the case before may have replaced it.
    storeName(u"李四");
    CRecordWnd dialog;
    run(dialog, {look([&] {
                   EXPECT_EQ(text(dialog.m_hWnd, IDC_NAME_EDIT), "李四");
                   // The stored name is loaded into nameText as well as the field; the typed text
                   // then replaces the field's content instead of adding to it.
                   EXPECT_EQ(utf8(dialog.nameText), "李四");
                 }),
                 {std::string("~type 1005 ") + c.typedName},
                 {std::string("~type 1007 ") + c.typedRemark},
                 {"~close"}});
    EXPECT_EQ(utf8(dialog.nameText), c.nameText);
    EXPECT_EQ(utf8(dialog.remarkText), c.remarkText);
    EXPECT_EQ(storedName(), c.storedAfter);
  }
}

// Unlike the player panel, this dialog changes its buttons on a stop that has nothing to stop. No
// device is opened and no file is made.
TEST_F(RecordDialog, StopBeforeAnyRecordingOnlySetsTheButtons) {
  CRecordWnd dialog;
  run(dialog, {{"~click 1004"},
               look([&] {
                 EXPECT_TRUE(enabled(dialog.m_hWnd, IDC_RECORD_BUTTON));
                 EXPECT_FALSE(enabled(dialog.m_hWnd, IDC_STOP_BUTTON));
               }),
               {"~close"}});
  EXPECT_TRUE(dialog.wavePath.IsEmpty());
  EXPECT_EQ(recorderDeviceId, 0u);
  EXPECT_TRUE(temporaryAudioFiles().empty());
}

TEST_F(RecordDialog, RecordPressedTwiceOpensOneRecording) {
  CRecordWnd dialog;
  MCIDEVICEID first = 0;
  run(dialog, {{"~click 1003"},
               look([&] {
                 first = recorderDeviceId;
                 // The button is disabled by now; the command itself must still be refused.
                 SendMessageW(dialog.m_hWnd, WM_COMMAND, MAKELONG(IDC_RECORD_BUTTON, BN_CLICKED),
                              reinterpret_cast<LPARAM>(GetDlgItem(dialog.m_hWnd, IDC_RECORD_BUTTON)));
                 // An unchanged id that is still in record mode shows that the second command
                 // neither opened another device nor disturbed the first.
                 EXPECT_EQ(recorderDeviceId, first);
                 EXPECT_EQ(deviceMode(first), static_cast<DWORD_PTR>(MCI_MODE_RECORD));
               }),
               {"~click 1003"},
               {"~wait 1"},
               {"~click 1004"},
               {"~close"}});
  EXPECT_NE(first, 0u);
  // The id keeps its value after the device has closed, so a nonzero recorderDeviceId does not
  // mean that a recording is open.
  EXPECT_EQ(recorderDeviceId, first);
  EXPECT_EQ(temporaryAudioFiles().size(), 1u);
  // One second gives 16000 bytes, so the repeated presses did not restart the recording.
  EXPECT_EQ(mmtest::readWaveHeader(utf8(dialog.wavePath)).dataBytes, 16000u);
}

// Both keys skip the saving steps and differ only in the result. nameText keeps the name loaded at
// the start, the typed name and remark are dropped, and no file or place is stored. The counter
// still reads 2 after 2.2 s, and the device must be closed even so.
TEST_F(RecordDialog, EnterOrEscWhileRecordingEndAtOnceAndCloseTheDevice) {
  struct Case {
    const char* key;
    INT_PTR result;
  } cases[] = {{"~key esc", IDCANCEL}, {"~key enter", IDOK}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    storeName(u"李四");
    CRecordWnd dialog;
    const INT_PTR result =
        run(dialog, {{"~click 1003"}, {"~wait 2.2"}, {"~type 1007 备注"}, {"~type 1005 王五"}, {c.key}});
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(utf8(dialog.nameText), "李四");
    EXPECT_TRUE(dialog.remarkText.IsEmpty());
    EXPECT_TRUE(dialog.wavePath.IsEmpty());
    EXPECT_EQ(dialog.seconds, 2);
    EXPECT_FALSE(deviceOpen(recorderDeviceId));
    EXPECT_TRUE(temporaryAudioFiles().empty());
    EXPECT_EQ(storedName(), "李四");
    EXPECT_FALSE(hasStoredValue(voiceRecKeyPath, windowLeftValue));
  }
}

TEST_F(RecordDialog, ALaterRecordingReplacesTheFileAndDeletesTheEarlierOne) {
  CRecordWnd dialog;
  std::string first;
  run(dialog, {{"~click 1003"},
               {"~wait 1"},
               {"~click 1004"},
               look([&] {
                 first = utf8(dialog.wavePath);
                 EXPECT_EQ(mmtest::readWaveHeader(first).dataBytes, 16000u);
               }),
               {"~click 1003"},
               {"~wait 2"},
               {"~click 1004"},
               {"~close"}});
  ASSERT_FALSE(first.empty());
  EXPECT_NE(utf8(dialog.wavePath), first);
  EXPECT_EQ(mmtest::readWaveHeader(utf8(dialog.wavePath)).dataBytes, 2u * 16000u);
  EXPECT_EQ(temporaryAudioFiles(), std::vector<std::string>{utf8(dialog.wavePath)});
}

TEST_F(RecordDialog, TheLastRecordingGoesWithTheDialogObject) {
  std::string path;
  {
    CRecordWnd dialog;
    run(dialog, {{"~click 1003"}, {"~wait 1"}, {"~close"}});
    path = utf8(dialog.wavePath);
    ASSERT_TRUE(std::filesystem::exists(path)) << "the caller reads it before letting the dialog go";
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(temporaryAudioFiles().empty());
}

}  // namespace
}  // namespace dialogtest
