#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tavo/chunk_bitmap.hpp"
#include "tavo/data_mover.hpp"
#include "tavo/manifest.hpp"

namespace engine::store {
class database;
}

namespace engine::tavo {

// One dataset as this node holds it.
struct tavo_record {
  manifest m;
  std::filesystem::path directory;
  std::int64_t added_at = 0;  // ms since the epoch
  bool upload_enabled = false;
  bool download_enabled = false;
  std::string error_code;
  std::string error_detail;
  std::vector<chunk_bitmap> verified;  // one per file of `m`
};

// The datasets' part of state.db. Every write is one committed transaction.
class tavo_repository : public move_journal_store {
 public:
  explicit tavo_repository(store::database& db);

  std::vector<tavo_record> load_all();
  void insert(const tavo_record& record, bool replace);
  void remove(const std::string& id);
  // The verified chunks and what kept the data from being read ("" when nothing did).
  void save_verified(const std::string& id, const std::vector<chunk_bitmap>& verified,
                     const std::string& error_code, const std::string& error_detail);

  void begin_move(const move_journal& journal) override;
  void mark_copied(const std::string& id) override;
  // Points the dataset at `directory` and drops its journal, in one transaction.
  void finish_move(const std::string& id, const std::filesystem::path& directory) override;
  std::vector<move_journal> pending_moves();

 private:
  store::database& db_;
};

}  // namespace engine::tavo
