/*
 * Keeps an in-memory map of dataset records in step with the repository. A writer holds
 * write_mutex_ across its check, the repository commit and the map update. It takes mutex_ only
 * for the map update, so readers, which take only mutex_, see a change only after its commit.
 * Writers call contains while holding write_mutex_ but not yet mutex_, because contains takes
 * mutex_ itself.
 */
#include "tavo/tavo_catalogue.hpp"

#include "tavo/tavo_error.hpp"

namespace engine::tavo {

void tavo_catalogue::load() {
  std::lock_guard lock(mutex_);
  // load_all leaves out rows it cannot parse. emplace leaves an id already in the map untouched,
  // so calling load a second time does not overwrite records.
  for (auto& r : repo_.load_all()) {
    // The id is copied out first, so the key does not depend on reading r.m.id while r is being
    // moved into the map.
    auto id = r.m.id;
    records_.emplace(std::move(id), std::move(r));
  }
}

bool tavo_catalogue::contains(const std::string& id) const {
  std::lock_guard lock(mutex_);
  return records_.contains(id);
}

std::optional<tavo_record> tavo_catalogue::find(const std::string& id) const {
  std::lock_guard lock(mutex_);
  auto it = records_.find(id);
  if (it == records_.end()) return std::nullopt;
  // Returns a copy, so the caller can keep it after the lock is released, and later changes do not
  // reach it.
  return it->second;
}

std::vector<tavo_record> tavo_catalogue::all() const {
  std::lock_guard lock(mutex_);
  std::vector<tavo_record> list;
  for (const auto& [id, r] : records_) list.push_back(r);
  return list;
}

std::vector<tavo_summary> tavo_catalogue::summaries() const {
  std::lock_guard lock(mutex_);
  std::vector<tavo_summary> list;
  for (const auto& [id, r] : records_) {
    list.push_back({id, r.m.name, r.m.created, r.added_at, r.upload_enabled, r.download_enabled,
                    r.error_code, r.error_detail});
  }
  return list;
}

void tavo_catalogue::add(tavo_record record, bool replace) {
  std::lock_guard writing(write_mutex_);
  // The check and the insert both happen under write_mutex_, so two adds of the same id cannot
  // both pass the check.
  if (!replace && contains(record.m.id)) throw tavo_error(tavo_errc::already_exists, record.m.id);
  repo_.insert(record, replace);
  std::lock_guard lock(mutex_);
  auto id = record.m.id;
  records_.insert_or_assign(std::move(id), std::move(record));
}

bool tavo_catalogue::remove(const std::string& id) {
  std::lock_guard writing(write_mutex_);
  if (!contains(id)) return false;
  repo_.remove(id);
  std::lock_guard lock(mutex_);
  records_.erase(id);
  return true;
}

void tavo_catalogue::set_verified(const std::string& id, std::vector<chunk_bitmap> verified,
                                  const std::string& error_code, const std::string& error_detail) {
  std::lock_guard writing(write_mutex_);
  // An unknown id is ignored without touching the store; remove reports the same case by returning
  // false.
  if (!contains(id)) return;
  repo_.save_verified(id, verified, error_code, error_detail);
  std::lock_guard lock(mutex_);
  auto& record = records_.at(id);
  record.verified = std::move(verified);
  record.error_code = error_code;
  record.error_detail = error_detail;
}

void tavo_catalogue::finish_move(const std::string& id, const std::filesystem::path& directory) {
  std::lock_guard writing(write_mutex_);
  if (!contains(id)) return;
  repo_.finish_move(id, directory);
  std::lock_guard lock(mutex_);
  records_.at(id).directory = directory;
}

}  // namespace engine::tavo
