/*
 * Size arithmetic shared by the manifest readers and checkers.
 */
#include "tavo/manifest.hpp"

namespace engine::tavo {

// Rounds up: size 10 with chunk_size 4 gives 3 chunks, size 0 gives 0, and chunk_size 0 gives 0
// instead of dividing by zero.
std::uint64_t chunk_count(std::uint64_t size, std::uint64_t chunk_size) {
  return chunk_size == 0 ? 0 : (size + chunk_size - 1) / chunk_size;
}

std::uint64_t total_size(const manifest& m) {
  std::uint64_t sum = 0;
  for (const auto& f : m.files) sum += f.size;
  return sum;
}

std::uint64_t total_chunks(const manifest& m) {
  std::uint64_t sum = 0;
  for (const auto& f : m.files) sum += f.checksums.size();
  return sum;
}

}  // namespace engine::tavo
