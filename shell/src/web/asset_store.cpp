/*
 * Looks up UI files by key in the sorted embedded table and decompresses them on each call.
 * Nothing is cached, so every read pays a full Brotli decode.
 */
#include "web/asset_store.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <stdexcept>

namespace quorvane {

const embedded_asset* asset_store::find(std::string_view key) const {
  // This is a binary search, so the table must be sorted by key; the hit is then checked for an
  // exact match.
  auto it = std::ranges::lower_bound(table_, key, {}, &embedded_asset::key);
  return it != table_.end() && it->key == key ? &*it : nullptr;
}

std::optional<std::string> asset_store::read(std::string_view key) const {
  const embedded_asset* asset = find(key);
  if (!asset) return std::nullopt;
  std::string data(asset->size, '\0');
  std::size_t decoded = data.size();
  // Both a decoder failure and an output length different from the recorded size count as corrupt.
  if (BrotliDecoderDecompress(
          asset->compressed.size(), reinterpret_cast<const uint8_t*>(asset->compressed.data()),
          &decoded, reinterpret_cast<uint8_t*>(data.data())) != BROTLI_DECODER_RESULT_SUCCESS ||
      decoded != asset->size)
    throw std::runtime_error("corrupt embedded asset " + std::string(key));
  return data;
}

}  // namespace quorvane
