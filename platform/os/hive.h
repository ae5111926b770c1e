// The current user's hive on disk: a tree of keys with typed values, kept in one SQLite
// database. Every change is one transaction, so a crash leaves the hive as it was before
// or after it, and processes that write at the same time wait for each other. Reads share one
// read transaction kept open between calls: it is renewed once it is a quarter second old, and
// ended by any write of this process and, when no call comes, by a thread at that age. Every
// read sees this process's own writes at once and another's within a quarter second.
// Names are compared without regard to ASCII case and kept as first written.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "os/deadline_thread.h"
#include "os/sqlite_db.h"
#include "os/wintypes.h"

namespace platform {

using KeyId = std::int64_t;
inline constexpr KeyId kRootKeyId = 1;

using KeyPath = std::vector<std::u16string>;

struct StoredValue {
  std::u16string name;
  DWORD type = 0;
  std::vector<BYTE> data;
};

struct StoredKey {
  std::u16string name;
  std::u16string keyClass;
  std::int64_t writtenMs = 0;  // since 1970, UTC
};

struct KeyInfo {
  std::u16string keyClass;
  DWORD subKeys = 0;
  DWORD maxSubKeyLength = 0;  // UTF-16 units, without terminator
  DWORD maxClassLength = 0;
  DWORD values = 0;
  DWORD maxValueNameLength = 0;
  DWORD maxValueLength = 0;  // bytes
  std::int64_t writtenMs = 0;
};

enum class DeleteMode {
  LeafOnly,  // the key itself, refused (ERROR_ACCESS_DENIED) while it has subkeys
  Tree,      // the key and everything below it
  Contents,  // everything below the key and its values; the key stays
};

class Hive {
 public:
  enum class Mode { ExistingOnly, CreateIfMissing };

  // The hive that the environment names now. With ExistingOnly and no hive on disk, fails with
  // ERROR_FILE_NOT_FOUND and creates nothing. A damaged hive file is said once per session and
  // reads as no hive (ERROR_FILE_NOT_FOUND, so callers take their defaults); with
  // CreateIfMissing it is first moved aside to a backup, which is said too, and a new hive made.
  // A hive of another version is left alone: reads find nothing, writes fail with ERROR_BADDB.
  // The connection is reopened when the location or the file changed, and in a child process
  // after fork.
  static LONG open(Mode mode, Hive*& hive);

  // A batch (nested, open while any caller has one open): the writes made meanwhile, and the
  // reads after the first of them, go to the hive as one write transaction, taken at the first
  // write and committed when the last caller ends the batch; each call within it still
  // succeeds or fails whole. Callers hold the registry lock.
  static void beginBatch();
  static LONG endBatch();

  ~Hive();
  Hive(const Hive&) = delete;
  Hive& operator=(const Hive&) = delete;

  // Grows by one with every (re)opened file; a key id is meaningful only within one generation.
  std::uint64_t generation() const { return generation_; }
  const std::string& file() const { return file_; }

  // ERROR_SUCCESS when the key is still there, ERROR_KEY_DELETED otherwise.
  LONG checkKey(KeyId key);
  LONG openPath(KeyId base, const KeyPath& path, KeyId& result);
  // Creates the missing components of path; refused with ERROR_ACCESS_DENIED when one is
  // missing and mayCreate is false, and with ERROR_INVALID_NAME for a new name holding a control
  // character.
  LONG createPath(KeyId base, const KeyPath& path, std::u16string_view keyClass, bool mayCreate, KeyId& result,
                  bool& created);
  LONG deleteKey(KeyId base, const KeyPath& path, DeleteMode mode);

  LONG queryValue(KeyId key, std::u16string_view name, StoredValue& value);
  LONG setValue(KeyId key, std::u16string_view name, DWORD type, const std::vector<BYTE>& data);
  LONG deleteValue(KeyId key, std::u16string_view name);

  // ERROR_NO_MORE_ITEMS past the end.
  LONG enumKey(KeyId key, DWORD index, StoredKey& subKey);
  LONG enumValue(KeyId key, DWORD index, StoredValue& value);
  LONG queryInfo(KeyId key, KeyInfo& info);

 private:
  class Transaction;

  Hive();
  static Hive& instance();
  bool keptReadTooOld() const;
  void endKeptRead();
  void close();
  LONG reopen(const std::string& file, dev_t device, ino_t inode);
  // Reports an SQLite failure on standard error, naming the hive file, and maps it; a file
  // found damaged is marked so (ERROR_REGISTRY_CORRUPT) and said once, by open.
  LONG fail(int result);
  // Prints message on standard error once a session for the hive file named.
  void sayOnce(const std::string& file, const std::string& message);
  LONG findChild(KeyId parent, std::u16string_view name, KeyId& child);
  LONG touch(KeyId key);

  SqliteDb db_;
  std::string file_;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  pid_t pid_ = 0;
  std::uint64_t generation_ = 0;
  int batchDepth_ = 0;
  bool batchOpen_ = false;  // the batch's write transaction has begun
  bool damaged_ = false;
  std::string damage_;   // what SQLite said of the damaged file
  std::string saidFor_;  // the hive file whose trouble was said this session
  bool readKept_ = false;
  std::chrono::steady_clock::time_point readKeptSince_;
  DeadlineThread reaper_;  // declared last: it stops before the connection goes
};

}  // namespace platform
