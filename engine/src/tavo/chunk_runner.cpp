/*
 * Hashes every chunk of a list of files on several threads. chunk_plan numbers the chunks of all
 * files in one sequence, and threads claim work by incrementing a single shared atomic counter.
 * Each thread owns a chunk_worker that keeps one file open and reuses its own digest and 1 MiB
 * buffer. Results go to the caller's callback from whichever thread produced them. The first
 * exception from any thread stops the others and is rethrown once every thread has joined.
 */
#include "tavo/chunk_runner.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>

#include "tavo/chunk_digest.hpp"
#include "tavo/manifest.hpp"
#include "tavo/open_beneath.hpp"
#include "util/unique_fd.hpp"

namespace engine::tavo {
namespace {

using util::unique_fd;

constexpr std::size_t read_block = 1 << 20;

// The chunks of all files laid end to end, so workers can share one counter.
class chunk_plan {
 public:
  // starts_[i] is the global number of file i's first chunk. For example, chunk counts of 3, 0 and
  // 1 give starts 0, 3, 3 and a total of 4.
  chunk_plan(const std::vector<chunk_source>& files, std::uint64_t chunk_size) {
    std::uint64_t sum = 0;
    for (const auto& f : files) {
      starts_.push_back(sum);
      sum += chunk_count(f.size, chunk_size);
    }
    total_ = sum;
  }

  std::uint64_t total() const { return total_; }

  // Requires global < total. In the example above, global 3 makes upper_bound return end, so the
  // result is file 2, chunk 0.
  std::pair<file_index, chunk_index> locate(std::uint64_t global) const {
    auto it = std::ranges::upper_bound(starts_, global);
    auto file = static_cast<std::size_t>(std::distance(starts_.begin(), it) - 1);
    // Files without chunks share their start with the next file; upper_bound skips them.
    return {file_index{file}, chunk_index{global - starts_[file]}};
  }

 private:
  std::vector<std::uint64_t> starts_;
  std::uint64_t total_ = 0;
};

class chunk_worker {
 public:
  chunk_worker(const std::vector<chunk_source>& files, const chunk_run_options& options)
      : files_(files), options_(options), digest_(options.algo), buffer_(read_block) {}

  chunk_result hash(file_index file, chunk_index chunk) {
    if (!open(file)) return std::nullopt;
    const auto& source = files_[file.value];
    const std::uint64_t offset = chunk.value * options_.chunk_size;
    // The last chunk can be short: a size of 10 with chunk_size 4 gives chunk 2 an offset of 8 and
    // a length of 2.
    const std::uint64_t length = std::min(options_.chunk_size, source.size - offset);
    digest_.begin();
    std::uint64_t done = 0;
    while (done < length) {
      const auto want =
          static_cast<std::size_t>(std::min<std::uint64_t>(read_block, length - done));
      // pread reads at an absolute offset, so no file position has to be kept. Short reads are
      // handled by looping until the whole length is done.
      ssize_t n = ::pread(fd_.get(), buffer_.data(), want, static_cast<off_t>(offset + done));
      if (n < 0 && errno == EINTR) continue;
      // A zero read means the file is shorter than its recorded size, so the chunk gets no digest.
      if (n <= 0) return std::nullopt;
      digest_.update(std::span(buffer_.data(), static_cast<std::size_t>(n)));
      done += static_cast<std::uint64_t>(n);
    }
    return digest_.finish();
  }

 private:
  bool open(file_index file) {
    // The descriptor is cached by file index. A failed open is cached as well, so it is not
    // retried for each chunk of that file until another file is opened.
    if (open_file_ && open_file_->value == file.value) return static_cast<bool>(fd_);
    open_file_ = file;
    fd_ = open_beneath(files_[file.value].root, files_[file.value].relative);
    return static_cast<bool>(fd_);
  }

  const std::vector<chunk_source>& files_;
  const chunk_run_options& options_;
  chunk_digest digest_;
  std::vector<std::byte> buffer_;
  std::optional<file_index> open_file_;
  unique_fd fd_;
};

// hardware_concurrency may return 0, which is why the result is kept at a minimum of 1.
unsigned effective_threads(unsigned requested) {
  if (requested > 0) return requested;
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

bool run_chunks(const std::vector<chunk_source>& files, const chunk_run_options& options,
                const chunk_callback& on_chunk) {
  const chunk_plan plan(files, options.chunk_size);
  std::atomic<std::uint64_t> next{0};
  std::atomic<bool> failed{false};
  std::exception_ptr failure;
  std::mutex failure_mutex;
  auto stopped = [&] { return options.stop && options.stop->load(); };
  auto work = [&] {
    try {
      chunk_worker worker(files, options);
      // Each next++ hands out a distinct chunk number. Stop and failure are checked before each
      // claim, so chunks already being hashed still finish.
      for (auto global = next++; global < plan.total() && !stopped() && !failed; global = next++) {
        auto [file, chunk] = plan.locate(global);
        on_chunk(file, chunk, worker.hash(file, chunk));
      }
    } catch (...) {
      std::lock_guard lock(failure_mutex);
      // Only the first exception is kept; later ones just set failed.
      if (!failure) failure = std::current_exception();
      failed = true;
    }
  };
  // Never starts more threads than there are chunks, and always runs at least one even when there
  // are no chunks.
  const auto count = static_cast<unsigned>(std::min<std::uint64_t>(
      effective_threads(options.threads), std::max<std::uint64_t>(1, plan.total())));
  {
    // The calling thread works too. The jthreads join at the end of this block, so failure is read
    // only after every worker has finished.
    std::vector<std::jthread> threads;
    for (unsigned i = 1; i < count; ++i) threads.emplace_back(work);
    work();
  }
  if (failure) std::rethrow_exception(failure);
  // Reports false whenever the stop flag is set at this point, even if every chunk was hashed.
  return !stopped();
}

}  // namespace engine::tavo
