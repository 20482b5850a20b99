#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tavo/manifest.hpp"

namespace engine::tavo {

inline constexpr std::size_t max_manifest_file_size = 512 * 1024 * 1024;

// The text of a .tavo/.tavos file, unpacked when it is gzip data (whatever its name says).
std::string read_manifest_text(const std::filesystem::path& file);
// The same for data from elsewhere (a download); damaged gzip data is TAVO_INVALID_FORMAT.
std::string unpack_manifest_text(std::string data);

// The manifests as file text: a single object or a list, pretty unless `minify`.
std::string manifests_text(const std::vector<manifest>& list, bool as_list, bool minify);

// Writes beside the target and renames over it once complete and synced, so a reader (or a
// crash) never sees half a file.
void write_file_atomically(const std::filesystem::path& file, const std::string& content,
                           bool compress);

}  // namespace engine::tavo
