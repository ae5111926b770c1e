// Unloading the module while player panels are open: none may outlive it.
#include <filesystem>

#include "audio/wave_audio.h"
#include "db/host_classes.h"
#include "dialog_test_support.h"
#include "shell/lifecycle.h"
#include "shell/settings_store.h"
#include "ui/play_panel.h"
#include "ui/play_panel_state.h"

namespace dialogtest {
namespace {

using Unload = DialogTest;

TEST_F(Unload, ClosesEveryOpenPanelAndForgetsTheNewest) {
  hostcad::db::registerHostClasses();
  ::testing::internal::CaptureStdout();
  initApplication(nullptr);
  ::testing::internal::GetCapturedStdout();

  const std::string playing = writeSweep("playing.wav", 5.0);
  const std::string idle = writeSweep("idle.wav", 5.0);
  CPlay* first = openPanel(playing);
  HWND a = first->m_hWnd;
  CPlay* second = openPanel(idle, false);
  HWND b = second->m_hWnd;
  const RECT place = windowRect(b);
  MoveWindow(b, 500, 300, place.right - place.left, place.bottom - place.top, TRUE);
  playPanel = second;
  wait(1);
  const MCIDEVICEID device = playerDeviceId;
  ASSERT_TRUE(deviceOpen(device));

  unloadApplication();
  EXPECT_FALSE(IsWindow(a));
  EXPECT_FALSE(IsWindow(b));
  EXPECT_EQ(playPanel, nullptr);
  EXPECT_FALSE(deviceOpen(device)) << "playback is stopped and its device closed";
  EXPECT_FALSE(std::filesystem::exists(playing));
  EXPECT_FALSE(std::filesystem::exists(idle));
  // Each was closed as its close box closes it; the last one closed left its place.
  EXPECT_EQ(storedNumber(voicePlayKeyPath, windowLeftValue), 500);
  EXPECT_EQ(storedNumber(voicePlayKeyPath, windowTopValue), 300);
  // Nothing is left to close again.
  closeOpenPlayPanels();
}

TEST_F(Unload, WithNoPanelEverOpenedOnlyClearsThePointer) {
  hostcad::db::registerHostClasses();
  ::testing::internal::CaptureStdout();
  initApplication(nullptr);
  ::testing::internal::GetCapturedStdout();
  unloadApplication();
  EXPECT_EQ(playPanel, nullptr);
  EXPECT_FALSE(hasStoredValue(voicePlayKeyPath, windowLeftValue));
}

}  // namespace
}  // namespace dialogtest
