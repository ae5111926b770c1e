#include "rx/module_manager.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cad/ed_command_stack.h"
#include "cad/rx_dictionary.h"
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

namespace {

const std::string kThrowing = kFixtures + "/test_throwing_module.so";

std::vector<std::string>& reported() {
  static std::vector<std::string> messages;
  return messages;
}

void keepReport(std::string_view message) { reported().emplace_back(message); }

AcEdCommandStack* commandStack() { return AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK)); }

bool fixtureClassRegistered() { return acrxClassDictionary->at(u"ThrowFixture") != nullptr; }

class ThrowingModules : public Modules {
 protected:
  void SetUp() override {
    Modules::SetUp();
    if (acrxSysRegistry()->at(ACRX_COMMAND_DOCK) == nullptr)
      acrxSysRegistry()->atPut(ACRX_COMMAND_DOCK, new AcEdCommandStack);
    reported().clear();
    ModuleManager::instance().setReporter(keepReport);
  }
  void TearDown() override {
    Modules::TearDown();
    ModuleManager::instance().setReporter(nullptr);
    unsetenv("HOSTCAD_TEST_THROW");
  }
  static void throwAt(const char* when) { setenv("HOSTCAD_TEST_THROW", when, 1); }
};

TEST_F(ThrowingModules, AModuleThatThrowsWhileStartingIsUnloadedWithWhatItThrew) {
  struct Case {
    const char* when;
    const char* thrown;
  } cases[] = {
      {"init", "threw int 7 while initialising"},
      {"init-error", "threw std::runtime_error: the fixture cannot start while initialising"},
  };
  for (const auto& c : cases) {
    throwAt(c.when);
    auto result = ModuleManager::instance().load(kThrowing);
    EXPECT_FALSE(result.ok) << c.when;
    EXPECT_NE(result.message.find("test_throwing_module.so"), std::string::npos) << result.message;
    EXPECT_NE(result.message.find(c.thrown), std::string::npos) << result.message;
    EXPECT_TRUE(ModuleManager::instance().modules().empty()) << c.when;
    // What it registered before it threw went with it.
    EXPECT_EQ(commandStack()->lookupCmd(u"THROWN"), nullptr) << c.when;
    EXPECT_FALSE(fixtureClassRegistered()) << c.when;
  }
}

TEST_F(ThrowingModules, AModuleThatThrowsWhileUnloadingIsStillUnloaded) {
  throwAt("unload");
  auto& modules = ModuleManager::instance();
  ASSERT_TRUE(modules.load(kThrowing).ok);
  ASSERT_NE(commandStack()->lookupCmd(u"THROWN"), nullptr);
  auto result = modules.unload("test_throwing_module");
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find("threw std::string \"gone wrong\" while unloading"), std::string::npos)
      << result.message;
  EXPECT_TRUE(modules.modules().empty());
  EXPECT_EQ(commandStack()->lookupCmd(u"THROWN"), nullptr);
  EXPECT_FALSE(fixtureClassRegistered());

  // At the end of a session nobody asked for the unload: the problem is reported instead.
  ASSERT_TRUE(modules.load(kThrowing).ok);
  modules.unloadAll();
  ASSERT_EQ(reported().size(), 1u);
  EXPECT_NE(reported()[0].find("while unloading"), std::string::npos) << reported()[0];
  EXPECT_TRUE(modules.modules().empty());
}

TEST_F(ThrowingModules, AModuleThatThrowsAtAMessageStaysLoaded) {
  throwAt("drawing");
  auto& modules = ModuleManager::instance();
  ASSERT_TRUE(modules.load(kThrowing).ok);
  modules.broadcast(AcRx::kLoadDwgMsg);
  ASSERT_EQ(reported().size(), 1u);
  EXPECT_NE(reported()[0].find("test_throwing_module.so threw std::string \"no drawings please\""), std::string::npos)
      << reported()[0];
  EXPECT_NE(modules.find("test_throwing_module"), nullptr);
  EXPECT_NE(commandStack()->lookupCmd(u"THROWN"), nullptr);
}

// A second build of a module, as the same image under another file name.
TEST_F(ThrowingModules, ASecondModuleThatRegistersTheSameClassAndGroupIsRefused) {
  std::string second = ::testing::TempDir() + "/second_build_module.so";
  std::filesystem::copy_file(kThrowing, second, std::filesystem::copy_options::overwrite_existing);
  auto& modules = ModuleManager::instance();
  ASSERT_TRUE(modules.load(kThrowing).ok);
  const AcEdCommand* first = commandStack()->lookupCmd(u"THROWN");
  ASSERT_NE(first, nullptr);
  AcRxObject* firstClass = acrxClassDictionary->at(u"ThrowFixture");

  auto refused = modules.load(second);
  EXPECT_FALSE(refused.ok);
  for (const char* part : {"cannot load module ", "the class ThrowFixture is already registered by ",
                           "the command group THROWTEST is already registered by "})
    EXPECT_NE(refused.message.find(part), std::string::npos) << refused.message;
  EXPECT_NE(refused.message.find(std::filesystem::canonical(second).string()), std::string::npos) << refused.message;
  EXPECT_NE(refused.message.find(std::filesystem::canonical(kThrowing).string()), std::string::npos) << refused.message;

  // The refused module's unload took nothing of the first one's.
  EXPECT_EQ(modules.modules().size(), 1u);
  EXPECT_EQ(commandStack()->lookupCmd(u"THROWN"), first);
  EXPECT_EQ(acrxClassDictionary->at(u"ThrowFixture"), firstClass);

  // Once the first is gone, the second build loads and owns the names.
  ASSERT_TRUE(modules.unload(kThrowing).ok);
  EXPECT_FALSE(fixtureClassRegistered());
  auto loaded = modules.load(second);
  EXPECT_TRUE(loaded.ok) << loaded.message;
  EXPECT_TRUE(fixtureClassRegistered());
  std::filesystem::remove(second);
}

}  // namespace
