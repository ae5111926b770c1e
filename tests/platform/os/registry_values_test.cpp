#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "registry_fixture.h"

namespace {

class RegistryValues : public RegistryTest {
 protected:
  void SetUp() override { ASSERT_ERROR(ERROR_SUCCESS, create(u"Software\\Pellox3", key)); }
  Key key;
};

TEST_F(RegistryValues, EveryTypeKeepsItsRawBytes) {
  struct Case {
    const char16_t* name;
    DWORD type;
    std::vector<BYTE> data;
  };
  // Types and bytes must come back untouched, even where they don't fit together. "several" is a,
  // terminator, b, terminator and a closing terminator, 10 bytes in all; "unterminated" has three
  // bytes, an odd length for 16-bit text, and must be neither padded nor ended.
  const Case cases[] = {
      {u"text", REG_SZ, bytesOf(u"\u58f0\u97f3 voice")},
      {u"expandable", REG_EXPAND_SZ, bytesOf(u"%TEMP%\\x")},
      {u"several", REG_MULTI_SZ, {'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0}},
      {u"number", REG_DWORD, {0xf8, 0xff, 0xff, 0xff}},
      {u"big", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}},
      {u"bytes", REG_BINARY, {0, 0xff, 0, 0x10}},
      {u"nothing", REG_NONE, {}},
      {u"unterminated", REG_SZ, {'a', 0, 'b'}},
      {u"", REG_SZ, bytesOf(u"default value")},
  };
  // All values are written before the first is read, so one that overwrote another would show up.
  for (const Case& c : cases) ASSERT_ERROR(ERROR_SUCCESS, setBytes(key, c.name, c.type, c.data));
  for (const Case& c : cases) {
    // Narrows the name unit by unit, which is enough for the plain ASCII names used here.
    SCOPED_TRACE(std::string(c.name, c.name + std::u16string(c.name).size()));
    DWORD type = 0;
    std::vector<BYTE> data;
    ASSERT_ERROR(ERROR_SUCCESS, query(key, c.name, type, data));
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(data, c.data);
  }
  DWORD type = 0;
  std::vector<BYTE> data;
  // A null name reads the value that the last case stored.
  ASSERT_ERROR(ERROR_SUCCESS, query(key, nullptr, type, data));
  EXPECT_EQ(data, bytesOf(u"default value"));
}

TEST_F(RegistryValues, NamesMatchWithoutCaseAndKeepTheirFirstCase) {
  ASSERT_ERROR(ERROR_SUCCESS, setDword(key, u"top", 5));
  DWORD type = 0;
  std::vector<BYTE> data;
  ASSERT_ERROR(ERROR_SUCCESS, query(key, u"Top", type, data));
  EXPECT_EQ(data, (std::vector<BYTE>{5, 0, 0, 0}));
  ASSERT_ERROR(ERROR_SUCCESS, setDword(key, u"TOP", 6));

  WCHAR name[16];
  DWORD nameSize = 16;
  ASSERT_ERROR(ERROR_SUCCESS, RegEnumValueW(key, 0, name, &nameSize, nullptr, &type, nullptr, nullptr));
  EXPECT_EQ(std::u16string(name, nameSize), u"top");
  nameSize = 16;
  EXPECT_ERROR(ERROR_NO_MORE_ITEMS, RegEnumValueW(key, 1, name, &nameSize, nullptr, nullptr, nullptr, nullptr));
  ASSERT_ERROR(ERROR_SUCCESS, query(key, u"top", type, data));
  EXPECT_EQ(data, (std::vector<BYTE>{6, 0, 0, 0}));
}

TEST_F(RegistryValues, BufferThatIsTooSmallGetsNoDataButTheSize) {
  const std::vector<BYTE> text = bytesOf(u"Zhang San");  // 20 bytes
  ASSERT_ERROR(ERROR_SUCCESS, setBytes(key, u"name", REG_SZ, text));

  BYTE buffer[32];
  // The filler shows which bytes a call has touched.
  std::fill(std::begin(buffer), std::end(buffer), 0xAA);
  DWORD type = 0;
  // One byte short of the 20 needed. The call must report 20 and the type but write no part of the
  // text.
  DWORD size = 19;
  EXPECT_ERROR(ERROR_MORE_DATA, RegQueryValueExW(key, u"name", nullptr, &type, buffer, &size));
  EXPECT_EQ(size, 20u);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(buffer[0], 0xAA);

  size = 20;
  EXPECT_ERROR(ERROR_SUCCESS, RegQueryValueExW(key, u"name", nullptr, &type, buffer, &size));
  EXPECT_EQ(std::vector<BYTE>(buffer, buffer + size), text);
  // The byte just past the value still holds the filler, so exactly 20 were written.
  EXPECT_EQ(buffer[20], 0xAA);

  // A buffer without a size is refused, as the call could not know how much room there is.
  EXPECT_ERROR(ERROR_INVALID_PARAMETER, RegQueryValueExW(key, u"name", nullptr, &type, buffer, nullptr));
  EXPECT_ERROR(ERROR_FILE_NOT_FOUND, RegQueryValueExW(key, u"missing", nullptr, &type, nullptr, &size));
}

TEST_F(RegistryValues, EnumerationFollowsTheOrderFirstWritten) {
  for (const char16_t* name : {u"zeta", u"alpha", u"Mid"}) ASSERT_ERROR(ERROR_SUCCESS, setDword(key, name, 1));
  ASSERT_ERROR(ERROR_SUCCESS, setBytes(key, u"alpha", REG_BINARY, {1, 2, 3, 4, 5, 6}));
  std::vector<std::u16string> names;
  for (DWORD index = 0;; ++index) {
    WCHAR name[16];
    DWORD nameSize = 16;
    BYTE data[2];
    DWORD dataSize = sizeof data;
    DWORD type = 0;
    const LONG status = RegEnumValueW(key, index, name, &nameSize, nullptr, &type, data, &dataSize);
    if (status == ERROR_NO_MORE_ITEMS) break;
    // The name and type come back even when the data does not fit.
    EXPECT_ERROR(ERROR_MORE_DATA, status);
    names.emplace_back(name, nameSize);
    EXPECT_EQ(dataSize, type == REG_BINARY ? 6u : 4u);
  }
  EXPECT_EQ(names, (std::vector<std::u16string>{u"zeta", u"alpha", u"Mid"}));

  DWORD values = 0, longestName = 0, longestData = 0;
  ASSERT_ERROR(ERROR_SUCCESS, RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                                               &longestName, &longestData, nullptr, nullptr));
  EXPECT_EQ(values, 3u);
  EXPECT_EQ(longestName, 5u);
  EXPECT_EQ(longestData, 6u);

  WCHAR small[3];
  DWORD smallSize = 3;
  EXPECT_ERROR(ERROR_MORE_DATA, RegEnumValueW(key, 0, small, &smallSize, nullptr, nullptr, nullptr, nullptr));
}

TEST_F(RegistryValues, DeletingValues) {
  ASSERT_ERROR(ERROR_SUCCESS, setDword(key, u"OSmode", 4));
  EXPECT_ERROR(ERROR_SUCCESS, RegDeleteValueW(key, u"osmode"));
  // The first deletion matched "osmode" to OSmode, so nothing is left for the second.
  EXPECT_ERROR(ERROR_FILE_NOT_FOUND, RegDeleteValueW(key, u"OSmode"));
  DWORD type = 0;
  std::vector<BYTE> data;
  EXPECT_ERROR(ERROR_FILE_NOT_FOUND, query(key, u"OSmode", type, data));
}

TEST_F(RegistryValues, BadArgumentsAreRefused) {
  // Null data is refused only when the size promises bytes; with size 0 it stores an empty value.
  EXPECT_ERROR(ERROR_NOACCESS, RegSetValueExW(key, u"x", 0, REG_BINARY, nullptr, 4));
  EXPECT_ERROR(ERROR_SUCCESS, RegSetValueExW(key, u"x", 0, REG_BINARY, nullptr, 0));
  EXPECT_ERROR(ERROR_INVALID_PARAMETER, setDword(key, std::u16string(16384, u'v').c_str(), 1));
  // The reserved argument must be null, even if what it points to is zero.
  DWORD reserved = 0, size = 0;
  EXPECT_ERROR(ERROR_INVALID_PARAMETER, RegQueryValueExW(key, u"x", &reserved, nullptr, nullptr, &size));
}

TEST_F(RegistryValues, ValuesOutliveTheConnectionAndStaleHandlesAreRefused) {
  ASSERT_ERROR(ERROR_SUCCESS, setDword(key, u"viewName", 7));
  {
    // Another settings folder: the hive is reopened, and handles of the first one are stale.
    ScratchDir other;
    ScopedEnv elsewhere("XDG_CONFIG_HOME", other.str());
    // The value would be 8 at the end if this write reached the first folder.
    EXPECT_ERROR(ERROR_KEY_DELETED, setDword(key, u"viewName", 8));
    Key missing;
    EXPECT_ERROR(ERROR_FILE_NOT_FOUND, open(u"Software\\Pellox3", missing));
  }
  // Leaving the block has put the first folder back. The test opens the key afresh there and finds
  // the 7 that was stored before the switch.
  Key again;
  ASSERT_ERROR(ERROR_SUCCESS, open(u"Software\\Pellox3", again));
  DWORD type = 0;
  std::vector<BYTE> data;
  ASSERT_ERROR(ERROR_SUCCESS, query(again, u"viewName", type, data));
  EXPECT_EQ(data, (std::vector<BYTE>{7, 0, 0, 0}));
}

}  // namespace
