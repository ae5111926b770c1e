// Small owners of an SQLite connection and of a prepared statement, and the one mapping from
// SQLite's result codes to system error numbers.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "os/wintypes.h"

namespace platform {

LONG errorFromSqlite(int result);

class SqliteDb {
 public:
  SqliteDb() = default;
  explicit SqliteDb(sqlite3* db) : db_(db) {}
  ~SqliteDb();
  SqliteDb(SqliteDb&& other) noexcept : db_(other.db_) { other.db_ = nullptr; }
  SqliteDb& operator=(SqliteDb&& other) noexcept;
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  sqlite3* get() const { return db_; }
  explicit operator bool() const { return db_ != nullptr; }
  // Gives the connection up without closing it: a child process must not close or use a
  // connection that its parent opened.
  void abandon();

  // Runs statements that return no rows; returns SQLite's result code.
  int exec(const char* sql);

 private:
  sqlite3* db_ = nullptr;
};

class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // The result of preparing; SQLITE_OK when the statement can run.
  int prepared() const { return prepareResult_; }

  SqliteStatement& bind(int index, std::int64_t value);
  SqliteStatement& bind(int index, std::string_view text);
  SqliteStatement& bindBlob(int index, const std::vector<BYTE>& bytes);

  // SQLITE_ROW, SQLITE_DONE or an error.
  int step();

  std::int64_t integer(int column) const;
  std::string text(int column) const;
  std::vector<BYTE> blob(int column) const;

 private:
  sqlite3* db_;
  std::string sql_;
  sqlite3_stmt* statement_ = nullptr;
  int prepareResult_;
};

}  // namespace platform
