#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "tavo/manifest.hpp"

namespace engine::tavo {

// A move in flight, written before the first file is touched.
struct move_journal {
  std::string tavo_id;
  std::filesystem::path source;
  std::filesystem::path target;
  bool copying = false;  // false: files are renamed one by one
  bool copied = false;   // every copy is complete and checked; sources may go
};

// Where the journal is kept; each call must be durable when it returns.
class move_journal_store {
 public:
  virtual ~move_journal_store() = default;
  virtual void begin_move(const move_journal& journal) = 0;
  virtual void mark_copied(const std::string& id) = 0;
  // Points the dataset at `directory` and drops its journal.
  virtual void finish_move(const std::string& id, const std::filesystem::path& directory) = 0;
};

// Receives the payloads of "tavos:move:progress" ("file-list", "chunk", "file").
using move_progress = std::function<void(const nlohmann::json&)>;

// Moves the manifest's entries from `source` to `target`, journalled in `journal` so that a move
// cut short at any point leaves every file in one of the two directories, which `recover_move` then
// completes or undoes. Renames within one file system; otherwise copies, checks each copy against
// what was read, and only then removes the sources. On failure the data stays at the source and the
// error is thrown (`tavo_error`). Entries already at the target are refused.
void move_data(const manifest& m, const std::filesystem::path& source,
               const std::filesystem::path& target, move_journal_store& journal,
               const move_progress& progress);

// Brings a journalled move to an end after a restart; returns the directory that now holds the
// data (the caller records it).
std::filesystem::path recover_move(const manifest& m, const move_journal& journal);

}  // namespace engine::tavo
