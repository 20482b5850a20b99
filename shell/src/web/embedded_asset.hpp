#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace quorvane {

// One file of the UI build as compiled into the executable.
struct embedded_asset {
  std::string_view key;         // path below the UI root with a leading "/"
  std::string_view compressed;  // one Brotli stream
  std::size_t size;             // length once decompressed
};

// The table generated from the UI build at compile time, sorted by key.
extern const std::span<const embedded_asset> embedded_assets;

}  // namespace quorvane
