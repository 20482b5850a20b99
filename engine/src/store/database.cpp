/*
 * Opens the shared state database and applies each module's schema migrations. The constructor
 * creates the file with owner-only permissions before SQLite opens it, then sets a busy timeout,
 * WAL, full sync and foreign keys, and ensures schema_version exists. migrate reads a module's
 * applied step count from that table and runs each remaining step in its own transaction.
 */
#include "store/database.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "store/store_error.hpp"

namespace engine::store {

void connection::exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    // SQLite allocates the message, so it is freed here before throwing.
    std::string text = message ? message : "unknown error";
    sqlite3_free(message);
    throw std::runtime_error("state store: " + text);
  }
}

namespace {

// The store holds the node's secret key: only the user may read it. SQLite gives its WAL and
// shared-memory files the mode of the database file.
void create_private(const std::filesystem::path& file) {
  // The mode applies only when the file is created, so fchmod also narrows an existing file.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "open " + file.string());
  ::fchmod(fd, 0600);
  ::close(fd);
}

}  // namespace

database::database(const std::filesystem::path& file) {
  create_private(file);
  sqlite3* raw = nullptr;
  int rc =
      sqlite3_open_v2(file.c_str(), &raw,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
  // Taken before rc is checked because SQLite may return a handle even on failure; it must still
  // be closed, and store_error reads its message.
  db_.reset(raw);
  if (rc != SQLITE_OK) throw store_error(raw, "open " + file.string());
  // Waits up to 5000 ms on a lock held by another connection before failing with busy.
  sqlite3_busy_timeout(raw, 5000);
  connection c(raw);
  c.exec("PRAGMA journal_mode=WAL");
  c.exec("PRAGMA synchronous=FULL");
  c.exec("PRAGMA foreign_keys=ON");
  c.exec("CREATE TABLE IF NOT EXISTS schema_version (module TEXT PRIMARY KEY, version INTEGER)");
}

void database::migrate(std::string_view module, const std::vector<std::string_view>& steps) {
  std::int64_t applied = run([&](connection& c) {
    auto query = c.prepare("SELECT version FROM schema_version WHERE module = ?");
    query.bind(1, module);
    return query.step() ? query.int64(0) : std::int64_t{0};
  });
  // Example: applied 1 with three steps runs index 1 and 2, recording versions 2 and 3; each step
  // commits together with its version.
  for (auto index = static_cast<std::size_t>(applied); index < steps.size(); ++index) {
    transact([&](connection& c) {
      c.exec(std::string(steps[index]).c_str());
      c.prepare("INSERT OR REPLACE INTO schema_version (module, version) VALUES (?, ?)")
          .bind_all(module, static_cast<std::int64_t>(index + 1))
          .run();
    });
  }
}

}  // namespace engine::store
