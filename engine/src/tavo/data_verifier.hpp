#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tavo/chunk_bitmap.hpp"
#include "tavo/manifest.hpp"

namespace engine::tavo {

// Called a few times a second for each file whose count changed, and once at the end.
using verify_progress = std::function<void(const std::string& path, std::uint64_t verified)>;

// Checks every chunk of the data in `directory` against the manifest. Missing, unreadable or
// short files simply leave their chunks unverified. Returns nothing when stopped.
std::optional<std::vector<chunk_bitmap>> verify_data(const manifest& m,
                                                     const std::filesystem::path& directory,
                                                     unsigned threads,
                                                     const std::atomic<bool>& stop,
                                                     const verify_progress& progress);

}  // namespace engine::tavo
