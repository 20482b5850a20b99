#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>
#include <type_traits>
#include <vector>

#include "store/statement.hpp"

namespace engine::store {

// The connection as a caller holding the database lock sees it.
class connection {
 public:
  explicit connection(sqlite3* db) : db_(db) {}
  statement prepare(std::string_view sql) { return statement(db_, sql); }
  void exec(const char* sql);
  std::int64_t last_insert_rowid() const { return sqlite3_last_insert_rowid(db_); }
  int changes() const { return sqlite3_changes(db_); }

 private:
  sqlite3* db_;
};

// state.db: one SQLite connection shared by every module, guarded by a mutex so that worker
// threads may use it. WAL journal with synchronous=FULL: a commit returns only once it is in the
// WAL file and fsync'ed, so whatever an answer announces survives SIGKILL and power loss alike.
// The lock is not reentrant: do not call `run`/`transact` from inside one.
class database {
 public:
  explicit database(const std::filesystem::path& file);

  // Brings a module's tables up to date. `steps` are that module's schema changes in order; the
  // ones not yet applied (tracked per module name) run, each in its own transaction. Add steps,
  // never edit old ones.
  void migrate(std::string_view module, const std::vector<std::string_view>& steps);

  // Runs f(connection&) under the lock.
  template <class F>
  auto run(F&& f) {
    std::lock_guard lock(mutex_);
    connection c(db_.get());
    return f(c);
  }

  // Runs f(connection&) under the lock inside a transaction, committed when f returns and rolled
  // back when it throws.
  template <class F>
  auto transact(F&& f) {
    std::lock_guard lock(mutex_);
    connection c(db_.get());
    c.exec("BEGIN IMMEDIATE");
    try {
      if constexpr (std::is_void_v<decltype(f(c))>) {
        f(c);
        c.exec("COMMIT");
      } else {
        auto result = f(c);
        c.exec("COMMIT");
        return result;
      }
    } catch (...) {
      sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

 private:
  struct closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
  };

  std::unique_ptr<sqlite3, closer> db_;
  std::mutex mutex_;
};

}  // namespace engine::store
