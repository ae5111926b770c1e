// How the hive lies on disk: its permissions, several processes writing it, a writer that dies
// in the middle of a write, a hive file that disappears while hostcad runs, and the read
// transaction kept between calls.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "registry_fixture.h"

// POSIX leaves this declaration to the program. It is handed to each writer so that the child runs
// with this process's environment, including variables a test has set.
extern char** environ;

namespace {

// A registry_writer process; its standard output comes through a pipe.
class Writer {
 public:
  // Starts the program with its standard output joined to a pipe. The parent closes its own write
  // end after the spawn; while that stayed open, nextStored() would never meet the end of the
  // output and would block after the writer's exit.
  explicit Writer(const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    // The child has no use for the read end, so it is closed there before the program starts.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<std::string> all{REGISTRY_WRITER};
    all.insert(all.end(), args.begin(), args.end());
    // argv points into the strings of all, so all must not change from here until the spawn is
    // done. The list ends with a null pointer, as exec requires.
    std::vector<char*> argv;
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, REGISTRY_WRITER, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) throw std::runtime_error("cannot start " REGISTRY_WRITER);
    output_ = ::fdopen(fds[0], "r");
  }
  // A writer that was not waited for is killed and then reaped, so a test that leaves early on a
  // failed assertion leaves behind neither a running process nor a zombie.
  ~Writer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      wait();
    }
    if (output_ != nullptr) std::fclose(output_);
  }
  // A copy would kill the same process and close the same stream a second time.
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // The next number the writer reports as stored, or 0 at the end of its output.
  unsigned nextStored() {
    // Blocks until the writer prints a number or its output ends. Since 0 stands for the end, it
    // cannot be told from a stored round of that number.
    unsigned number = 0;
    return std::fscanf(output_, "%u", &number) == 1 ? number : 0;
  }
  // Only sends the signal; wait() must follow before the process is known to be gone. Call it
  // before wait(), which sets pid_ to 0, and a signal to process 0 goes to the test's whole
  // process group.
  void kill() { ::kill(pid_, SIGKILL); }
  // The exit status, or -1 when the process did not exit by itself.
  int wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // Tells the destructor that there is nothing left to kill or reap.
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = 0;
  FILE* output_ = nullptr;
};

std::string integrityOf(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
  std::string result = "no answer";
  if (sqlite3_step(statement) == SQLITE_ROW) result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return result;
}

// SQLite writes the magic number at the head of its rollback journal once the journal holds
// every page that the write will change, just before it changes them in the hive.
bool journalIsComplete(const std::filesystem::path& journal) {
  static const unsigned char kMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
  const int fd = ::open(journal.c_str(), O_RDONLY | O_CLOEXEC);
  // No journal, one shorter than eight bytes and one whose head is not yet filled in all count as
  // not complete.
  if (fd < 0) return false;
  unsigned char head[8] = {};
  const bool complete = ::read(fd, head, sizeof head) == sizeof head && std::equal(head, head + 8, kMagic);
  ::close(fd);
  return complete;
}

using HiveStorage = RegistryTest;

TEST_F(HiveStorage, FolderAndFilesAreTheOwnersAlone) {
  // With no mask, the permissions are exactly those the code asks for; a usual mask could hide
  // modes that are too wide. The result of create() is kept and asserted only after the mask is
  // back, since a failed assertion leaves the test at once.
  const mode_t oldMask = ::umask(0);
  ScopedEnv nested("XDG_CONFIG_HOME", dir.str() + "/made/by/hostcad");
  Key key;
  const LONG created = create(u"Software\\Pellox3", key);
  ::umask(oldMask);
  ASSERT_ERROR(ERROR_SUCCESS, created);
  ASSERT_ERROR(ERROR_SUCCESS, setDword(key, u"viewName", 1));
  namespace fs = std::filesystem;
  const fs::path configHome = dir.path() / "made/by/hostcad";
  // None of these three folders existed, so each one made on the way must be private, not just the
  // last.
  for (const fs::path& folder : {dir.path() / "made", configHome, configHome / "hostcad"}) {
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all) << folder;
  }
  // Takes in any companion file SQLite keeps beside the hive. The loop would also pass on an empty
  // folder, hence the separate check that the hive exists.
  for (const fs::directory_entry& entry : fs::directory_iterator(configHome / "hostcad")) {
    EXPECT_EQ(entry.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << entry.path();
  }
  EXPECT_TRUE(fs::exists(configHome / "hostcad/registry.db"));
}

TEST_F(HiveStorage, AnOpenFolderIsMadePrivate) {
  std::filesystem::create_directory(hiveFolder());
  // The folder is there before the hive and open to everybody, so it must be tightened and not
  // just created with the right mode.
  std::filesystem::permissions(hiveFolder(), std::filesystem::perms::all);
  Key key;
  ASSERT_ERROR(ERROR_SUCCESS, create(u"Software", key));
  EXPECT_EQ(std::filesystem::status(hiveFolder()).permissions(), std::filesystem::perms::owner_all);
}

TEST_F(HiveStorage, TwoProcessesWritingAtOnceLoseNothing) {
  constexpr int kCount = 150;
  Writer first({"many", "Software\\Race", "first", std::to_string(kCount)});
  Writer second({"many", "Software\\Race", "second", std::to_string(kCount)});
  Writer third({"many", "Software\\Race\\Own", "third", std::to_string(kCount)});
  EXPECT_EQ(first.wait(), 0);
  EXPECT_EQ(second.wait(), 0);
  EXPECT_EQ(third.wait(), 0);

  Key race;
  ASSERT_ERROR(ERROR_SUCCESS, open(u"Software\\Race", race));
  DWORD values = 0, subKeys = 0;
  ASSERT_ERROR(ERROR_SUCCESS, RegQueryInfoKeyW(race, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values,
                                               nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(values, 2u * kCount);
  EXPECT_EQ(subKeys, 1u);
  for (int i = 0; i < kCount; ++i) {
    for (const std::string prefix : {"first", "second"}) {
      const std::string name = prefix + std::to_string(i);
      DWORD type = 0;
      std::vector<BYTE> data;
      ASSERT_ERROR(ERROR_SUCCESS, query(race, std::u16string(name.begin(), name.end()).c_str(), type, data));
      EXPECT_EQ(data, (std::vector<BYTE>{static_cast<BYTE>(i), static_cast<BYTE>(i >> 8), 0, 0}));
    }
  }
  EXPECT_EQ(integrityOf(hiveFile()), "ok");
}

TEST_F(HiveStorage, AWriterKilledMidWriteLeavesTheLastStoredHive) {
  // Four mebibytes, so that overwriting the pages takes long enough for a kill to land inside it.
  constexpr std::size_t kSize = 4 << 20;
  Key key;
  ASSERT_ERROR(ERROR_SUCCESS, create(u"Software\\Pellox3", key));
  ASSERT_ERROR(ERROR_SUCCESS, setBytes(key, u"name", REG_SZ, bytesOf(u"kept")));

  // The kill comes once the writer's rollback journal is complete, that is while the writer
  // overwrites the hive's own pages; when the write happened to end first, the round does not
  // count and another one is made.
  const std::filesystem::path journal = hiveFile().string() + "-journal";
  int interrupted = 0;
  for (int attempt = 0; attempt < 20 && interrupted < 3; ++attempt) {
    Writer writer({"churn", "Software\\Pellox3", "audio", std::to_string(kSize)});
    // Waiting for one stored round makes sure that a whole "audio" value exists before the kill.
    const unsigned stored = writer.nextStored();
    ASSERT_GT(stored, 0u) << "the writer stopped early";
    // Spins without sleeping, because the time between a complete journal and the end of the write
    // is short.
    while (!journalIsComplete(journal)) {
    }
    writer.kill();
    writer.wait();
    // The writer is gone by now, so a journal that is still complete was left by an unfinished
    // write. A finished one would have disposed of it.
    if (!journalIsComplete(journal)) continue;
    ++interrupted;

    DWORD type = 0;
    std::vector<BYTE> data;
    // The first access to the hive after the kill. SQLite finds the journal left behind and
    // restores the old pages before it reads.
    ASSERT_ERROR(ERROR_SUCCESS, query(key, u"audio", type, data));
    ASSERT_EQ(data.size(), kSize);
    // One whole round's bytes, of a round that the writer finished.
    const BYTE round = data.front();
    // The writer may have finished more rounds after the one read from its output, so the byte can
    // be larger than stored.
    EXPECT_GE(round, stored);
    // A single differing byte would mean that two rounds were mixed.
    EXPECT_EQ(std::count(data.begin(), data.end(), round), static_cast<std::ptrdiff_t>(kSize));
    ASSERT_ERROR(ERROR_SUCCESS, query(key, u"name", type, data));
    EXPECT_EQ(data, bytesOf(u"kept"));
    EXPECT_FALSE(journalIsComplete(journal)) << "the interrupted write was not rolled back";
    EXPECT_EQ(integrityOf(hiveFile()), "ok");
  }
  EXPECT_EQ(interrupted, 3) << "too few kills landed inside a write";
}

TEST_F(HiveStorage, AHiveRemovedWhileRunningIsMadeAfresh) {
  Key key;
  ASSERT_ERROR(ERROR_SUCCESS, create(u"Software\\Pellox3", key));
  ASSERT_ERROR(ERROR_SUCCESS, setDword(key, u"viewName", 1));
  std::filesystem::remove_all(hiveFolder());

  Key missing;
  EXPECT_ERROR(ERROR_FILE_NOT_FOUND, open(u"Software\\Pellox3", missing));
  // The open handle refers to a key of the removed hive. Writing through it must fail and must not
  // bring the folder back; only create() does that.
  EXPECT_ERROR(ERROR_KEY_DELETED, setDword(key, u"viewName", 2));
  EXPECT_FALSE(std::filesystem::exists(hiveFolder()));
  ASSERT_ERROR(ERROR_SUCCESS, create(u"Software\\Pellox3", key));
  EXPECT_ERROR(ERROR_SUCCESS, setDword(key, u"viewName", 3));
  EXPECT_TRUE(std::filesystem::exists(hiveFile()));
}

TEST_F(HiveStorage, SomethingElseInThePlaceOfTheHiveIsNeverWrittenOver) {
  std::filesystem::create_directories(hiveFolder());
  {
    FILE* other = std::fopen(hiveFile().c_str(), "w");
    std::fputs("not a hive", other);
    std::fclose(other);
  }
  Key key;
  ::testing::internal::CaptureStderr();
  EXPECT_ERROR(ERROR_SUCCESS, create(u"Software", key));
  ::testing::internal::GetCapturedStderr();
  // It is kept whole beside the new hive.
  std::vector<std::filesystem::path> kept;
  for (const auto& entry : std::filesystem::directory_iterator(hiveFolder())) {
    if (entry.path() != hiveFile()) kept.push_back(entry.path());
  }
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(std::filesystem::file_size(kept[0]), 10u);
  EXPECT_EQ(integrityOf(hiveFile()), "ok");
}

TEST_F(HiveStorage, KeptReadsSeeThisProcesssChangesAtOnce) {
  Key key;
  ASSERT_ERROR(ERROR_SUCCESS, create(u"Software\\Pellox3", key));
  ASSERT_ERROR(ERROR_SUCCESS, setDword(key, u"viewName", 1));
  DWORD type = 0;
  std::vector<BYTE> data;
  ASSERT_ERROR(ERROR_SUCCESS, query(key, u"viewName", type, data));
  EXPECT_EQ(data, (std::vector<BYTE>{1, 0, 0, 0}));
  ASSERT_ERROR(ERROR_SUCCESS, setDword(key, u"viewName", 2));
  ASSERT_ERROR(ERROR_SUCCESS, query(key, u"viewName", type, data));
  EXPECT_EQ(data, (std::vector<BYTE>{2, 0, 0, 0}));
  ASSERT_ERROR(ERROR_SUCCESS, RegDeleteValueW(key, u"viewName"));
  EXPECT_ERROR(ERROR_FILE_NOT_FOUND, query(key, u"viewName", type, data));
  ASSERT_ERROR(ERROR_SUCCESS, RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\Pellox3"));
  EXPECT_ERROR(ERROR_KEY_DELETED, query(key, u"viewName", type, data));
  std::filesystem::remove_all(hiveFolder());
  // A hive removed from outside shows once the kept read has ended, at a quarter second.
  Key missing;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  LONG status = ERROR_SUCCESS;
  while ((status = open(u"Software", missing)) == ERROR_SUCCESS && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::yield();
  EXPECT_ERROR(ERROR_FILE_NOT_FOUND, status);
}

TEST_F(HiveStorage, AnotherProcessWritesWhileThisOneKeepsAReadAndIsIdle) {
  Key key;
  ASSERT_ERROR(ERROR_SUCCESS, create(u"Software\\Pellox3", key));
  ASSERT_ERROR(ERROR_SUCCESS, setDword(key, u"viewName", 1));
  DWORD type = 0;
  std::vector<BYTE> data;
  for (int burst = 0; burst < 100; ++burst) ASSERT_ERROR(ERROR_SUCCESS, query(key, u"viewName", type, data));
  // Nothing more is called here: the kept read must end by itself, or the writer gives up
  // after the busy timeout with nothing stored.
  Writer writer({"churn", "Software\\Pellox3", "churned", "16"});
  const unsigned stored = writer.nextStored();
  EXPECT_GT(stored, 0u) << "the writer gave up";
  // A write another process has made is seen by the next read here, whole.
  ASSERT_ERROR(ERROR_SUCCESS, query(key, u"churned", type, data));
  ASSERT_EQ(data.size(), 16u);
  EXPECT_EQ(std::count(data.begin(), data.end(), data.front()), 16);
}

}  // namespace
