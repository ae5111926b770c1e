/*
 * Loads real shared objects through the one module manager and checks the messages they receive,
 * the refusals to load or unload, and the error texts. The recorder module writes each message
 * into its own exported variables, which the tests read and set through dlsym. Its flags must be
 * set before load() to affect the initialise message, which needs a separate handle that maps the
 * image first.
 */
#include "rx/module_manager.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>

#include "db/host_classes.h"

namespace {

using hostcad::rx::ModuleManager;

const std::string kFixtures = TEST_FIXTURE_DIR;
const std::string kRecorder = kFixtures + "/test_recorder_module.so";

// Pointers into the module's own data, valid only while its image stays mapped.
struct RecorderView {
  int* messages;
  int* count;
  int* stayLocked;
  int* refuseInit;
};

// The module's own counters, reached through a second handle on the same image.
RecorderView recorder(void* handle) {
  return {static_cast<int*>(dlsym(handle, "recordedMessages")), static_cast<int*>(dlsym(handle, "recordedCount")),
          static_cast<int*>(dlsym(handle, "stayLocked")), static_cast<int*>(dlsym(handle, "refuseInit"))};
}

class Modules : public ::testing::Test {
 protected:
  void SetUp() override { hostcad::db::registerHostClasses(); }
  // The manager is shared by all tests, so whatever a test leaves loaded, even after a failed
  // assertion, is unloaded here.
  void TearDown() override { ModuleManager::instance().unloadAll(); }
};

TEST_F(Modules, LoadsSendsInitialiseAndUnloadsWhenUnlocked) {
  auto& modules = ModuleManager::instance();
  ASSERT_TRUE(modules.load(kRecorder).ok);
  auto* module = modules.find("test_recorder_module");
  ASSERT_NE(module, nullptr);
  // These pointers rest on the manager's own handle, so they are not used after the unload below.
  RecorderView view = recorder(module->dlHandle);
  ASSERT_EQ(*view.count, 1);
  EXPECT_EQ(view.messages[0], AcRx::kInitAppMsg);
  EXPECT_FALSE(module->locked);

  // Loading the same file again is not a second copy.
  auto again = modules.load(kRecorder);
  EXPECT_TRUE(again.ok);
  EXPECT_NE(again.message.find("already loaded"), std::string::npos);
  EXPECT_EQ(modules.modules().size(), 1u);

  modules.broadcast(AcRx::kLoadDwgMsg);
  EXPECT_EQ(view.messages[1], AcRx::kLoadDwgMsg);
  // The module is addressed by bare name, by file name and by full path in this test; all three
  // forms lead to the same module.
  EXPECT_TRUE(modules.unload("test_recorder_module.so").ok);
  EXPECT_EQ(modules.find(kRecorder), nullptr);
}

TEST_F(Modules, ALockedModuleRefusesToUnloadUntilTheEnd) {
  // This handle maps the image before the manager does, so the flag can be set in time, and keeps
  // it mapped so that the counters can still be read after unloadAll(). The flag is reset before
  // the handle is closed, as the image's data lasts as long as it stays mapped.
  void* keep = dlopen(kRecorder.c_str(), RTLD_NOW);
  ASSERT_NE(keep, nullptr);
  RecorderView view = recorder(keep);
  *view.stayLocked = 1;
  auto& modules = ModuleManager::instance();
  ASSERT_TRUE(modules.load(kRecorder).ok);
  auto refused = modules.unload(kRecorder);
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.message.find("locked"), std::string::npos);
  // The count is also the index of the next message, so the two entries from here on are those
  // sent by unloadAll(): quit first, then unload, in spite of the lock.
  int before = *view.count;
  modules.unloadAll();
  EXPECT_TRUE(modules.modules().empty());
  EXPECT_EQ(view.messages[before], AcRx::kQuitMsg);
  EXPECT_EQ(view.messages[before + 1], AcRx::kUnloadAppMsg);
  *view.stayLocked = 0;
  dlclose(keep);
}

TEST_F(Modules, AModuleThatRefusesToStartIsUnloadedAgain) {
  void* keep = dlopen(kRecorder.c_str(), RTLD_NOW);
  *recorder(keep).refuseInit = 1;
  auto result = ModuleManager::instance().load(kRecorder);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find("refused to initialise"), std::string::npos);
  // A refused start must not leave an entry behind in the manager.
  EXPECT_TRUE(ModuleManager::instance().modules().empty());
  *recorder(keep).refuseInit = 0;
  dlclose(keep);
}

TEST_F(Modules, FilesThatAreNotModulesAreNamedWithTheReason) {
  std::string text = ::testing::TempDir() + "/not_a_module.so";
  std::ofstream(text) << "plain text\n";
  struct Case {
    std::string path;
    std::string reason;
  } cases[] = {
      {kFixtures + "/missing.so", "No such file"},
      {text, "not a loadable module"},
      {kFixtures + "/test_no_entry_module.so", "no acrxEntryPoint"},
      {kFixtures, "not a regular file"},
  };
  for (const auto& c : cases) {
    auto result = ModuleManager::instance().load(c.path);
    EXPECT_FALSE(result.ok) << c.path;
    // Takes the part after the last slash, since the message must name the file as well as the
    // reason.
    EXPECT_NE(result.message.find(c.path.substr(c.path.rfind('/') + 1)), std::string::npos) << result.message;
    EXPECT_NE(result.message.find(c.reason), std::string::npos) << result.message;
  }
  EXPECT_TRUE(ModuleManager::instance().modules().empty());
}

}  // namespace
