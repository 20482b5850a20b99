/*
 * Runs the engine's dataset operations over a catalogue backed by a repository: listing, creating,
 * verifying, removing, importing, exporting, backing up and moving datasets. Creates and moves run
 * on their own serial workers and report back through a callback. Verification goes through a
 * queue whose events leave through this service's emitter. The set of ids being moved, under its
 * own mutex, blocks removal and a second move of the same dataset. Construction finishes
 * journalled moves before the catalogue loads, and destruction flags running creates and stops
 * verification.
 */
#include "tavo/tavo_service.hpp"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <regex>

#include "engine_context.hpp"
#include "rpc/event_bus.hpp"
#include "settings/settings_store.hpp"
#include "tavo/data_deleter.hpp"
#include "tavo/data_mover.hpp"
#include "tavo/manifest_file.hpp"
#include "tavo/manifest_json.hpp"
#include "tavo/tavo_error.hpp"
#include "tavo/tavo_record_json.hpp"

namespace fs = std::filesystem;

namespace engine::tavo {
namespace {

std::int64_t now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The dataset's name made fit for a file name: no <>:"/\|?*, white space runs made one blank.
std::string file_stem(const manifest& m) {
  static const std::regex forbidden(R"([<>:"/\\|?*\x00-\x1f])");
  static const std::regex spaces(R"(\s+)");
  // Control characters go in the first pass, before blanks are merged. For example, "  a/b\tc   d
  // " becomes "  abc   d  ", then " abc d ", and "abc d" once trimmed.
  std::string stem = std::regex_replace(std::regex_replace(m.name, forbidden, ""), spaces, " ");
  // On a string of blanks only, find_first_not_of gives npos and erase clears it. Then
  // find_last_not_of's npos + 1 wraps to 0 and leaves it empty.
  stem.erase(0, stem.find_first_not_of(' '));
  stem.erase(stem.find_last_not_of(' ') + 1);
  // A name with nothing usable left, or one that would name the current or parent directory, falls
  // back to the dataset id.
  return stem.empty() || stem == "." || stem == ".." ? m.id : stem;
}

// A target that is a directory (or is written as one) gets a file named after the dataset.
fs::path manifest_file_path(const fs::path& requested, const manifest& m, bool compress) {
  std::error_code ec;
  const std::string text = requested.string();
  // A trailing slash counts even if no such directory exists yet. Any other path that is not an
  // existing directory is used exactly as given.
  if (!text.ends_with('/') && !fs::is_directory(requested, ec)) return requested;
  // compress only picks the suffix here: "out/" for a dataset named "x" becomes "out/x.tavo.gz"
  // when compressing.
  return requested / (file_stem(m) + (compress ? ".tavo.gz" : ".tavo"));
}

// Builds one bitmap per manifest file, in the order of m.files, sized by that file's checksum
// count, with every bit set.
std::vector<chunk_bitmap> all_verified(const manifest& m) {
  std::vector<chunk_bitmap> bitmaps;
  for (const auto& f : m.files) {
    chunk_bitmap b(f.checksums.size());
    for (std::uint64_t i = 0; i < b.size(); ++i) b.set(i);
    bitmaps.push_back(std::move(b));
  }
  return bitmaps;
}

// Same shape as all_verified, built without setting any bit.
std::vector<chunk_bitmap> none_verified(const manifest& m) {
  std::vector<chunk_bitmap> bitmaps;
  for (const auto& f : m.files) bitmaps.emplace_back(f.checksums.size());
  return bitmaps;
}

}  // namespace

// repo_ is built from the database before catalogue_ takes it, following the header's declaration
// order. verifier_'s events are forwarded through announce.
tavo_service::tavo_service(engine_context& ctx)
    : ctx_(ctx),
      repo_(ctx.db),
      catalogue_(repo_),
      verifier_(catalogue_, [this](std::string_view name, const nlohmann::json& data) {
        announce(name, data);
      }) {
  // Journalled moves are finished in the repository before load(), so the catalogue reads records
  // with their moves settled.
  recover_moves();
  catalogue_.load();
}

void tavo_service::recover_moves() {
  const auto journals = repo_.pending_moves();
  if (journals.empty()) return;
  const auto records = repo_.load_all();
  for (const auto& journal : journals) {
    auto record =
        std::ranges::find(records, journal.tavo_id, [](const tavo_record& r) { return r.m.id; });
    // A journal whose dataset has no stored record is skipped and left as it is.
    if (record == records.end()) continue;
    try {
      // recover_move works out from the journal where the data now sits, and finish_move records
      // that directory for the dataset.
      repo_.finish_move(journal.tavo_id, recover_move(record->m, journal));
    } catch (const std::exception& e) {
      // Left journalled: the next start tries again; the data stays where the journal says.
      std::cerr << "tavo: cannot finish the move of " << journal.tavo_id << ": " << e.what()
                << "\n";
    }
  }
}

tavo_service::~tavo_service() {
  // Creates see their stop flag at their next check. The workers, declared last, are destroyed
  // right after this body.
  stop_creates();
  verifier_.stop_all();
}

void tavo_service::announce(std::string_view name, const nlohmann::json& data) const {
  ctx_.events.emit(name, data);
}

// Returns a copy of the record, so callers can keep it across catalogue changes; throws not_found
// for an unknown id.
tavo_record tavo_service::require(const std::string& id) const {
  auto record = catalogue_.find(id);
  if (!record) throw tavo_error(tavo_errc::not_found, id);
  return *record;
}

nlohmann::json tavo_service::list(const std::string& sort_by, bool descending) const {
  auto records = catalogue_.summaries();
  auto key = [&](const tavo_summary& r) {
    // Sorts on name when sort_by is "name" and on created for any other value. added_at and then
    // id break ties, so equal keys still keep a fixed order.
    return std::tie(sort_by == "name" ? r.name : r.created, r.added_at, r.id);
  };
  std::ranges::sort(records, [&](const tavo_summary& a, const tavo_summary& b) {
    // Descending swaps the operands, which keeps the comparison a strict ordering.
    return descending ? key(b) < key(a) : key(a) < key(b);
  });
  auto items = nlohmann::json::array();
  auto uploads = nlohmann::json::array();
  auto downloads = nlohmann::json::array();
  for (const auto& r : records) {
    nlohmann::json item{{"id", r.id}, {"created", r.created}};
    if (!r.name.empty()) item["name"] = r.name;
    if (!r.error_code.empty()) {
      item["errorCode"] = r.error_code;
      item["errorDetail"] = r.error_detail;
    }
    items.push_back(std::move(item));
    if (r.upload_enabled) uploads.push_back(r.id);
    if (r.download_enabled) downloads.push_back(r.id);
  }
  auto current = verifier_.current();
  std::lock_guard lock(moving_mutex_);
  return {{"items", std::move(items)},
          {"verifying", current ? nlohmann::json(*current) : nlohmann::json()},
          {"pendingVerification", verifier_.pending()},
          {"moving", moving_},
          {"uploadEnabled", std::move(uploads)},
          {"downloadEnabled", std::move(downloads)}};
}

nlohmann::json tavo_service::get(const std::string& id) const {
  auto record = catalogue_.find(id);
  return record ? record_detail(*record) : nlohmann::json();
}

void tavo_service::create(create_options options,
                          std::function<void(nlohmann::json, std::exception_ptr)> done) {
  // Each create gets its own stop flag, registered in creates_ for stop_creates and shared with
  // the posted task.
  auto stop = std::make_shared<std::atomic<bool>>(false);
  {
    std::lock_guard lock(mutex_);
    creates_.insert(stop);
  }
  create_worker_.post([this, options = std::move(options), done = std::move(done), stop] {
    try {
      // A create stopped while still waiting in the worker's queue fails at once as cancelled.
      if (*stop) throw tavo_error(tavo_errc::create_cancelled);
      auto created = create_manifest(options.request, *stop, [this](const nlohmann::json& event) {
        announce("tavos.create:progress", event);
      });
      done(finish_create(options, std::move(created), *stop), nullptr);
    } catch (...) {
      done(nullptr, std::current_exception());
    }
    // The flag is unregistered only after done returns, so a stop_creates during done still
    // reaches it.
    std::lock_guard lock(mutex_);
    creates_.erase(stop);
  });
}

nlohmann::json tavo_service::finish_create(const create_options& options, created_tavo created,
                                           const std::atomic<bool>& stop) {
  // The id comes from create_manifest, so a clash is found only after the data has been read.
  if (catalogue_.contains(created.m.id)) {
    throw tavo_error(tavo_errc::already_exists, created.m.id);
  }
  nlohmann::json result{{"tavoID", created.m.id}};
  if (options.tavo_file) {
    const auto file = manifest_file_path(*options.tavo_file, created.m, options.compress);
    // This is the last point a stop takes effect; once the file is written, the create goes on
    // into the catalogue.
    if (stop) throw tavo_error(tavo_errc::create_cancelled);
    write_file_atomically(file, manifests_text({created.m}, false, options.minify),
                          options.compress);
    result["tavoFile"] = file.string();
  }
  tavo_record record{.m = std::move(created.m),
                     .directory = created.directory,
                     .added_at = now_ms(),
                     .upload_enabled = options.sharing,
                     .download_enabled = options.downloading,
                     .error_code = {},
                     .error_detail = {},
                     .verified = {}};
  // The manifest was just built from the data in place, so every chunk is marked verified instead
  // of queuing a verification.
  record.verified = all_verified(record.m);
  // The second argument is the overwrite flag that import takes from its options; here it is
  // false.
  catalogue_.add(record, false);
  announce("tavos:add", record_detail(record));
  return result;
}

void tavo_service::stop_creates() {
  std::lock_guard lock(mutex_);
  // Only sets the flags; each create ends at its next check of its flag.
  for (const auto& stop : creates_) *stop = true;
}

void tavo_service::verify(const std::string& id) {
  require(id);
  verifier_.enqueue(id);
}

void tavo_service::verify_all() {
  auto records = catalogue_.summaries();
  // Queues the oldest created first; enqueue skips ids already waiting or running.
  std::ranges::sort(records, {}, &tavo_summary::created);
  for (const auto& r : records) verifier_.enqueue(r.id);
}

void tavo_service::remove(const std::string& id, bool drop_record, bool drop_data) {
  const tavo_record record = require(id);
  {
    std::lock_guard lock(moving_mutex_);
    // Removal is refused while the dataset's data is being moved.
    if (moving_.contains(id)) throw tavo_error(tavo_errc::fs_io, "data is being moved");
  }
  // Verification is stopped before any data is deleted.
  verifier_.stop(id);
  if (drop_data) {
    delete_data(record.m, record.directory);
    // Keeping the record after deleting its data resets every chunk to unverified.
    if (!drop_record) catalogue_.set_verified(id, none_verified(record.m));
  }
  // The event goes out only when the catalogue actually held the record and removed it.
  if (drop_record && catalogue_.remove(id)) announce("tavos:remove", {{"tavoID", id}});
}

std::vector<manifest> tavo_service::parse_text(const std::string& text) const {
  return parse_manifests(text);
}

std::vector<std::string> tavo_service::import(const std::vector<manifest>& list,
                                              const import_options& options) {
  fs::path directory = options.download_path;
  // An empty option falls back to the storage.downloadPath setting; if both are empty, the call
  // fails with missing_parameter.
  if (directory.empty()) directory = ctx_.settings.get("storage.downloadPath").get<std::string>();
  if (directory.empty()) throw tavo_error(tavo_errc::missing_parameter, "downloadPath");
  directory = fs::absolute(directory).lexically_normal();
  // Drops the empty last element a trailing slash leaves: "/data/dl/" becomes "/data/dl". The root
  // path is kept.
  if (!directory.has_filename() && directory != directory.root_path()) {
    directory = directory.parent_path();
  }
  if (!options.overwrite) {
    // All ids are checked before any is added, so a single clash adds none of the list.
    for (const auto& m : list) {
      if (catalogue_.contains(m.id)) throw tavo_error(tavo_errc::already_exists, m.id);
    }
  }
  std::vector<std::string> ids;
  for (const auto& m : list) {
    tavo_record record{.m = m,
                       .directory = directory,
                       .added_at = now_ms(),
                       .upload_enabled = options.sharing,
                       .download_enabled = options.downloading,
                       .error_code = {},
                       .error_detail = {},
                       .verified = none_verified(m)};
    // With overwrite, a verification running on the old record is stopped before the record is
    // replaced.
    verifier_.stop(m.id);
    catalogue_.add(record, options.overwrite);
    announce("tavos:add", record_detail(record));
    // Data may already sit in the download directory; only a verification can tell.
    verifier_.enqueue(m.id);
    ids.push_back(m.id);
  }
  return ids;
}

void tavo_service::export_one(const std::string& id, const export_request& request) const {
  const auto record = require(id);
  // Unlike finish_create, the file path is used exactly as given.
  write_file_atomically(request.file, manifests_text({record.m}, false, request.minify),
                        request.compress);
}

void tavo_service::export_all(const export_request& request) const {
  auto records = catalogue_.all();
  // An empty catalogue is an error for export, while backup writes an empty list.
  if (records.empty()) throw tavo_error(tavo_errc::no_tavos);
  std::ranges::sort(records, {}, [](const tavo_record& r) { return r.m.created; });
  std::vector<manifest> list;
  for (auto& r : records) list.push_back(std::move(r.m));
  write_file_atomically(request.file, manifests_text(list, true, request.minify), request.compress);
}

fs::path tavo_service::backup() const {
  const fs::path dir = ctx_.datadir / "backups";
  std::error_code ec;
  fs::create_directories(dir, ec);
  std::string stamp = iso8601_now();
  // Colons and dashes are dropped from the timestamp, so the file name holds no colon.
  std::erase_if(stamp, [](char c) { return c == ':' || c == '-'; });
  const fs::path file = dir / ("tavos-" + stamp + ".tavos.gz");
  auto records = catalogue_.all();
  std::vector<manifest> list;
  for (auto& r : records) list.push_back(std::move(r.m));
  // Backups are always minified and gzip-compressed, in the same multi-manifest form as
  // export_all.
  write_file_atomically(file, manifests_text(list, true, true), true);
  return file;
}

void tavo_service::move(move_request request, std::function<void(std::exception_ptr)> done) {
  require(request.id);
  {
    std::lock_guard lock(moving_mutex_);
    // insert reports false for an id already present, so a second move of the same dataset is
    // refused.
    if (!moving_.insert(request.id).second) {
      throw tavo_error(tavo_errc::fs_io, "data is already being moved");
    }
  }
  announce("tavos:move:status", {{"tavoID", request.id}, {"moving", true}});
  move_worker_.post([this, request = std::move(request), done = std::move(done)] {
    std::exception_ptr error;
    try {
      // Errors are caught so the id is always released and the status reset below before done gets
      // them.
      run_move(request);
    } catch (...) {
      error = std::current_exception();
    }
    {
      std::lock_guard lock(moving_mutex_);
      moving_.erase(request.id);
    }
    announce("tavos:move:status", {{"tavoID", request.id}, {"moving", false}});
    done(error);
  });
}

void tavo_service::run_move(const move_request& request) {
  const auto record = require(request.id);
  fs::path target = fs::absolute(request.new_directory).lexically_normal();
  // Drops a trailing slash's empty element, as import does.
  if (!target.has_filename()) target = target.parent_path();
  // Moving to "/data" with create_subdirectory puts a dataset named "x" in "/data/x".
  if (request.create_subdirectory) target /= file_stem(record.m);
  verifier_.stop(request.id);
  // Data is moved only when asked for and when the target differs. Otherwise only the recorded
  // directory changes below.
  if (request.move_data && target != record.directory) {
    move_data(record.m, record.directory, target, repo_, [&](const nlohmann::json& event) {
      // Each progress event is copied and tagged with the dataset id before it is announced.
      auto payload = event;
      payload["tavoID"] = request.id;
      announce("tavos:move:progress", payload);
    });
  }
  // Runs even when no data moved, so move_data false just points the record at the new directory.
  catalogue_.finish_move(request.id, target);
  announce("tavos:move", {{"tavoID", request.id}, {"directory", target.string()}});
}

}  // namespace engine::tavo
