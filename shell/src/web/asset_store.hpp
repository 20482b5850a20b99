#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "web/embedded_asset.hpp"

namespace quorvane {

// Read-only view of the compressed UI files; every read decompresses anew.
class asset_store {
 public:
  explicit asset_store(std::span<const embedded_asset> table) : table_(table) {}

  bool contains(std::string_view key) const { return find(key) != nullptr; }

  // The decompressed file; throws std::runtime_error when its stream is corrupt.
  std::optional<std::string> read(std::string_view key) const;

 private:
  const embedded_asset* find(std::string_view key) const;

  std::span<const embedded_asset> table_;
};

}  // namespace quorvane
