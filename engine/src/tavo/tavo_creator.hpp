#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "tavo/manifest.hpp"

namespace engine::tavo {

struct create_request {
  std::filesystem::path data_path;
  std::string name;
  std::string description;
  std::uint64_t chunk_size = 1 << 20;
  checksum_algo algo = checksum_algo::sha256;
  unsigned threads = 0;
};

struct created_tavo {
  manifest m;
  std::filesystem::path directory;  // where the manifest's paths start
};

// Receives the payloads of the create progress events ("file-list", "chunk", "file").
using progress_sink = std::function<void(const nlohmann::json&)>;

// Walks and hashes the data into a manifest with its content id. Throws `tavo_error`; with
// TAVO_CREATE_CANCELLED once `stop` is set.
created_tavo create_manifest(const create_request& request, const std::atomic<bool>& stop,
                             const progress_sink& progress);

std::string iso8601_now();

}  // namespace engine::tavo
