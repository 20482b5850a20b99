/*
 * Wraps one sqlite3_stmt: it is prepared in the constructor, which throws on failure, and
 * finalized in the destructor. A move leaves the source null, and sqlite3_finalize ignores null.
 * Each bind goes through check so a failed bind throws store_error; the readers return columns of
 * the current row.
 */
#include "store/statement.hpp"

#include <utility>

#include "store/store_error.hpp"

namespace engine::store {

statement::statement(sqlite3* db, std::string_view sql) : db_(db) {
  // The length is passed, so the SQL need not be null-terminated; only its first statement is
  // compiled.
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
      SQLITE_OK)
    throw store_error(db, "prepare");
}

statement::statement(statement&& other) noexcept
    : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)) {}

statement::~statement() {
  sqlite3_finalize(stmt_);
}

namespace {

void check(sqlite3* db, int rc) {
  if (rc != SQLITE_OK) throw store_error(db, "bind");
}

}  // namespace

statement& statement::bind(int index, std::int64_t value) {
  check(db_, sqlite3_bind_int64(stmt_, index, value));
  return *this;
}

statement& statement::bind(int index, double value) {
  check(db_, sqlite3_bind_double(stmt_, index, value));
  return *this;
}

statement& statement::bind(int index, std::string_view text) {
  check(db_,
        sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
  return *this;
}

statement& statement::bind(int index, std::span<const std::byte> blob) {
  check(db_, sqlite3_bind_blob64(stmt_, index, blob.data(), blob.size(), SQLITE_TRANSIENT));
  return *this;
}

statement& statement::bind(int index, std::nullopt_t) {
  check(db_, sqlite3_bind_null(stmt_, index));
  return *this;
}

bool statement::step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // Any other result, including busy after the timeout, throws.
  throw store_error(db_, "step");
}

void statement::reset() {
  // Also clears bindings so a reused statement keeps none of the previous values.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

bool statement::is_null(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

std::int64_t statement::int64(int column) const {
  return sqlite3_column_int64(stmt_, column);
}

double statement::real(int column) const {
  return sqlite3_column_double(stmt_, column);
}

std::string statement::text(int column) const {
  // Text is fetched before the byte count, and a NULL column gives an empty string, so callers who
  // must tell the two apart use is_null.
  auto data = sqlite3_column_text(stmt_, column);
  auto size = sqlite3_column_bytes(stmt_, column);
  return data ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
}

std::vector<std::byte> statement::blob(int column) const {
  auto data = static_cast<const std::byte*>(sqlite3_column_blob(stmt_, column));
  auto size = sqlite3_column_bytes(stmt_, column);
  // A zero-length blob may come back as a null pointer, which also gives an empty vector.
  return data ? std::vector<std::byte>(data, data + size) : std::vector<std::byte>();
}

}  // namespace engine::store
