#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tavo/checksum_algo.hpp"

namespace engine::tavo {

struct file_index {
  std::size_t value = 0;
};
struct chunk_index {
  std::uint64_t value = 0;
};

struct chunk_source {
  std::filesystem::path root;
  std::string relative;    // below `root`, reached without following links
  std::uint64_t size = 0;  // the size the chunks are cut from
};

// Outcome of one chunk: its digest, or nothing when the file is missing, unreadable or shorter
// than the chunk needs.
using chunk_result = std::optional<std::string>;
using chunk_callback = std::function<void(file_index, chunk_index, const chunk_result&)>;

struct chunk_run_options {
  checksum_algo algo = checksum_algo::sha256;
  std::uint64_t chunk_size = 1 << 20;
  unsigned threads = 0;                     // 0: one per core
  const std::atomic<bool>* stop = nullptr;  // set from outside to end the run early
};

// Reads and hashes every chunk of `files` on `threads` threads, calling `on_chunk` from those
// threads (so it must be thread-safe). Files are never reached through a symbolic link.
// Returns false when stopped before the end.
bool run_chunks(const std::vector<chunk_source>& files, const chunk_run_options& options,
                const chunk_callback& on_chunk);

}  // namespace engine::tavo
