#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine::tavo {

// One bit per chunk of a file: set once the chunk on disk matched its checksum.
class chunk_bitmap {
 public:
  chunk_bitmap() = default;
  explicit chunk_bitmap(std::uint64_t chunks) : chunks_(chunks), bytes_((chunks + 7) / 8) {}
  // Restores a stored bitmap; stored bytes that do not fit `chunks` give an empty bitmap.
  chunk_bitmap(std::uint64_t chunks, std::span<const std::byte> stored);

  std::uint64_t size() const { return chunks_; }
  bool test(std::uint64_t chunk) const { return (bytes_[chunk / 8] >> (chunk % 8)) & 1U; }
  void set(std::uint64_t chunk) {
    bytes_[chunk / 8] |= static_cast<std::uint8_t>(1U << (chunk % 8));
  }
  std::uint64_t count() const;
  std::span<const std::byte> bytes() const { return std::as_bytes(std::span(bytes_)); }

 private:
  std::uint64_t chunks_ = 0;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace engine::tavo
