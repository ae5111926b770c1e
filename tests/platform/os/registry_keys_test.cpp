#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "registry_fixture.h"

namespace {

using RegistryKeys = RegistryTest;

// Collects names by raising the index until ERROR_NO_MORE_ITEMS. A different error is recorded as
// a test failure and also ends the loop, which would otherwise run on with the same error.
std::vector<std::u16string> subKeyNames(HKEY key) {
  std::vector<std::u16string> names;
  for (DWORD index = 0;; ++index) {
    WCHAR name[256];
    // The size is both input and output: it goes in as the room in the buffer and comes back as
    // the name's length, so it must be set again for each call.
    DWORD size = 256;
    const LONG status = RegEnumKeyExW(key, index, name, &size, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) break;
    EXPECT_ERROR(ERROR_SUCCESS, status);
    if (status != ERROR_SUCCESS) break;
    names.emplace_back(name, size);
  }
  return names;
}

TEST_F(RegistryKeys, ReadingAnEmptyAccountFindsNothingAndCreatesNothing) {
  Key key;
  EXPECT_ERROR(ERROR_FILE_NOT_FOUND, open(u"Software\\Pellox3", key));
  EXPECT_EQ(key.get(), nullptr);
  DWORD size = 0;
  EXPECT_ERROR(ERROR_FILE_NOT_FOUND, RegQueryValueExW(HKEY_CURRENT_USER, u"name", nullptr, nullptr, nullptr, &size));
  WCHAR name[16];
  DWORD nameSize = 16;
  EXPECT_ERROR(ERROR_NO_MORE_ITEMS,
               RegEnumKeyExW(HKEY_CURRENT_USER, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr));
  DWORD subKeys = 99, values = 99;
  EXPECT_ERROR(ERROR_SUCCESS, RegQueryInfoKeyW(HKEY_CURRENT_USER, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr,
                                               &values, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(subKeys, 0u);
  EXPECT_EQ(values, 0u);
  EXPECT_ERROR(ERROR_FILE_NOT_FOUND, RegDeleteKeyW(HKEY_CURRENT_USER, u"Software"));
  EXPECT_ERROR(ERROR_FILE_NOT_FOUND, RegDeleteValueW(HKEY_CURRENT_USER, u"name"));
  Key root;
  EXPECT_ERROR(ERROR_SUCCESS, open(nullptr, root));
  EXPECT_TRUE(configFolderEmpty());
}

TEST_F(RegistryKeys, CreateMakesEveryMissingComponentAndTellsWhichHappened) {
  Key key;
  DWORD disposition = 0;
  ASSERT_ERROR(ERROR_SUCCESS, create(u"Software\\Pellox3\\VoiceREC", key, KEY_WRITE, &disposition));
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  // One create call made all three levels, so each shorter path must open by itself.
  for (const char16_t* path : {u"Software", u"Software\\Pellox3", u"Software\\Pellox3\\VoiceREC"}) {
    Key part;
    EXPECT_ERROR(ERROR_SUCCESS, open(path, part));
  }
  ASSERT_ERROR(ERROR_SUCCESS, create(u"Software\\Pellox3\\VoiceREC", key, KEY_WRITE, &disposition));
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  // The disposition speaks for the last component: Software\Pellox3 is already there, yet the
  // result is a new key.
  ASSERT_ERROR(ERROR_SUCCESS, create(u"Software\\Pellox3\\VoicePlay", key, KEY_WRITE, &disposition));
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
}

TEST_F(RegistryKeys, NamesMatchWithoutCaseAndKeepTheirFirstCase) {
  Key key;
  ASSERT_ERROR(ERROR_SUCCESS, create(u"Software\\Pellox3", key));
  DWORD disposition = 0;
  // The second spelling must find the first key. If it made another one, the listing at the end
  // would show two names.
  ASSERT_ERROR(ERROR_SUCCESS, create(u"SOFTWARE\\PELLOX3", key, KEY_ALL_ACCESS, &disposition));
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  Key opened;
  EXPECT_ERROR(ERROR_SUCCESS, open(u"software\\pellox3", opened));
  Key software;
  ASSERT_ERROR(ERROR_SUCCESS, open(u"Software", software));
  // The listing keeps the spelling of the first create; the later capitals don't rename the key.
  EXPECT_EQ(subKeyNames(software), std::vector<std::u16string>{u"Pellox3"});
}

TEST_F(RegistryKeys, SubKeysEnumerateInNameOrderWithoutCase) {
  Key parent;
  ASSERT_ERROR(ERROR_SUCCESS, create(u"Software\\Order", parent));
  for (const char16_t* name : {u"gamma", u"Alpha", u"beta", u"Beta2", u"ALPHA1"}) {
    Key child;
    ASSERT_ERROR(ERROR_SUCCESS, RegCreateKeyExW(parent, name, 0, nullptr, 0, KEY_READ, nullptr, child.out(), nullptr));
  }
  EXPECT_EQ(subKeyNames(parent), (std::vector<std::u16string>{u"Alpha", u"ALPHA1", u"beta", u"Beta2", u"gamma"}));

  WCHAR small[4];
  DWORD size = 4;
  EXPECT_ERROR(ERROR_MORE_DATA, RegEnumKeyExW(parent, 0, small, &size, nullptr, nullptr, nullptr, nullptr));
  DWORD subKeys = 0, longest = 0;
  ASSERT_ERROR(ERROR_SUCCESS, RegQueryInfoKeyW(parent, nullptr, nullptr, nullptr, &subKeys, &longest, nullptr, nullptr,
                                               nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(subKeys, 5u);
  EXPECT_EQ(longest, 6u);
}

TEST_F(RegistryKeys, PathsAreCheckedAndTrailingSeparatorsIgnored) {
  Key key;
  // A leading separator is an error, unlike a trailing or doubled one, which the later calls
  // accept.
  EXPECT_ERROR(ERROR_BAD_PATHNAME, create(u"\\Software", key));
  // The limit is for one component: 256 characters are refused and 255 still pass.
  EXPECT_ERROR(ERROR_INVALID_PARAMETER, create(std::u16string(256, u'k').c_str(), key));
  EXPECT_ERROR(ERROR_SUCCESS, create(std::u16string(255, u'k').c_str(), key));
  EXPECT_ERROR(ERROR_SUCCESS, create(u"Software\\Pellox3\\", key));
  Key same;
  // The doubled separator counts as one, so this finds the key that was created with a trailing
  // separator.
  EXPECT_ERROR(ERROR_SUCCESS, open(u"Software\\\\Pellox3", same));
  // Volatile keys are refused outright instead of being stored as lasting ones.
  EXPECT_ERROR(ERROR_INVALID_PARAMETER,
               RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Volatile", 0, nullptr, REG_OPTION_VOLATILE,
                               KEY_ALL_ACCESS, nullptr, key.out(), nullptr));
}

TEST_F(RegistryKeys, HandlesAreCheckedAndClosedOnce) {
  Key key;
  ASSERT_ERROR(ERROR_SUCCESS, create(u"Software\\Pellox3", key));
  // Keeps a bare copy of the handle, so that it can still be tried after the Key object has let go
  // of it.
  HKEY raw = key.get();
  EXPECT_ERROR(ERROR_SUCCESS, RegCloseKey(raw));
  *key.out() = nullptr;
  // A closed handle is recognised as such, both by a further close and by a write.
  EXPECT_ERROR(ERROR_INVALID_HANDLE, RegCloseKey(raw));
  EXPECT_ERROR(ERROR_INVALID_HANDLE, setDword(raw, u"x", 1));
  // Closing the predefined root succeeds, though no call opened it.
  EXPECT_ERROR(ERROR_SUCCESS, RegCloseKey(HKEY_CURRENT_USER));
}

TEST_F(RegistryKeys, AccessRightsOfTheHandleAreHonoured) {
  Key writable;
  ASSERT_ERROR(ERROR_SUCCESS, create(u"Software\\Pellox3", writable));
  ASSERT_ERROR(ERROR_SUCCESS, setDword(writable, u"viewName", 1));

  Key readOnly;
  ASSERT_ERROR(ERROR_SUCCESS, open(u"Software\\Pellox3", readOnly, KEY_QUERY_VALUE));
  EXPECT_ERROR(ERROR_ACCESS_DENIED, setDword(readOnly, u"viewName", 2));
  EXPECT_ERROR(ERROR_ACCESS_DENIED, RegDeleteValueW(readOnly, u"viewName"));
  WCHAR name[16];
  DWORD size = 16;
  EXPECT_ERROR(ERROR_ACCESS_DENIED, RegEnumKeyExW(readOnly, 0, name, &size, nullptr, nullptr, nullptr, nullptr));
  Key child;
  EXPECT_ERROR(ERROR_ACCESS_DENIED,
               RegCreateKeyExW(readOnly, u"New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, child.out(), nullptr));

  Key writeOnly;
  ASSERT_ERROR(ERROR_SUCCESS, open(u"Software\\Pellox3", writeOnly, KEY_SET_VALUE));
  DWORD type = 0;
  std::vector<BYTE> data;
  EXPECT_ERROR(ERROR_ACCESS_DENIED, query(writeOnly, u"viewName", type, data));
  EXPECT_ERROR(ERROR_SUCCESS, setDword(writeOnly, u"viewName", 3));

  // Opening an existing subkey needs no right to create one.
  ASSERT_ERROR(ERROR_SUCCESS, create(u"Software\\Pellox3\\VoiceREC", child));
  EXPECT_ERROR(ERROR_SUCCESS,
               RegCreateKeyExW(readOnly, u"VoiceREC", 0, nullptr, 0, KEY_READ, nullptr, child.out(), nullptr));
}

TEST_F(RegistryKeys, DeletingKeys) {
  Key key;
  ASSERT_ERROR(ERROR_SUCCESS, create(u"Software\\Pellox3\\VoiceREC", key));
  ASSERT_ERROR(ERROR_SUCCESS, setDword(key, u"left", 10));
  // The key still has the subkey VoiceREC, and RegDeleteKeyW does not remove a key that has
  // subkeys.
  EXPECT_ERROR(ERROR_ACCESS_DENIED, RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\Pellox3"));
  EXPECT_ERROR(ERROR_FILE_NOT_FOUND, RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\Missing"));
  EXPECT_ERROR(ERROR_ACCESS_DENIED, RegDeleteKeyW(HKEY_CURRENT_USER, u""));
  // Deletes the key while a handle to it is open; the open handle does not hold the deletion back.
  EXPECT_ERROR(ERROR_SUCCESS, RegDeleteKeyW(HKEY_CURRENT_USER, u"software\\pellox3\\voicerec"));

  // A handle to a deleted key reports so, and can still be closed.
  DWORD type = 0;
  std::vector<BYTE> data;
  EXPECT_ERROR(ERROR_KEY_DELETED, query(key, u"left", type, data));
  EXPECT_ERROR(ERROR_KEY_DELETED, setDword(key, u"left", 11));
  Key child;
  // Creating below a deleted key must fail too, or the new subkey would have no parent.
  EXPECT_ERROR(ERROR_KEY_DELETED,
               RegCreateKeyExW(key, u"Sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, child.out(), nullptr));
  EXPECT_ERROR(ERROR_SUCCESS, RegCloseKey(key.get()));
  *key.out() = nullptr;

  // A key created again under the same name is a new key.
  ASSERT_ERROR(ERROR_SUCCESS, create(u"Software\\Pellox3\\VoiceREC", key));
  // The value "left" does not come back with the name, so nothing of the old key was kept.
  EXPECT_ERROR(ERROR_FILE_NOT_FOUND, query(key, u"left", type, data));
}

TEST_F(RegistryKeys, DeletingTrees) {
  Key key;
  ASSERT_ERROR(ERROR_SUCCESS, create(u"Software\\Pellox3\\VoiceREC\\Deep", key));
  // The same Key is used again, so from here on it refers to VoicePlay and the handle to Deep is
  // closed.
  ASSERT_ERROR(ERROR_SUCCESS, create(u"Software\\Pellox3\\VoicePlay", key));
  ASSERT_ERROR(ERROR_SUCCESS, setDword(key, u"top", 1));
  Key pellox;
  ASSERT_ERROR(ERROR_SUCCESS, create(u"Software\\Pellox3", pellox));
  ASSERT_ERROR(ERROR_SUCCESS, setDword(pellox, u"viewName", 1));

  // Without a subkey only what lies below goes, values included.
  ASSERT_ERROR(ERROR_SUCCESS, RegDeleteTreeW(pellox, nullptr));
  // The pellox handle stays usable, since its own key was not deleted, only emptied.
  EXPECT_TRUE(subKeyNames(pellox).empty());
  DWORD type = 0;
  std::vector<BYTE> data;
  EXPECT_ERROR(ERROR_FILE_NOT_FOUND, query(pellox, u"viewName", type, data));
  // This handle is for VoicePlay, one of the subkeys removed by the call above.
  EXPECT_ERROR(ERROR_KEY_DELETED, setDword(key, u"top", 2));

  // Puts a subkey back, so that the next deletion has a tree to remove and not just a bare key.
  ASSERT_ERROR(ERROR_SUCCESS, create(u"Software\\Pellox3\\VoiceREC", key));
  EXPECT_ERROR(ERROR_SUCCESS, RegDeleteTreeW(HKEY_CURRENT_USER, u"Software\\Pellox3"));
  Key gone;
  EXPECT_ERROR(ERROR_FILE_NOT_FOUND, open(u"Software\\Pellox3", gone));
  // A second deletion finds nothing and says so.
  EXPECT_ERROR(ERROR_FILE_NOT_FOUND, RegDeleteTreeW(HKEY_CURRENT_USER, u"Software\\Pellox3"));
  Key software;
  ASSERT_ERROR(ERROR_SUCCESS, open(u"Software", software));
  // The parent Software outlives the deletion and is left without subkeys.
  EXPECT_TRUE(subKeyNames(software).empty());
}

}  // namespace
