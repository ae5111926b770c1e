// A hive file that is not a sound hive: said once a session, defaults meanwhile, and moved
// aside whole before a new hive takes its place.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "registry_fixture.h"

namespace {

std::string contentsOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Written beside and renamed into place, as a file found at the next start would be.
void writeFile(const std::filesystem::path& file, const std::string& bytes) {
  const std::filesystem::path next = file.string() + ".next";
  std::ofstream(next, std::ios::binary) << bytes;
  std::filesystem::rename(next, file);
}

void runSql(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

std::size_t countOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A real hive with one setting, made through the registry calls, where the environment says.
void makeHive() {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Pellox3", 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const DWORD one = 1;
  EXPECT_EQ(RegSetValueExW(key, u"viewName", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

std::vector<std::filesystem::path> backupsOf(const std::filesystem::path& file) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
    if (entry.path().filename().string().rfind(file.filename().string() + ".damaged-", 0) == 0)
      found.push_back(entry.path());
  }
  return found;
}

using HiveDamage = RegistryTest;

TEST_F(HiveDamage, IsSaidOnceReadsTakeDefaultsAndAWriteMovesItAsideFirst) {
  struct Case {
    const char* what;
    void (*damage)(const std::filesystem::path& file);
  };
  const Case cases[] = {
      {"text in the place of the hive",
       [](const std::filesystem::path& file) {
         std::filesystem::create_directories(file.parent_path());
         writeFile(file, "not a hive");
       }},
      {"a hive whose header was overwritten",
       [](const std::filesystem::path& file) {
         makeHive();
         std::string bytes = contentsOf(file);
         bytes.replace(0, 16, "garbage garbage!");
         writeFile(file, bytes);
       }},
      {"a hive cut to half its first page",
       [](const std::filesystem::path& file) {
         makeHive();
         writeFile(file, contentsOf(file).substr(0, 2048));
       }},
      {"a hive with a damaged page inside",
       [](const std::filesystem::path& file) {
         makeHive();
         // The keys table's root page: the header is whole, the damage shows only where read.
         std::string bytes = contentsOf(file);
         ASSERT_GE(bytes.size(), 3 * 4096u);
         bytes.replace(2 * 4096, 64, std::string(64, '\xEE'));
         writeFile(file, bytes);
       }},
      {"another program's database",
       [](const std::filesystem::path& file) {
         std::filesystem::create_directories(file.parent_path());
         runSql(file, "CREATE TABLE notes (text TEXT)");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir home;
    ScopedEnv config("XDG_CONFIG_HOME", home.str());
    const std::filesystem::path file = home.path() / "hostcad" / "registry.db";
    c.damage(file);
    const std::string damaged = contentsOf(file);

    ::testing::internal::CaptureStderr();
    Key key;
    DWORD type = 0;
    std::vector<BYTE> data;
    for (int read = 0; read < 5; ++read) {
      EXPECT_ERROR(ERROR_FILE_NOT_FOUND, open(u"Software\\Pellox3", key));
      EXPECT_ERROR(ERROR_FILE_NOT_FOUND, query(HKEY_CURRENT_USER, u"anything", type, data));
    }
    const std::string saidOnReads = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(countOf(saidOnReads, "\n"), 1u) << saidOnReads;
    EXPECT_NE(saidOnReads.find(file.string() + " is damaged"), std::string::npos) << saidOnReads;
    EXPECT_NE(saidOnReads.find("move or remove it"), std::string::npos) << saidOnReads;
    EXPECT_EQ(contentsOf(file), damaged) << "a read changed the damaged file";
    EXPECT_TRUE(backupsOf(file).empty());

    ::testing::internal::CaptureStderr();
    ASSERT_ERROR(ERROR_SUCCESS, create(u"Software\\Pellox3", key));
    ASSERT_ERROR(ERROR_SUCCESS, setDword(key, u"viewName", 7));
    for (int read = 0; read < 3; ++read) EXPECT_ERROR(ERROR_SUCCESS, query(key, u"viewName", type, data));
    const std::string saidOnWrite = ::testing::internal::GetCapturedStderr();
    const std::vector<std::filesystem::path> backups = backupsOf(file);
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(contentsOf(backups[0]), damaged);
    EXPECT_EQ(countOf(saidOnWrite, "\n"), 1u) << saidOnWrite;
    EXPECT_NE(saidOnWrite.find("moved it to " + backups[0].string()), std::string::npos) << saidOnWrite;
    EXPECT_EQ(data, (std::vector<BYTE>{7, 0, 0, 0}));
  }
}

TEST_F(HiveDamage, ABackupAlreadyThereIsNeverReplaced) {
  std::filesystem::create_directories(hiveFolder());
  writeFile(hiveFile(), "first damage");
  Key key;
  ASSERT_ERROR(ERROR_SUCCESS, create(u"Software", key));
  key.reset();
  std::filesystem::remove(hiveFile());
  writeFile(hiveFile(), "second damage");
  ::testing::internal::CaptureStderr();
  ASSERT_ERROR(ERROR_SUCCESS, create(u"Software", key));
  ::testing::internal::GetCapturedStderr();
  std::vector<std::string> kept;
  for (const auto& backup : backupsOf(hiveFile())) kept.push_back(contentsOf(backup));
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first damage", "second damage"}));
}

TEST_F(HiveDamage, AHiveOfAnotherVersionIsLeftAloneAndSaidOnce) {
  makeHive();
  const std::filesystem::path next = hiveFile().string() + ".next";
  std::filesystem::copy_file(hiveFile(), next);
  runSql(next, "PRAGMA user_version = 99");
  std::filesystem::rename(next, hiveFile());
  const std::string before = contentsOf(hiveFile());
  ::testing::internal::CaptureStderr();
  Key key;
  for (int call = 0; call < 3; ++call) {
    EXPECT_ERROR(ERROR_FILE_NOT_FOUND, open(u"Software\\Pellox3", key));
    EXPECT_ERROR(ERROR_BADDB, create(u"Software\\Pellox3", key));
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(countOf(said, "\n"), 1u) << said;
  EXPECT_NE(said.find("another version"), std::string::npos) << said;
  EXPECT_EQ(contentsOf(hiveFile()), before);
  EXPECT_TRUE(backupsOf(hiveFile()).empty());
}

}  // namespace
