#include "os/sqlite_db.h"

#include <map>
#include <string>
#include <utility>

#include "os/last_error.h"

namespace platform {

namespace {

// Prepared statements kept for reuse, per connection and text: a settings read runs the same
// few statements every time, and preparing them again cost more than running them.
// It lives to the very end, so connections that close during exit can still give theirs back.
std::multimap<std::pair<sqlite3*, std::string>, sqlite3_stmt*>& statementCache() {
  static auto* cache = new std::multimap<std::pair<sqlite3*, std::string>, sqlite3_stmt*>;
  return *cache;
}

// Forgets the connection's kept statements; they are finalized unless the connection is being
// given up by a child process, which must not touch its parent's connection.
void dropStatements(sqlite3* db, bool finalize) {
  auto& cache = statementCache();
  for (auto it = cache.begin(); it != cache.end();) {
    if (it->first.first != db) {
      ++it;
      continue;
    }
    if (finalize) sqlite3_finalize(it->second);
    it = cache.erase(it);
  }
}

}  // namespace

LONG errorFromSqlite(int result) {
  switch (result & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return ERROR_SUCCESS;
    case SQLITE_NOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return ERROR_LOCK_VIOLATION;
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH:
      return ERROR_ACCESS_DENIED;
    case SQLITE_FULL:
      return ERROR_DISK_FULL;
    case SQLITE_CANTOPEN:
      return ERROR_CANTOPEN;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_SCHEMA:
    case SQLITE_FORMAT:
      return ERROR_BADDB;
    case SQLITE_TOOBIG:
    case SQLITE_RANGE:
    case SQLITE_MISUSE:
      return ERROR_INVALID_PARAMETER;
    default:
      return ERROR_REGISTRY_IO_FAILED;
  }
}

SqliteDb::~SqliteDb() {
  if (db_ == nullptr) return;
  dropStatements(db_, true);
  sqlite3_close_v2(db_);
}

void SqliteDb::abandon() {
  dropStatements(db_, false);
  db_ = nullptr;
}

SqliteDb& SqliteDb::operator=(SqliteDb&& other) noexcept {
  if (this != &other) {
    if (db_ != nullptr) dropStatements(db_, true);
    sqlite3_close_v2(db_);
    db_ = other.db_;
    other.db_ = nullptr;
  }
  return *this;
}

int SqliteDb::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db), sql_(sql) {
  auto& cache = statementCache();
  if (auto it = cache.find({db, sql_}); it != cache.end()) {
    statement_ = it->second;
    cache.erase(it);
    prepareResult_ = SQLITE_OK;
    return;
  }
  prepareResult_ = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr);
}

SqliteStatement::~SqliteStatement() {
  if (statement_ == nullptr) return;
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
  statementCache().emplace(std::make_pair(db_, std::move(sql_)), statement_);
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value) {
  sqlite3_bind_int64(statement_, index, value);
  return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view text) {
  sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  return *this;
}

SqliteStatement& SqliteStatement::bindBlob(int index, const std::vector<BYTE>& bytes) {
  // A zero-length blob must still be a blob, not NULL.
  static const BYTE empty = 0;
  sqlite3_bind_blob64(statement_, index, bytes.empty() ? &empty : bytes.data(), bytes.size(), SQLITE_TRANSIENT);
  return *this;
}

int SqliteStatement::step() {
  if (prepareResult_ != SQLITE_OK) return prepareResult_;
  return sqlite3_step(statement_);
}

std::int64_t SqliteStatement::integer(int column) const { return sqlite3_column_int64(statement_, column); }

std::string SqliteStatement::text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  return text != nullptr ? std::string(text, sqlite3_column_bytes(statement_, column)) : std::string();
}

std::vector<BYTE> SqliteStatement::blob(int column) const {
  const auto* bytes = static_cast<const BYTE*>(sqlite3_column_blob(statement_, column));
  const int size = sqlite3_column_bytes(statement_, column);
  return bytes != nullptr ? std::vector<BYTE>(bytes, bytes + size) : std::vector<BYTE>();
}

}  // namespace platform
