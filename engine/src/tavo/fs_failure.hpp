#pragma once

#include <filesystem>

namespace engine::tavo {

// Throws the `tavo_error` that tells the user what went wrong with `path` (errno `error`).
[[noreturn]] void throw_fs_failure(int error, const std::filesystem::path& path);

}  // namespace engine::tavo
