#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "tavo/manifest.hpp"
#include "tavo/tavo_repository.hpp"

namespace engine::tavo {

// Receives the payloads of "tavos:move:progress" ("file-list", "chunk", "file").
using move_progress = std::function<void(const nlohmann::json&)>;

// Moves the manifest's entries from `source` to `target`, journalled in `repo` so that a move cut
// short at any point leaves every file in one of the two directories, which `recover_move`
// then completes or undoes. Renames within one file system; otherwise copies, checks each copy
// against what was read, and only then removes the sources. On failure the data stays at the
// source and the error is thrown (`tavo_error`). Entries already at the target are refused.
void move_data(const manifest& m, const std::filesystem::path& source,
               const std::filesystem::path& target, tavo_repository& repo,
               const move_progress& progress);

// Brings a journalled move to an end after a restart; returns the directory that now holds the
// data (the caller records it).
std::filesystem::path recover_move(const manifest& m, const move_journal& journal);

}  // namespace engine::tavo
