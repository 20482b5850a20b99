#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::fs {

// Corrupt, truncated or oversized gzip data.
struct gzip_error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// True when the data starts with the gzip magic bytes 1f 8b.
bool is_gzip(std::string_view data);

std::string gzip_compress(std::string_view data);

// Decompresses every gzip member of `data`. Throws gzip_error for damaged or truncated input and
// when the output would exceed `max_output` bytes (a small file must not inflate into gigabytes).
std::string gzip_decompress(std::string_view data, std::size_t max_output = 512 * 1024 * 1024);

}  // namespace engine::fs
