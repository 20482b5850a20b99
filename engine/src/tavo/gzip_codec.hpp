#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::tavo {

bool looks_gzipped(std::string_view data);
std::string gzip_compress(std::string_view data);
// Throws `tavo_error` (invalid format) for a damaged stream or one that inflates past `limit`.
std::string gzip_decompress(std::string_view data, std::size_t limit);

}  // namespace engine::tavo
