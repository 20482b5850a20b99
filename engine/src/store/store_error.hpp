#pragma once

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace engine::store {

// A failed SQLite call, with SQLite's own message.
struct store_error : std::runtime_error {
  store_error(sqlite3* db, const std::string& what)
      : std::runtime_error("state store: " + what + ": " + sqlite3_errmsg(db)),
        code(sqlite3_extended_errcode(db)) {}
  int code;
};

}  // namespace engine::store
