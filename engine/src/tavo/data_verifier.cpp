/*
 * Checks a dataset's files chunk by chunk against the manifest's checksums and fills one bitmap
 * per file. Reading and hashing happen in run_chunks; each matching digest sets a bit and bumps a
 * per-file count under one mutex. A progress_ticker calls `report` periodically, and `report`
 * passes changed counts on outside the lock. Bitmaps, counts and sources all follow the manifest's
 * file order, so one file_index addresses all three.
 */
#include "tavo/data_verifier.hpp"

#include <mutex>

#include "tavo/chunk_runner.hpp"
#include "tavo/progress_ticker.hpp"

namespace engine::tavo {

std::optional<std::vector<chunk_bitmap>> verify_data(const manifest& m,
                                                     const std::filesystem::path& directory,
                                                     unsigned threads,
                                                     const std::atomic<bool>& stop,
                                                     const verify_progress& progress) {
  std::vector<chunk_source> sources;
  std::vector<chunk_bitmap> bitmaps;
  for (const auto& f : m.files) {
    sources.push_back({directory, f.path, f.size});
    bitmaps.emplace_back(f.checksums.size());
  }
  std::mutex mutex;  // guards `bitmaps`: neighbouring chunks share bytes
  std::vector<std::uint64_t> counts(m.files.size(), 0);
  // Starts at -1 so the first report sends every file, even one with no verified chunk yet.
  std::vector<std::int64_t> reported(m.files.size(), -1);
  auto report = [&] {
    std::vector<std::pair<std::size_t, std::uint64_t>> changed;
    {
      std::lock_guard lock(mutex);
      for (std::size_t i = 0; i < counts.size(); ++i) {
        if (static_cast<std::int64_t>(counts[i]) != reported[i]) {
          reported[i] = static_cast<std::int64_t>(counts[i]);
          changed.emplace_back(i, counts[i]);
        }
      }
    }
    // Callbacks run after the lock is released, so a slow receiver does not hold up the workers.
    for (auto [i, count] : changed) progress(m.files[i].path, count);
  };
  bool finished = false;
  {
    // The block bounds the ticker's life, so reporting has ended before the bitmaps are returned.
    progress_ticker ticker(progress_period, report);
    const chunk_run_options options{m.algo, m.chunk_size, threads, &stop};
    finished = run_chunks(sources, options,
                          [&](file_index file, chunk_index chunk, const chunk_result& digest) {
                            // A failed read (an empty result) or a mismatching digest just leaves
                            // the bit clear.
                            if (!digest || *digest != m.files[file.value].checksums[chunk.value])
                              return;
                            std::lock_guard lock(mutex);
                            bitmaps[file.value].set(chunk.value);
                            ++counts[file.value];
                          });
  }
  if (!finished) return std::nullopt;
  return bitmaps;
}

}  // namespace engine::tavo
