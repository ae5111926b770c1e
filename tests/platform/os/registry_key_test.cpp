#include "os/registry_key.h"

#include <gtest/gtest.h>

#include "registry_fixture.h"

namespace {

using platform::RegistryKey;
using platform::RegistryValue;
using RegistryKeyObject = RegistryTest;

TEST_F(RegistryKeyObject, HostSettingsRoundTrip) {
  RegistryKey key;
  ASSERT_ERROR(ERROR_SUCCESS, RegistryKey::create(u"Software\\hostcad\\Applications\\Zendra", key));
  ASSERT_ERROR(ERROR_SUCCESS, key.setString(u"LOADER", u"/opt/modules/Zendra_2007.so"));
  ASSERT_ERROR(ERROR_SUCCESS, key.setDword(u"LOADCTRLS", 0x0d));
  ASSERT_ERROR(ERROR_SUCCESS, key.set(u"raw", REG_BINARY, {1, 2}));

  RegistryKey reading;
  ASSERT_ERROR(ERROR_SUCCESS, RegistryKey::open(u"software\\HOSTCAD\\applications\\zendra", KEY_READ, reading));
  EXPECT_EQ(reading.getString(u"loader"), std::u16string(u"/opt/modules/Zendra_2007.so"));
  EXPECT_EQ(reading.getDword(u"LoadCtrls"), DWORD{0x0d});
  EXPECT_EQ(reading.getString(u"LOADCTRLS"), std::nullopt);
  EXPECT_EQ(reading.getDword(u"raw"), std::nullopt);
  EXPECT_EQ(reading.getString(u"missing"), std::nullopt);

  std::vector<RegistryValue> values;
  ASSERT_ERROR(ERROR_SUCCESS, reading.values(values));
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0].name, u"LOADER");
  EXPECT_EQ(values[2].data, (std::vector<BYTE>{1, 2}));
  EXPECT_ERROR(ERROR_ACCESS_DENIED, reading.setDword(u"LOADCTRLS", 2));

  RegistryKey applications;
  ASSERT_ERROR(ERROR_SUCCESS, RegistryKey::open(u"Software\\hostcad\\Applications", KEY_READ, applications));
  std::vector<std::u16string> names;
  ASSERT_ERROR(ERROR_SUCCESS, applications.subKeyNames(names));
  EXPECT_EQ(names, std::vector<std::u16string>{u"Zendra"});

  ASSERT_ERROR(ERROR_SUCCESS, RegistryKey::deleteTree(u"Software\\hostcad"));
  EXPECT_ERROR(ERROR_FILE_NOT_FOUND, RegistryKey::open(u"Software\\hostcad", KEY_READ, applications));
  EXPECT_ERROR(ERROR_KEY_DELETED, reading.values(values));
}

}  // namespace
