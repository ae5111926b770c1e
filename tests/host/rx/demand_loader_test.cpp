// Start-up loading by demand-load entries: an entry whose module is gone is a warning handed to
// the session to say where the host's messages go (its terminal, its transcript window), once.
#include "rx/demand_loader.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "cad/app_info.h"
#include "db/host_classes.h"
#include "rx/app_registry.h"

namespace {

TEST(DemandLoader, AModuleThatMovedIsOneWarningForTheSessionToSay) {
  // A hive of this test's own.
  std::string home = std::filesystem::temp_directory_path() / ("demand-loader-" + std::to_string(getpid()));
  std::filesystem::create_directories(home);
  ASSERT_EQ(setenv("XDG_CONFIG_HOME", home.c_str(), 1), 0);
  hostcad::db::registerHostClasses();
  hostcad::rx::AppEntry moved;
  moved.name = u"MovedApp";
  moved.module = u"/nowhere/any/more/Moved.so";
  moved.loadReasons = AcadApp::kOnAutoCADStartup;
  ASSERT_TRUE(hostcad::rx::writeAppValues(moved, false));
  hostcad::rx::AppEntry disabled = moved;
  disabled.name = u"DisabledApp";
  disabled.loadReasons = AcadApp::kOnAutoCADStartup | AcadApp::kLoadDisabled;
  ASSERT_TRUE(hostcad::rx::writeAppValues(disabled, false));

  ::testing::internal::CaptureStderr();
  std::vector<std::string> warnings = hostcad::rx::loadModulesAtStartup();
  std::vector<std::string> again = hostcad::rx::loadModulesAtStartup();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "the session says it, not the loader";
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("/nowhere/any/more/Moved.so"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("hostcad reg delete 'HKCU\\Software\\hostcad\\Applications\\MovedApp'"), std::string::npos)
      << warnings[0];
  EXPECT_TRUE(again.empty()) << "once a session";
  std::filesystem::remove_all(home);
}

}  // namespace
