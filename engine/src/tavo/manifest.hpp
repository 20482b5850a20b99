/*
 * In-memory form of one dataset manifest: files with per-chunk checksums, directories and symbolic
 * links, each named by a dataset-relative path, plus helpers that count bytes and chunks.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tavo/checksum_algo.hpp"

namespace engine::tavo {

struct manifest_file {
  std::string path;
  std::uint64_t size = 0;
  // manifest_from_json requires exactly chunk_count(size, chunk_size) entries, each
  // digest_size(algo) * 2 characters long.
  std::vector<std::string> checksums;  // lower-case hex, one per chunk
};

struct manifest_directory {
  std::string path;
};

struct manifest_link {
  std::string path;
  std::string target;
};

// One dataset as described by its .tavo file.
struct manifest {
  std::string id;
  std::string name;
  std::string description;
  std::string created;  // ISO 8601
  std::uint64_t chunk_size = 0;
  checksum_algo algo = checksum_algo::sha256;
  std::vector<manifest_file> files;
  std::vector<manifest_directory> directories;
  std::vector<manifest_link> links;
};

std::uint64_t chunk_count(std::uint64_t size, std::uint64_t chunk_size);
std::uint64_t total_size(const manifest& m);
std::uint64_t total_chunks(const manifest& m);

}  // namespace engine::tavo
