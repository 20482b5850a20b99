/*
 * Builds a dataset manifest from a directory. It walks the tree, lays out one empty checksum slot
 * per chunk of each file, fills the slots through run_chunks, and then derives the content id from
 * the filled manifest. Workers bump per-file atomic counters in create_progress. A progress_ticker
 * on its own thread turns changes in those counters into "chunk" and "file" events. The
 * "file-list" event goes out before any hashing starts.
 */
#include "tavo/tavo_creator.hpp"

#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include "tavo/chunk_runner.hpp"
#include "tavo/manifest_id.hpp"
#include "tavo/manifest_json.hpp"
#include "tavo/progress_ticker.hpp"
#include "tavo/tavo_error.hpp"
#include "tavo/tree_walker.hpp"

namespace engine::tavo {
namespace {

// Per-file chunk counts as the workers finish them, reported as "chunk" and "file" events.
class create_progress {
 public:
  // done_ is sized in the initializer because atomics cannot be copied or moved into a growing
  // vector. reported_ starts at -1, so a file whose total is 0 is announced as finished on the
  // very first report.
  create_progress(const walked_tree& tree, std::uint64_t chunk_size, const progress_sink& sink)
      : tree_(tree), sink_(sink), done_(tree.files.size()), reported_(tree.files.size(), -1) {
    // totals_[i] is file i's expected chunk count; it is the target that report compares done_[i]
    // against.
    for (const auto& f : tree.files) totals_.push_back(chunk_count(f.size, chunk_size));
  }

  void announce_list() const {
    auto files = nlohmann::json::array();
    for (std::size_t i = 0; i < tree_.files.size(); ++i) {
      files.push_back(
          {{"path", tree_.files[i].path}, {"size", tree_.files[i].size}, {"chunks", totals_[i]}});
    }
    sink_({{"type", "file-list"}, {"files", std::move(files)}});
  }

  // The counter is atomic, so report can read it on the ticker thread while chunks are still being
  // counted.
  void chunk_done(file_index file) { ++done_[file.value]; }

  void report() {
    for (std::size_t i = 0; i < totals_.size(); ++i) {
      const auto done = static_cast<std::int64_t>(done_[i].load());
      // Only a change since the last report produces an event. For example, a file at 3 of 8
      // chunks on two reports in a row is sent once, as current 3.
      if (done == reported_[i]) continue;
      reported_[i] = done;
      const auto& path = tree_.files[i].path;
      // Reaching the total sends "file" instead of a final "chunk". A count of 0 out of a nonzero
      // total sends nothing.
      if (static_cast<std::uint64_t>(done) == totals_[i]) {
        sink_({{"type", "file"}, {"path", path}});
      } else if (done > 0) {
        sink_({{"type", "chunk"}, {"path", path}, {"current", done}});
      }
    }
  }

 private:
  const walked_tree& tree_;
  const progress_sink& sink_;
  std::vector<std::uint64_t> totals_;
  std::vector<std::atomic<std::uint64_t>> done_;
  std::vector<std::int64_t> reported_;
};

// Checksums start as empty strings, one per chunk, and are filled by index as chunks finish, so
// the order in which chunks complete does not matter.
manifest describe(const create_request& request, const walked_tree& tree) {
  manifest m;
  m.name = request.name;
  m.description = request.description;
  m.created = iso8601_now();
  m.chunk_size = request.chunk_size;
  m.algo = request.algo;
  for (const auto& f : tree.files) {
    m.files.push_back(
        {f.path, f.size, std::vector<std::string>(chunk_count(f.size, m.chunk_size))});
  }
  for (const auto& d : tree.directories) m.directories.push_back({d});
  for (const auto& l : tree.links) m.links.push_back({l.path, l.target});
  return m;
}

}  // namespace

std::string iso8601_now() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // 1000 + millis zero-pads the milliseconds to three digits: 7 gives "1007", and substr(1) gives
  // "007".
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  return std::string(text, n) + "." + std::to_string(1000 + millis).substr(1) + "Z";
}

created_tavo create_manifest(const create_request& request, const std::atomic<bool>& stop,
                             const progress_sink& progress) {
  if (request.chunk_size == 0 || request.chunk_size > max_chunk_size) {
    throw tavo_error(tavo_errc::invalid_chunk_size);
  }
  const walked_tree tree = walk_tree(request.data_path);
  created_tavo result{describe(request, tree), tree.root};
  // Checked once after the walk, which can take long on a large tree. Later cancellations surface
  // as run_chunks returning false.
  if (stop) throw tavo_error(tavo_errc::create_cancelled);

  std::vector<chunk_source> sources;
  for (const auto& f : tree.files) sources.push_back({tree.root, f.path, f.size});
  create_progress tracker(tree, request.chunk_size, progress);
  tracker.announce_list();
  bool finished = false;
  {
    progress_ticker ticker(progress_period, [&] { tracker.report(); });
    const chunk_run_options options{request.algo, request.chunk_size, request.threads, &stop};
    finished = run_chunks(
        sources, options, [&](file_index file, chunk_index chunk, const chunk_result& digest) {
          // An empty chunk_result is reported as the file having changed while it was read, and
          // the throw ends the create.
          if (!digest) {
            throw tavo_error(tavo_errc::fs_io,
                             "changed while reading: " + tree.files[file.value].path);
          }
          result.m.files[file.value].checksums[chunk.value] = *digest;
          tracker.chunk_done(file);
        });
  }
  if (!finished) throw tavo_error(tavo_errc::create_cancelled);
  // The id is derived last, from the manifest with every checksum in place, so it covers the data.
  result.m.id = derive_id(result.m);
  return result;
}

}  // namespace engine::tavo
