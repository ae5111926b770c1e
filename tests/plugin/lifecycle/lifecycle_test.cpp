// The module's lifecycle as the host drives it: the real module files, loaded with dlopen.
#include <gtest/gtest.h>

#include <memory>

#include "cad/db_entity.h"
#include "cad/ed_command_stack.h"
#include "cad/rx_dictionary.h"
#include "db/host_classes.h"
#include "rx/module_manager.h"

namespace {

using hostcad::rx::ModuleManager;

// One parameter set: a module file, looked up inside HOSTCAD_MODULE_DIR, and the maintenance
// version its class must report once registered.
struct Flavour {
  const char* file;
  int maintenanceRelease;
};

// Fetched from the system registry on every call, so no test holds a stack pointer from before a
// load or an unload.
AcEdCommandStack* commands() { return AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK)); }
// Looked up afresh each time and null once the class is unregistered; the unload test relies on
// that null.
AcRxClass* voiceClass() { return AcRxClass::cast(acrxClassDictionary->at(u"PelloxVoice")); }

// Each test runs once per Flavour. TearDown unloads whatever is still loaded, so the next test's
// load() starts from an unloaded module and can expect the greeting again.
class Lifecycle : public ::testing::TestWithParam<Flavour> {
 protected:
  void SetUp() override { hostcad::db::registerHostClasses(); }
  void TearDown() override { ModuleManager::instance().unloadAll(); }
  std::string path() const { return std::string(HOSTCAD_MODULE_DIR) + "/" + GetParam().file; }

  // Loads the module and returns what it printed.
  std::string load() {
    ::testing::internal::CaptureStdout();
    // The capture is closed before the result is checked, and the check is non-fatal, so a failed
    // load still returns its output and leaves stdout restored.
    auto result = ModuleManager::instance().load(path());
    std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(result.ok) << result.message;
    return printed;
  }
};

// Four names for three commands: LY is the local name of Zendra, and lookupCmd must find a command
// by either name.
const char16_t* const kNames[] = {u"Zendra", u"LY", u"ZendraPlay", u"ZendraDEL"};

TEST_P(Lifecycle, LoadingPrintsOnceAndRegistersTheCommandsAndTheClass) {
  // Exact equality, so a second greeting or any other output during the load fails the test too.
  EXPECT_EQ(load(), "\nTovrinZendra加载成功！");
  for (const char16_t* name : kNames) EXPECT_NE(commands()->lookupCmd(name), nullptr);

  AcRxClass* cls = voiceClass();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(std::u16string(cls->parentName()), u"AcDbEntity");
  EXPECT_EQ(cls->myParent(), AcDbEntity::desc());
  EXPECT_EQ(std::u16string(cls->dxfName()), u"PELLOXVOICE");
  EXPECT_EQ(cls->dwgVersion(), 27);
  EXPECT_EQ(cls->maintenanceVersion(), GetParam().maintenanceRelease);
  EXPECT_EQ(cls->proxyFlags(), 0x400);
  std::u16string app = cls->appName();
  // rfind with start position 0 can match only at index 0, which makes this a prefix test; the end
  // of the string is checked separately below.
  EXPECT_EQ(app.rfind(u"\"PelloxObj3|Product Desc:     PelloxVoice|Company:          ", 0), 0u);
  EXPECT_NE(app.find(u"|WEB Address:      www.pellox.example\""), std::u16string::npos);
  // The caller owns what create() returns, so the unique_ptr frees the object.
  std::unique_ptr<AcRxObject> made(cls->create());
  EXPECT_NE(made, nullptr);

  auto* module = ModuleManager::instance().find(path());
  ASSERT_NE(module, nullptr);
  EXPECT_FALSE(module->locked);
  EXPECT_TRUE(module->mdiAware);
}

TEST_P(Lifecycle, ThePlayCommandIsTransparentAndUsesThePickFirstSet) {
  load();
  struct Case {
    const char16_t* global;
    const char16_t* local;
    Adesk::Int32 flags;
  } cases[] = {
      {u"ZendraDEL", u"ZendraDEL", 0},
      {u"Zendra", u"LY", 0},
      {u"ZendraPlay", u"ZendraPlay", ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET | ACRX_CMD_SESSION},
  };
  for (const auto& c : cases) {
    const AcEdCommand* command = commands()->lookupGlobalCmd(c.global);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(std::u16string(command->localName()), c.local);
    // The whole flag word is compared, so an extra flag fails as well as a missing one.
    EXPECT_EQ(command->commandFlags(), c.flags);
    EXPECT_EQ(std::u16string(command->groupName()), u"PelloxVoice");
  }
}

TEST_P(Lifecycle, OtherMessagesChangeNothing) {
  load();
  auto* module = ModuleManager::instance().find(path());
  ::testing::internal::CaptureStdout();
  // The entry point is called directly, not through the manager, so the module stays loaded and
  // any change seen afterwards comes from the handler itself.
  for (int message : {0, 4, 5, 7, 8, 9, 42}) {
    EXPECT_EQ(module->entryPoint(static_cast<AcRx::AppMsgCode>(message), module), AcRx::kRetOK);
  }
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  for (const char16_t* name : kNames) EXPECT_NE(commands()->lookupCmd(name), nullptr);
  EXPECT_NE(voiceClass(), nullptr);
}

TEST_P(Lifecycle, UnloadRemovesEverythingAndAReloadStartsAfresh) {
  load();
  // Counted while the module is loaded: one group fewer after the unload shows that the group
  // itself went, not just the commands in it.
  int groupsBefore = commands()->groupCount();
  ASSERT_TRUE(ModuleManager::instance().unload(path()).ok);
  for (const char16_t* name : kNames) EXPECT_EQ(commands()->lookupCmd(name), nullptr);
  EXPECT_EQ(voiceClass(), nullptr);
  EXPECT_EQ(commands()->groupCount(), groupsBefore - 1);

  EXPECT_EQ(load(), "\nTovrinZendra加载成功！");
  for (const char16_t* name : kNames) EXPECT_NE(commands()->lookupCmd(name), nullptr);
  ASSERT_NE(voiceClass(), nullptr);
  EXPECT_EQ(voiceClass()->maintenanceVersion(), GetParam().maintenanceRelease);
}

// The test name suffix is cut from the file name: in "Zendra_2007.so" the four characters from
// index 7 are "2007". A new file needs the same seven-character prefix and a suffix of its own,
// because test names must be unique.
INSTANTIATE_TEST_SUITE_P(BothModules, Lifecycle,
                         ::testing::Values(Flavour{"Zendra_2007.so", 25}, Flavour{"Zendra_2009.so", 50}),
                         [](const auto& info) { return std::string(info.param.file).substr(7, 4); });

}  // namespace
