#include "os/hive.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>

#include "os/errno_error.h"
#include "os/hive_damage.h"
#include "os/hive_file.h"
#include "os/hive_location.h"
#include "os/last_error.h"
#include "os/registry_call.h"
#include "text/utf.h"

namespace platform {

namespace {

constexpr int kBusyTimeoutMs = 10000;
// How long a kept read may hold the hive's read lock: writers in other processes wait as long.
constexpr std::chrono::milliseconds kSharedReadLifetime{250};

// Names are matched by this form, while the name as written is stored beside it. Inserts and
// lookups must both use it, or a stored name would not be found again.
std::string folded(std::u16string_view name) {
  std::u16string upper(name);
  for (char16_t& c : upper) c = foldAscii(c);
  return toUtf8(upper);
}

// Wall clock time, because it is stored in the file and read by later runs; the age of a kept read
// uses the steady clock instead.
std::int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Lengths are reported in UTF-16 units, not stored bytes: a euro sign takes three bytes in UTF-8
// but counts as 1.
DWORD length16(const std::string& utf8) { return static_cast<DWORD>(fromUtf8(utf8).size()); }

// Key names are made of printable characters (values' names may hold anything): a control
// character, a line break above all, would have no place in the registry's text form.
bool printableKeyName(std::u16string_view name) {
  return std::none_of(name.begin(), name.end(), [](char16_t c) { return c < 0x20 || c == 0x7F; });
}

}  // namespace

// One SQLite transaction, rolled back unless committed. Writers take the write lock at the
// start, so two writers queue up (through the busy timeout) instead of failing. A read joins the
// read transaction kept from the reads before it (starting one when there is none, or a new one
// when it is too old) and leaves it open, so that a burst of reads (a regeneration reads a
// setting for every entity it draws) takes the hive's lock once; a write ends it first. Inside a
// batch, each call is a savepoint of the batch's one write transaction, so that it still
// succeeds or fails whole.
class Hive::Transaction {
 public:
  enum class Kind { Read, Write };

  Transaction(Hive& hive, Kind kind) : hive_(hive) {
    if (hive_.batchDepth_ > 0 && (kind == Kind::Write || hive_.batchOpen_)) {
      beginInBatch();
      return;
    }
    if (kind == Kind::Read) {
      shared_ = true;
      if (hive_.readKept_ && sqlite3_get_autocommit(hive_.db_.get()) == 0 && !hive_.keptReadTooOld()) {
        began_ = SQLITE_OK;
        return;
      }
      hive_.endKeptRead();
      began_ = hive_.db_.exec("BEGIN");
      if (began_ == SQLITE_OK) {
        hive_.readKept_ = true;
        hive_.readKeptSince_ = std::chrono::steady_clock::now();
        hive_.reaper_.arm(hive_.readKeptSince_ + kSharedReadLifetime);
      }
      return;
    }
    hive_.endKeptRead();
    began_ = hive_.db_.exec("BEGIN IMMEDIATE");
  }
  ~Transaction() {
    if (began_ != SQLITE_OK || committed_ || shared_) return;
    hive_.db_.exec(savepoint_ ? "ROLLBACK TO call; RELEASE call" : "ROLLBACK");
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  LONG began() { return began_ == SQLITE_OK ? ERROR_SUCCESS : hive_.fail(began_); }
  LONG commit() {
    if (shared_) return ERROR_SUCCESS;
    const int result = hive_.db_.exec(savepoint_ ? "RELEASE call" : "COMMIT");
    if (result != SQLITE_OK) return hive_.fail(result);
    committed_ = true;
    return ERROR_SUCCESS;
  }

 private:
  void beginInBatch() {
    if (!hive_.batchOpen_) {
      hive_.endKeptRead();
      began_ = hive_.db_.exec("BEGIN IMMEDIATE");
      if (began_ != SQLITE_OK) return;
      hive_.batchOpen_ = true;
    }
    savepoint_ = true;
    began_ = hive_.db_.exec("SAVEPOINT call");
  }

  Hive& hive_;
  int began_ = SQLITE_OK;
  bool shared_ = false;
  bool savepoint_ = false;
  bool committed_ = false;
};

Hive::Hive()
    : reaper_([] {
        RegistryCall call;
        Hive& hive = instance();
        if (hive.keptReadTooOld()) hive.endKeptRead();
      }) {}

Hive::~Hive() {
  reaper_.stop();
  if (pid_ != ::getpid()) db_.abandon();
}

Hive& Hive::instance() {
  static Hive hive;
  return hive;
}

void Hive::beginBatch() { ++instance().batchDepth_; }

LONG Hive::endBatch() {
  Hive& hive = instance();
  if (--hive.batchDepth_ > 0 || !hive.batchOpen_) return ERROR_SUCCESS;
  hive.batchOpen_ = false;
  if (!hive.db_ || hive.pid_ != ::getpid() || sqlite3_get_autocommit(hive.db_.get()) != 0) return ERROR_SUCCESS;
  const int result = hive.db_.exec("COMMIT");
  if (result == SQLITE_OK) return ERROR_SUCCESS;
  const LONG error = hive.fail(result);
  hive.db_.exec("ROLLBACK");
  return error;
}

bool Hive::keptReadTooOld() const {
  return readKept_ && std::chrono::steady_clock::now() - readKeptSince_ >= kSharedReadLifetime;
}

void Hive::endKeptRead() {
  if (!readKept_) return;
  readKept_ = false;
  // A child process leaves its parent's connection alone.
  if (!db_ || pid_ != ::getpid() || sqlite3_get_autocommit(db_.get()) != 0) return;
  // COMMIT releases the read lock. If it fails, ROLLBACK keeps the transaction from staying open
  // and blocking the next BEGIN.
  if (db_.exec("COMMIT") != SQLITE_OK) db_.exec("ROLLBACK");
}

LONG Hive::open(Mode mode, Hive*& result) {
  Hive& hive = instance();
  const std::optional<HiveLocation> location = hiveLocation();
  if (!location) {
    std::fprintf(stderr, "hostcad: settings hive: no home folder to keep it in\n");
    return ERROR_PATH_NOT_FOUND;
  }
  // A fresh kept read holds the file open: a hive replaced or removed meanwhile shows at the
  // renewal, like any other change from outside.
  if (hive.readKept_ && !hive.keptReadTooOld() && hive.file_ == location->file && hive.pid_ == ::getpid()) {
    result = &hive;
    return ERROR_SUCCESS;
  }
  struct stat st {};
  if (::stat(location->file.c_str(), &st) != 0) {
    if (errno != ENOENT) return static_cast<LONG>(errorFromErrno(errno));
    hive.close();
    if (mode == Mode::ExistingOnly) return ERROR_FILE_NOT_FOUND;
    if (LONG created = createHiveFile(*location); created != ERROR_SUCCESS) return created;
    if (::stat(location->file.c_str(), &st) != 0) return static_cast<LONG>(errorFromErrno(errno));
  }
  const bool sameFile =
      hive.pid_ == ::getpid() && hive.file_ == location->file && hive.device_ == st.st_dev && hive.inode_ == st.st_ino;
  // A file found damaged is not opened again at every call while it stays where it is.
  const bool knownDamaged = hive.damaged_ && !hive.db_ && sameFile;
  if (knownDamaged || !hive.db_ || hive.damaged_ || !sameFile) {
    LONG reopened = knownDamaged ? ERROR_REGISTRY_CORRUPT : hive.reopen(location->file, st.st_dev, st.st_ino);
    if (reopened == ERROR_REGISTRY_CORRUPT) {
      // Reads go on with the defaults; the first write moves the damaged file out of the way
      // and starts a new hive, so nothing is ever written over it.
      if (mode == Mode::ExistingOnly) {
        hive.sayOnce(location->file,
                     "settings hive " + location->file + " is damaged (" + hive.damage_ +
                         "); using default settings. Before a setting is next saved, hostcad moves it aside to a "
                         "backup beside it; move or remove it yourself to start afresh now");
        return ERROR_FILE_NOT_FOUND;
      }
      const std::string reason = hive.damage_;
      std::string backup;
      hive.close();
      if (LONG moved = moveDamagedHiveAside(location->file, backup); moved != ERROR_SUCCESS) return moved;
      std::fprintf(stderr, "hostcad: settings hive %s was damaged (%s); moved it to %s and started a new hive\n",
                   location->file.c_str(), reason.c_str(), backup.c_str());
      if (LONG created = createHiveFile(*location); created != ERROR_SUCCESS) return created;
      if (::stat(location->file.c_str(), &st) != 0) return static_cast<LONG>(errorFromErrno(errno));
      reopened = hive.reopen(location->file, st.st_dev, st.st_ino);
    }
    if (reopened == ERROR_BADDB && mode == Mode::ExistingOnly) return ERROR_FILE_NOT_FOUND;
    if (reopened != ERROR_SUCCESS) return reopened;
  }
  result = &hive;
  return ERROR_SUCCESS;
}

void Hive::sayOnce(const std::string& file, const std::string& message) {
  if (saidFor_ == file) return;
  saidFor_ = file;
  std::fprintf(stderr, "hostcad: %s\n", message.c_str());
}

void Hive::close() {
  readKept_ = false;
  batchOpen_ = false;
  if (pid_ != ::getpid()) db_.abandon();
  db_ = SqliteDb();
  file_.clear();
}

LONG Hive::reopen(const std::string& file, dev_t device, ino_t inode) {
  close();
  damaged_ = false;
  damage_.clear();
  device_ = device;
  inode_ = inode;
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  db_ = SqliteDb(raw);
  file_ = file;
  pid_ = ::getpid();
  if (opened != SQLITE_OK) {
    const LONG error = fail(opened);
    db_ = SqliteDb();
    return error;
  }
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  int result = db_.exec("PRAGMA foreign_keys = ON; PRAGMA synchronous = FULL");
  SqliteStatement id(raw, "PRAGMA application_id");
  SqliteStatement version(raw, "PRAGMA user_version");
  if (result == SQLITE_OK && (result = id.step()) == SQLITE_ROW) result = version.step();
  if (result != SQLITE_ROW) {
    const LONG error = fail(result == SQLITE_OK ? SQLITE_ERROR : result);
    db_ = SqliteDb();
    return error;
  }
  if (id.integer(0) != kHiveApplicationId) {
    damaged_ = true;
    damage_ = "another program's database";
    db_ = SqliteDb();
    return ERROR_REGISTRY_CORRUPT;
  }
  // Damage inside the file shows only when a damaged page is read; the hive is small, so the
  // whole of it is checked once, as it is opened, rather than written on while damaged.
  SqliteStatement check(raw, "PRAGMA quick_check(1)");
  if ((result = check.step()) != SQLITE_ROW) {
    const LONG error = fail(result);
    db_ = SqliteDb();
    return error;
  }
  if (check.text(0) != "ok") {
    damaged_ = true;
    damage_ = sqlite3_errstr(SQLITE_CORRUPT);
    db_ = SqliteDb();
    return ERROR_REGISTRY_CORRUPT;
  }
  if (version.integer(0) != kHiveVersion) {
    sayOnce(file, "settings hive " + file +
                      " was written by another version of hostcad; using default settings "
                      "and saving none while it is there");
    db_ = SqliteDb();
    return ERROR_BADDB;
  }
  ++generation_;
  return ERROR_SUCCESS;
}

LONG Hive::fail(int result) {
  // A file that is no sound database is said once, where it is found, not at every call.
  if (isDamageResult(result)) {
    damaged_ = true;
    damage_ = sqlite3_errstr(result);
    return ERROR_REGISTRY_CORRUPT;
  }
  std::fprintf(stderr, "hostcad: settings hive %s: %s\n", file_.c_str(),
               db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(result));
  return errorFromSqlite(result);
}

// A caller's id can outlive its key; that gives ERROR_KEY_DELETED, apart from real database
// errors.
LONG Hive::checkKey(KeyId key) {
  SqliteStatement query(db_.get(), "SELECT 1 FROM keys WHERE id = ?");
  const int result = query.bind(1, key).step();
  if (result == SQLITE_ROW) return ERROR_SUCCESS;
  return result == SQLITE_DONE ? ERROR_KEY_DELETED : fail(result);
}

// The parent is passed by value and child is written only on a match, so path walks may pass the
// same variable for both.
LONG Hive::findChild(KeyId parent, std::u16string_view name, KeyId& child) {
  SqliteStatement query(db_.get(), "SELECT id FROM keys WHERE parent = ? AND folded = ?");
  const int result = query.bind(1, parent).bind(2, folded(name)).step();
  if (result == SQLITE_ROW) {
    child = query.integer(0);
    return ERROR_SUCCESS;
  }
  return result == SQLITE_DONE ? ERROR_FILE_NOT_FOUND : fail(result);
}

// Sets a key's time of last change. It belongs inside the caller's write transaction, so the time
// and the change are kept or undone together.
LONG Hive::touch(KeyId key) {
  SqliteStatement update(db_.get(), "UPDATE keys SET written = ? WHERE id = ?");
  const int result = update.bind(1, nowMs()).bind(2, key).step();
  return result == SQLITE_DONE ? ERROR_SUCCESS : fail(result);
}

LONG Hive::openPath(KeyId base, const KeyPath& path, KeyId& result) {
  // One transaction around the walk makes all steps see the same state of the tree. An empty path
  // yields base itself.
  Transaction transaction(*this, Transaction::Kind::Read);
  if (LONG began = transaction.began(); began != ERROR_SUCCESS) return began;
  if (LONG status = checkKey(base); status != ERROR_SUCCESS) return status;
  KeyId key = base;
  for (const std::u16string& name : path) {
    if (LONG status = findChild(key, name, key); status != ERROR_SUCCESS) return status;
  }
  result = key;
  return transaction.commit();
}

LONG Hive::createPath(KeyId base, const KeyPath& path, std::u16string_view keyClass, bool mayCreate, KeyId& result,
                      bool& created) {
  Transaction transaction(*this, Transaction::Kind::Write);
  if (LONG began = transaction.began(); began != ERROR_SUCCESS) return began;
  if (LONG status = checkKey(base); status != ERROR_SUCCESS) return status;
  KeyId key = base;
  created = false;
  for (std::size_t i = 0; i < path.size(); ++i) {
    KeyId child = 0;
    LONG status = findChild(key, path[i], child);
    created = status == ERROR_FILE_NOT_FOUND;
    if (created) {
      if (!mayCreate) return ERROR_ACCESS_DENIED;
      if (!printableKeyName(path[i])) return ERROR_INVALID_NAME;
      SqliteStatement insert(db_.get(),
                             "INSERT INTO keys (parent, name, folded, class, written) "
                             "VALUES (?, ?, ?, ?, ?)");
      const bool last = i + 1 == path.size();
      const int inserted = insert.bind(1, key)
                               .bind(2, toUtf8(path[i]))
                               .bind(3, folded(path[i]))
                               .bind(4, last ? toUtf8(keyClass) : std::string())
                               .bind(5, nowMs())
                               .step();
      if (inserted != SQLITE_DONE) return fail(inserted);
      child = sqlite3_last_insert_rowid(db_.get());
      status = touch(key);
    }
    if (status != ERROR_SUCCESS) return status;
    key = child;
  }
  if (LONG committed = transaction.commit(); committed != ERROR_SUCCESS) return committed;
  result = key;
  return ERROR_SUCCESS;
}

LONG Hive::deleteKey(KeyId base, const KeyPath& path, DeleteMode mode) {
  Transaction transaction(*this, Transaction::Kind::Write);
  if (LONG began = transaction.began(); began != ERROR_SUCCESS) return began;
  if (LONG status = checkKey(base); status != ERROR_SUCCESS) return status;
  KeyId key = base;
  for (const std::u16string& name : path) {
    if (LONG status = findChild(key, name, key); status != ERROR_SUCCESS) return status;
  }
  // Read while the row still exists; the parent's time is updated after the key is gone.
  SqliteStatement parentQuery(db_.get(), "SELECT parent FROM keys WHERE id = ?");
  int result = parentQuery.bind(1, key).step();
  if (result != SQLITE_ROW) return fail(result);
  const KeyId parent = parentQuery.integer(0);

  // Empties the key but keeps it, which is why this mode is handled before the root is refused.
  if (mode == DeleteMode::Contents) {
    SqliteStatement subKeys(db_.get(), "DELETE FROM keys WHERE parent = ?");
    SqliteStatement values(db_.get(), "DELETE FROM key_values WHERE key = ?");
    if ((result = subKeys.bind(1, key).step()) != SQLITE_DONE) return fail(result);
    if ((result = values.bind(1, key).step()) != SQLITE_DONE) return fail(result);
    if (LONG status = touch(key); status != ERROR_SUCCESS) return status;
    return transaction.commit();
  }
  if (key == kRootKeyId) return ERROR_ACCESS_DENIED;
  // One child is enough to refuse, so the query stops at the first.
  if (mode == DeleteMode::LeafOnly) {
    SqliteStatement children(db_.get(), "SELECT 1 FROM keys WHERE parent = ? LIMIT 1");
    result = children.bind(1, key).step();
    if (result == SQLITE_ROW) return ERROR_ACCESS_DENIED;
    if (result != SQLITE_DONE) return fail(result);
  }
  SqliteStatement remove(db_.get(), "DELETE FROM keys WHERE id = ?");
  if ((result = remove.bind(1, key).step()) != SQLITE_DONE) return fail(result);
  if (LONG status = touch(parent); status != ERROR_SUCCESS) return status;
  return transaction.commit();
}

LONG Hive::queryValue(KeyId key, std::u16string_view name, StoredValue& value) {
  Transaction transaction(*this, Transaction::Kind::Read);
  if (LONG began = transaction.began(); began != ERROR_SUCCESS) return began;
  if (LONG status = checkKey(key); status != ERROR_SUCCESS) return status;
  SqliteStatement query(db_.get(), "SELECT name, type, data FROM key_values WHERE key = ? AND folded = ?");
  const int result = query.bind(1, key).bind(2, folded(name)).step();
  // The key was found above, so no row here means that only the value is missing.
  if (result == SQLITE_DONE) return ERROR_FILE_NOT_FOUND;
  if (result != SQLITE_ROW) return fail(result);
  // Gives back the name as it was stored, which may differ in case from the one asked for.
  value.name = fromUtf8(query.text(0));
  value.type = static_cast<DWORD>(query.integer(1));
  value.data = query.blob(2);
  return transaction.commit();
}

LONG Hive::setValue(KeyId key, std::u16string_view name, DWORD type, const std::vector<BYTE>& data) {
  Transaction transaction(*this, Transaction::Kind::Write);
  if (LONG began = transaction.began(); began != ERROR_SUCCESS) return began;
  if (LONG status = checkKey(key); status != ERROR_SUCCESS) return status;
  // An existing value keeps its name as first written and its place in the enumeration.
  SqliteStatement upsert(db_.get(),
                         "INSERT INTO key_values (key, name, folded, type, data) "
                         "VALUES (?, ?, ?, ?, ?) ON CONFLICT (key, folded) "
                         "DO UPDATE SET type = excluded.type, data = excluded.data");
  const int result = upsert.bind(1, key)
                         .bind(2, toUtf8(name))
                         .bind(3, folded(name))
                         .bind(4, static_cast<std::int64_t>(type))
                         .bindBlob(5, data)
                         .step();
  if (result != SQLITE_DONE) return fail(result);
  if (LONG status = touch(key); status != ERROR_SUCCESS) return status;
  return transaction.commit();
}

LONG Hive::deleteValue(KeyId key, std::u16string_view name) {
  Transaction transaction(*this, Transaction::Kind::Write);
  if (LONG began = transaction.began(); began != ERROR_SUCCESS) return began;
  if (LONG status = checkKey(key); status != ERROR_SUCCESS) return status;
  SqliteStatement remove(db_.get(), "DELETE FROM key_values WHERE key = ? AND folded = ?");
  const int result = remove.bind(1, key).bind(2, folded(name)).step();
  if (result != SQLITE_DONE) return fail(result);
  // A DELETE that matches nothing also ends with SQLITE_DONE; only the change count tells.
  // Returning here leaves the key's time as it was.
  if (sqlite3_changes(db_.get()) == 0) return ERROR_FILE_NOT_FOUND;
  if (LONG status = touch(key); status != ERROR_SUCCESS) return status;
  return transaction.commit();
}

// The index is an offset into the current order by folded name, not a lasting handle. If subkey 0
// is deleted between calls, the former subkey 1 becomes 0, and a caller counting upwards skips it.
LONG Hive::enumKey(KeyId key, DWORD index, StoredKey& subKey) {
  Transaction transaction(*this, Transaction::Kind::Read);
  if (LONG began = transaction.began(); began != ERROR_SUCCESS) return began;
  if (LONG status = checkKey(key); status != ERROR_SUCCESS) return status;
  SqliteStatement query(db_.get(),
                        "SELECT name, class, written FROM keys WHERE parent = ? "
                        "ORDER BY folded LIMIT 1 OFFSET ?");
  const int result = query.bind(1, key).bind(2, static_cast<std::int64_t>(index)).step();
  if (result == SQLITE_DONE) return ERROR_NO_MORE_ITEMS;
  if (result != SQLITE_ROW) return fail(result);
  subKey.name = fromUtf8(query.text(0));
  subKey.keyClass = fromUtf8(query.text(1));
  subKey.writtenMs = query.integer(2);
  return transaction.commit();
}

LONG Hive::enumValue(KeyId key, DWORD index, StoredValue& value) {
  Transaction transaction(*this, Transaction::Kind::Read);
  if (LONG began = transaction.began(); began != ERROR_SUCCESS) return began;
  if (LONG status = checkKey(key); status != ERROR_SUCCESS) return status;
  // Ordering by rowid keeps values in the order they were first added, unlike subkeys, which are
  // sorted by name.
  SqliteStatement query(db_.get(),
                        "SELECT name, type, data FROM key_values WHERE key = ? "
                        "ORDER BY rowid LIMIT 1 OFFSET ?");
  const int result = query.bind(1, key).bind(2, static_cast<std::int64_t>(index)).step();
  if (result == SQLITE_DONE) return ERROR_NO_MORE_ITEMS;
  if (result != SQLITE_ROW) return fail(result);
  value.name = fromUtf8(query.text(0));
  value.type = static_cast<DWORD>(query.integer(1));
  value.data = query.blob(2);
  return transaction.commit();
}

LONG Hive::queryInfo(KeyId key, KeyInfo& info) {
  Transaction transaction(*this, Transaction::Kind::Read);
  if (LONG began = transaction.began(); began != ERROR_SUCCESS) return began;
  // Also does the work of checkKey: no row means the key was deleted.
  SqliteStatement self(db_.get(), "SELECT class, written FROM keys WHERE id = ?");
  int result = self.bind(1, key).step();
  if (result == SQLITE_DONE) return ERROR_KEY_DELETED;
  if (result != SQLITE_ROW) return fail(result);
  info = KeyInfo{};
  info.keyClass = fromUtf8(self.text(0));
  info.writtenMs = self.integer(1);

  // Lengths are measured here rather than in SQL, whose length() counts characters and not UTF-16
  // units. The subkey and value queries share one transaction, so counts and maxima fit together.
  SqliteStatement subKeys(db_.get(), "SELECT name, class FROM keys WHERE parent = ?");
  subKeys.bind(1, key);
  while ((result = subKeys.step()) == SQLITE_ROW) {
    ++info.subKeys;
    info.maxSubKeyLength = std::max(info.maxSubKeyLength, length16(subKeys.text(0)));
    info.maxClassLength = std::max(info.maxClassLength, length16(subKeys.text(1)));
  }
  if (result != SQLITE_DONE) return fail(result);

  // The data is stored as a blob, for which length() gives bytes, so the content itself need not
  // be loaded.
  SqliteStatement values(db_.get(), "SELECT name, length(data) FROM key_values WHERE key = ?");
  values.bind(1, key);
  while ((result = values.step()) == SQLITE_ROW) {
    ++info.values;
    info.maxValueNameLength = std::max(info.maxValueNameLength, length16(values.text(0)));
    info.maxValueLength = std::max(info.maxValueLength, static_cast<DWORD>(values.integer(1)));
  }
  if (result != SQLITE_DONE) return fail(result);
  return transaction.commit();
}

}  // namespace platform
