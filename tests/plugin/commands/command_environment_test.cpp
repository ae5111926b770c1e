#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "cad/ed_input.h"
#include "commands/icon_size.h"
#include "commands/system_variables.h"
#include "editor/system_variables.h"
#include "os/registry.h"
#include "scripted_input.h"
#include "shell/settings_store.h"

namespace {

using hostcad::editor::SysVarDefinition;

// Each test gets settings of its own.
class CommandEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    home =
        std::filesystem::path(::testing::TempDir()) /
        ("env-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(home); }

  static void setViewSize(double size) {
    hostcad::editor::defineSysVar(SysVarDefinition{u"VIEWSIZE", size, true, 0, 0, {}, {}});
  }
  // A failed ASSERT leaves just this helper; the calling test goes on.
  static void setShort(const char16_t* name, short value) { ASSERT_EQ(setIntSysVar(name, value), RTNORM); }

  std::filesystem::path home;
};

TEST_F(CommandEnvironment, TheGuardClearsThreeVariablesAndGivesThemBack) {
  setShort(u"OSMODE", 35);
  setShort(u"HIGHLIGHT", 1);
  setShort(u"CMDECHO", 1);
  saveAndClearSysVars();
  EXPECT_EQ(getIntSysVar(u"OSMODE"), 0);
  EXPECT_EQ(getIntSysVar(u"HIGHLIGHT"), 0);
  EXPECT_EQ(getIntSysVar(u"CMDECHO"), 0);
  // The old value is kept in the registry, from where restoreSysVars takes it back.
  EXPECT_EQ(readRegDword(HKEY_CURRENT_USER, pelloxKeyPath, u"OSmode"), 35);
  restoreSysVars();
  EXPECT_EQ(getIntSysVar(u"OSMODE"), 35);
  EXPECT_EQ(getIntSysVar(u"HIGHLIGHT"), 1);
  EXPECT_EQ(getIntSysVar(u"CMDECHO"), 1);
}

TEST_F(CommandEnvironment, SavedValuesDeletedMeanZeroAfterwards) {
  setShort(u"OSMODE", 7);
  saveAndClearSysVars();
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, pelloxKeyPath, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
  for (const char16_t* name : {u"OSmode", u"Highlight", u"cmdecho"}) RegDeleteValueW(key, name);
  RegCloseKey(key);
  // A 9 that survived the restore would show that a missing saved value leaves the variable alone.
  // It has to become 0.
  setShort(u"OSMODE", 9);
  restoreSysVars();
  EXPECT_EQ(getIntSysVar(u"OSMODE"), 0);
  EXPECT_EQ(getIntSysVar(u"HIGHLIGHT"), 0);
  EXPECT_EQ(getIntSysVar(u"CMDECHO"), 0);
}

TEST_F(CommandEnvironment, UnknownVariablesGiveTheDocumentedDefaults) {
  EXPECT_EQ(getIntSysVar(u"NOSUCHVARIABLE"), -999);
  double value = 12.5;
  // A failed read returns a non-zero code and leaves value as it was.
  EXPECT_EQ(getRealSysVar(u"NOSUCHVARIABLE", value), 3);
  EXPECT_EQ(value, 12.5);
  EXPECT_EQ(getRealSysVar(u"VIEWTWIST", value), 0);
  EXPECT_EQ(value, 0.0);
}

TEST_F(CommandEnvironment, DefaultIconSizesAreWholeHundredsOfATwentiethOfTheView) {
  struct Case {
    double viewSize;
    double iconSize;
  } cases[] = {
      {10000, 500}, {12345, 600}, {2000, 100}, {1000, 50}, {300, 50}, {1e13, 5e11}, {4.4e12 + 4321, 2.2e11 + 200}};
  for (const auto& c : cases) {
    setViewSize(c.viewSize);
    EXPECT_EQ(defaultIconSize(), c.iconSize) << c.viewSize;
  }
}

TEST_F(CommandEnvironment, TheHeightPromptFallsBackToATwentiethOfTheView) {
  setViewSize(12345);
  ::testing::internal::CaptureStdout();
  // Five prompts are served by five lines; the fourth line holds two answers, the refused -3 and
  // the 7 read next. The fallback here is the exact 617.25, not the 600 of defaultIconSize.
  feed({"", "0.005", "42", "-3 7", "^C"});
  EXPECT_EQ(askIconSize(), 617.25);  // Enter
  EXPECT_EQ(askIconSize(), 617.25);  // too small
  EXPECT_EQ(askIconSize(), 42.0);
  EXPECT_EQ(askIconSize(), 7.0);     // a negative height is refused and asked again
  EXPECT_EQ(askIconSize(), 617.25);  // Esc
  std::string shown = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(shown.find("指定语音图标高度 [默认为当前窗口高度的20分之一]: "), std::string::npos);
}

TEST_F(CommandEnvironment, PaperSpaceIsALayoutWithoutAnActiveViewport) {
  struct Case {
    short tilemode;
    short cvport;
    bool paper;
  } cases[] = {{1, 2, false}, {0, 1, true}, {0, 2, false}, {1, 1, false}};
  // Both conditions are needed: TILEMODE 0 together with CVPORT 1. Either one alone is not paper
  // space.
  for (const auto& c : cases) {
    setShort(u"TILEMODE", c.tilemode);
    setShort(u"CVPORT", c.cvport);
    EXPECT_EQ(isPaperSpace(), c.paper) << c.tilemode << "," << c.cvport;
  }
  // Leaves model-space values behind for tests that run later in this process.
  setShort(u"TILEMODE", 1);
  setShort(u"CVPORT", 2);
}

}  // namespace
