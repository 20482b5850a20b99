#pragma once

#include <filesystem>

#include "tavo/manifest.hpp"

namespace engine::tavo {

// Removes the manifest's files and links under `directory`, then its directories that are left
// empty (deepest first). Nothing the manifest does not list is touched, an entry of the wrong
// kind on disk is left alone, and no path is followed through a symbolic link.
void delete_data(const manifest& m, const std::filesystem::path& directory);

// True when `relative` under `root` can be reached without passing through a symbolic link
// (the last component itself may be one).
bool reachable_without_links(const std::filesystem::path& root, const std::string& relative);

}  // namespace engine::tavo
