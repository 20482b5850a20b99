#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tavo/tavo_repository.hpp"

namespace engine::tavo {

// What a listing needs of a dataset, without its manifest.
struct tavo_summary {
  std::string id;
  std::string name;
  std::string created;
  std::int64_t added_at = 0;
  bool upload_enabled = false;
  bool download_enabled = false;
  std::string error_code;
  std::string error_detail;
};

// The datasets this node holds: state.db's copy kept in memory. Every change is committed to
// state.db before it is visible here, so nothing announced after a change can be lost.
// Thread-safe.
class tavo_catalogue {
 public:
  explicit tavo_catalogue(tavo_repository& repo) : repo_(repo) {}

  void load();
  bool contains(const std::string& id) const;
  std::optional<tavo_record> find(const std::string& id) const;
  std::vector<tavo_record> all() const;
  std::vector<tavo_summary> summaries() const;

  // Throws TAVO_ALREADY_EXISTS when the id is taken and `replace` is false.
  void add(tavo_record record, bool replace);
  bool remove(const std::string& id);
  void set_verified(const std::string& id, std::vector<chunk_bitmap> verified,
                    const std::string& error_code = {}, const std::string& error_detail = {});
  // Points the dataset at its new directory and closes its move journal.
  void finish_move(const std::string& id, const std::filesystem::path& directory);

 private:
  tavo_repository& repo_;
  // Writers take `write_mutex_` for the whole change, so checks and commits keep their order;
  // `mutex_` guards the map only briefly, so readers on the io thread never wait for a commit.
  std::mutex write_mutex_;
  mutable std::mutex mutex_;
  std::map<std::string, tavo_record> records_;
};

}  // namespace engine::tavo
