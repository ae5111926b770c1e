#include "shell/settings_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "registry_fixture.h"

namespace {

using SettingsStore = RegistryTest;

// Copies the characters, so expectations compare text rather than pointers and the copy survives
// the next read into the shared buffer.
std::u16string text(const WCHAR* s) { return s; }

TEST_F(SettingsStore, ReadingOnAnAccountWithoutSettingsGivesDefaultsAndCreatesNothing) {
  for (const SettingsEntry& entry : settingsTable) {
    if (entry.type == REG_SZ) {
      EXPECT_EQ(text(readRegString(HKEY_CURRENT_USER, entry.keyPath, entry.valueName)), u"");
    } else {
      EXPECT_EQ(readRegDword(HKEY_CURRENT_USER, entry.keyPath, entry.valueName), 0);
    }
  }
  EXPECT_EQ(readRegDword(HKEY_CURRENT_USER, voiceRecKeyPath, windowTopReadValue), 0);
  // Reading must not create keys as a side effect, so the folder behind the registry stays empty.
  EXPECT_TRUE(configFolderEmpty());
}

TEST_F(SettingsStore, WritingCreatesTheKeyPath) {
  EXPECT_EQ(writeRegDword(HKEY_CURRENT_USER, voiceRecKeyPath, windowLeftValue, 240), 1);
  // Every level is opened in turn, which shows that the write made the missing parents and not
  // just the last key.
  for (const char16_t* path : {u"Software", u"Software\\Pellox3", u"Software\\Pellox3\\VoiceREC"}) {
    Key key;
    EXPECT_ERROR(ERROR_SUCCESS, open(path, key));
  }
  EXPECT_EQ(readRegDword(HKEY_CURRENT_USER, voiceRecKeyPath, windowLeftValue), 240);
  // The same value name under the sibling key is still unset, so the two windows keep separate
  // places.
  EXPECT_EQ(readRegDword(HKEY_CURRENT_USER, voicePlayKeyPath, windowLeftValue), 0);
}

TEST_F(SettingsStore, NumbersRoundTripSignedAndTopIsReadAsTop) {
  // The values pass through an unsigned DWORD and must return with their sign. The smallest int is
  // written as a subtraction because 2147483648 does not fit an int literal.
  for (const int number : {0, 1, -8, -999, 2147483647, -2147483647 - 1}) {
    ASSERT_EQ(writeRegDword(HKEY_CURRENT_USER, voicePlayKeyPath, windowTopValue, number), 1);
    // Written under one constant and read under another; both have to reach the same stored value,
    // which must also answer to "top" below.
    EXPECT_EQ(readRegDword(HKEY_CURRENT_USER, voicePlayKeyPath, windowTopReadValue), number);
  }
  Key key;
  ASSERT_ERROR(ERROR_SUCCESS, open(voicePlayKeyPath, key));
  DWORD type = 0;
  std::vector<BYTE> data;
  ASSERT_ERROR(ERROR_SUCCESS, query(key, u"top", type, data));
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(data.size(), 4u);
}

TEST_F(SettingsStore, TextUpToTheBufferReadsWholeAndLongerReadsEmpty) {
  const std::u16string fits(settingsTextUnits - 1, u'\u58f0');
  ASSERT_EQ(writeRegString(HKEY_CURRENT_USER, pelloxKeyPath, authorNameValue, fits.c_str()), 1);
  EXPECT_EQ(text(readRegString(HKEY_CURRENT_USER, pelloxKeyPath, authorNameValue)), fits);

  const std::u16string tooLong(settingsTextUnits, u'x');
  ASSERT_EQ(writeRegString(HKEY_CURRENT_USER, pelloxKeyPath, authorNameValue, tooLong.c_str()), 1);
  EXPECT_EQ(text(readRegString(HKEY_CURRENT_USER, pelloxKeyPath, authorNameValue)), u"");

  // Text stored without its terminator still comes back terminated, or empty when it fills
  // the buffer completely.
  Key key;
  ASSERT_ERROR(ERROR_SUCCESS, open(pelloxKeyPath, key, KEY_WRITE));
  std::u16string bare = u"Li Si";
  ASSERT_ERROR(ERROR_SUCCESS, setBytes(key, authorNameValue, REG_SZ,
                                       std::vector<BYTE>(reinterpret_cast<const BYTE*>(bare.data()),
                                                         reinterpret_cast<const BYTE*>(bare.data() + bare.size()))));
  settingsTextBuffer[5] = u'!';
  EXPECT_EQ(text(readRegString(HKEY_CURRENT_USER, pelloxKeyPath, authorNameValue)), u"Li Si");
  const std::u16string full(settingsTextUnits, u'y');
  ASSERT_ERROR(ERROR_SUCCESS, setBytes(key, authorNameValue, REG_SZ,
                                       std::vector<BYTE>(reinterpret_cast<const BYTE*>(full.data()),
                                                         reinterpret_cast<const BYTE*>(full.data() + full.size()))));
  EXPECT_EQ(text(readRegString(HKEY_CURRENT_USER, pelloxKeyPath, authorNameValue)), u"");
}

TEST_F(SettingsStore, ValuesOfAnotherTypeReadAsDefaults) {
  Key key;
  ASSERT_ERROR(ERROR_SUCCESS, create(pelloxKeyPath, key));
  ASSERT_ERROR(ERROR_SUCCESS, setBytes(key, authorNameValue, REG_EXPAND_SZ, bytesOf(u"%USERNAME%")));
  ASSERT_ERROR(ERROR_SUCCESS, setBytes(key, viewNameValue, REG_SZ, bytesOf(u"1")));
  // Each value here could pass for a valid one if its type were ignored: the text "1", an
  // eight-byte 1, and four raw bytes, exactly the size of a DWORD. The stored type alone has to
  // decide.
  ASSERT_ERROR(ERROR_SUCCESS, setBytes(key, useZendraPlayExeValue, REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0}));
  ASSERT_ERROR(ERROR_SUCCESS, setBytes(key, savedOsmodeValue, REG_BINARY, {4, 0, 0, 0}));
  EXPECT_EQ(text(readRegString(HKEY_CURRENT_USER, pelloxKeyPath, authorNameValue)), u"");
  EXPECT_EQ(readRegDword(HKEY_CURRENT_USER, pelloxKeyPath, viewNameValue), 0);
  EXPECT_EQ(readRegDword(HKEY_CURRENT_USER, pelloxKeyPath, useZendraPlayExeValue), 0);
  EXPECT_EQ(readRegDword(HKEY_CURRENT_USER, pelloxKeyPath, savedOsmodeValue), 0);
}

TEST_F(SettingsStore, EmptyTextStoresTheTerminatorAlone) {
  ASSERT_EQ(writeRegString(HKEY_CURRENT_USER, pelloxKeyPath, authorNameValue, u""), 1);
  Key key;
  ASSERT_ERROR(ERROR_SUCCESS, open(pelloxKeyPath, key));
  DWORD type = 0;
  std::vector<BYTE> data;
  ASSERT_ERROR(ERROR_SUCCESS, query(key, authorNameValue, type, data));
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  // One 16-bit zero: the stored size includes the terminator, so empty text is two bytes and not
  // zero.
  EXPECT_EQ(data, (std::vector<BYTE>{0, 0}));
}

TEST_F(SettingsStore, ConsecutiveReadsShareTheOneBuffer) {
  ASSERT_EQ(writeRegString(HKEY_CURRENT_USER, pelloxKeyPath, authorNameValue, u"\u5f20\u4e09"), 1);
  ASSERT_EQ(writeRegString(HKEY_CURRENT_USER, pelloxKeyPath, u"other", u"second"), 1);
  const WCHAR* first = readRegString(HKEY_CURRENT_USER, pelloxKeyPath, authorNameValue);
  EXPECT_EQ(text(first), u"\u5f20\u4e09");
  const WCHAR* second = readRegString(HKEY_CURRENT_USER, pelloxKeyPath, u"other");
  // Comparing pointers is intended: both reads return the shared buffer, so the first result now
  // shows the second text.
  EXPECT_EQ(first, second);
  EXPECT_EQ(first, settingsTextBuffer);
  EXPECT_EQ(text(first), u"second");
  // A failed read clears the buffer as well, so a caller never sees the previous text in place of
  // a missing value.
  readRegString(HKEY_CURRENT_USER, pelloxKeyPath, u"missing");
  EXPECT_EQ(text(first), u"");
}

TEST_F(SettingsStore, AFailedWriteReportsZeroAndKeepsWhatWasMadeOnTheWay) {
  ASSERT_EQ(writeRegDword(HKEY_CURRENT_USER, pelloxKeyPath, savedCmdechoValue, 1), 1);
  const std::u16string unusableName(16384, u'v');  // longer than a value name may be
  // The key is created before the value is set, so a write that fails on the name still leaves the
  // key behind, as the open below confirms.
  EXPECT_EQ(writeRegDword(HKEY_CURRENT_USER, voicePlayKeyPath, unusableName.c_str(), 2), 0);
  EXPECT_EQ(writeRegString(HKEY_CURRENT_USER, voicePlayKeyPath, unusableName.c_str(), u"x"), 0);
  Key madeOnTheWay;
  EXPECT_ERROR(ERROR_SUCCESS, open(voicePlayKeyPath, madeOnTheWay));
  EXPECT_EQ(writeRegDword(nullptr, pelloxKeyPath, savedCmdechoValue, 3), 0);
  EXPECT_EQ(writeRegDword(HKEY_CURRENT_USER, u"\\Software", savedCmdechoValue, 3), 0);
  // Still 1: neither the null root nor the path with a leading backslash let the 3 through to the
  // good key.
  EXPECT_EQ(readRegDword(HKEY_CURRENT_USER, pelloxKeyPath, savedCmdechoValue), 1);
}

}  // namespace
