/*
 * Restores a stored per-chunk bitmap and counts the chunks marked in it.
 */
#include "tavo/chunk_bitmap.hpp"

#include <bit>
#include <cstring>

namespace engine::tavo {

chunk_bitmap::chunk_bitmap(std::uint64_t chunks, std::span<const std::byte> stored)
    : chunk_bitmap(chunks) {
  // Example: 10 chunks need 2 bytes. A stored span of any other length leaves every bit clear.
  if (stored.size() == bytes_.size()) std::memcpy(bytes_.data(), stored.data(), stored.size());
}

std::uint64_t chunk_bitmap::count() const {
  std::uint64_t sum = 0;
  // Gives the number of chunks that are set.
  for (auto b : bytes_) sum += static_cast<std::uint64_t>(std::popcount(b));
  return sum;
}

}  // namespace engine::tavo
