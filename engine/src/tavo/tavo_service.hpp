/*
 * Declares the dataset service and the option structs its create, import, move and export calls
 * take. The service owns the repository and the catalogue built on it, a verification queue, and
 * serial workers for creates and moves. Two mutexes guard the stop flags of running creates and
 * the set of datasets being moved.
 */
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tavo/serial_worker.hpp"
#include "tavo/tavo_catalogue.hpp"
#include "tavo/tavo_creator.hpp"
#include "tavo/tavo_repository.hpp"
#include "tavo/verify_queue.hpp"

namespace engine {
struct engine_context;
}

namespace engine::tavo {

struct create_options {
  create_request request;
  // When set, the manifest is also written here; a directory target gets a file named after the
  // dataset.
  std::optional<std::filesystem::path> tavo_file;
  bool minify = false;
  // Also picks the .tavo.gz suffix over .tavo for a generated file name.
  bool compress = false;
  // sharing and downloading become the new record's upload_enabled and download_enabled.
  bool sharing = false;
  bool downloading = false;
};

struct import_options {
  // Empty means the storage.downloadPath setting.
  std::filesystem::path download_path;
  // Without it, any id already in the catalogue fails the whole import.
  bool overwrite = false;
  bool sharing = false;
  bool downloading = false;
};

struct move_request {
  std::string id;
  std::filesystem::path new_directory;
  // False only re-points the record at new_directory.
  bool move_data = true;
  // Appends a directory named after the dataset to new_directory.
  bool create_subdirectory = false;
};

struct export_request {
  std::filesystem::path file;
  bool minify = false;
  bool compress = false;
};

// Everything the engine does with datasets. Long operations run on the service's own threads;
// the rest is quick or runs on the caller's thread (the handlers put file work on the worker
// pool). Errors are thrown as `tavo_error`.
class tavo_service {
 public:
  explicit tavo_service(engine_context& ctx);
  ~tavo_service();

  nlohmann::json list(const std::string& sort_by, bool descending) const;
  nlohmann::json get(const std::string& id) const;

  // Runs on the create thread; `done` gets the answer or the exception.
  void create(create_options options,
              std::function<void(nlohmann::json result, std::exception_ptr error)> done);
  void stop_creates();

  void verify(const std::string& id);
  void verify_all();
  void stop_verify(const std::string& id) { verifier_.stop(id); }
  void stop_verify_all() { verifier_.stop_all(); }

  void remove(const std::string& id, bool drop_record, bool drop_data);

  std::vector<manifest> parse_text(const std::string& text) const;
  std::vector<std::string> import(const std::vector<manifest>& list, const import_options& options);

  void export_one(const std::string& id, const export_request& request) const;
  void export_all(const export_request& request) const;
  std::filesystem::path backup() const;

  void move(move_request request, std::function<void(std::exception_ptr error)> done);

 private:
  void announce(std::string_view name, const nlohmann::json& data) const;
  void recover_moves();
  tavo_record require(const std::string& id) const;
  nlohmann::json finish_create(const create_options& options, created_tavo created,
                               const std::atomic<bool>& stop);
  void run_move(const move_request& request);

  engine_context& ctx_;
  tavo_repository repo_;
  tavo_catalogue catalogue_;

  // Guards creates_.
  std::mutex mutex_;
  std::set<std::shared_ptr<std::atomic<bool>>> creates_;
  std::set<std::string> moving_;
  // Guards moving_; mutable so the const list() can lock it.
  mutable std::mutex moving_mutex_;

  // verifier_ and the workers come after the state they use, so they are destroyed first.
  verify_queue verifier_;
  serial_worker create_worker_;
  serial_worker move_worker_;
};

}  // namespace engine::tavo
