#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::fs {

// Reads a whole regular file. Errors throw rpc_error with the FS_* code and the path
// (FS_IS_DIRECTORY for a directory, FS_FILE_TOO_LARGE past `max_bytes`).
std::string read_file(const std::filesystem::path& path, std::size_t max_bytes = 256 * 1024 * 1024);

enum class write_mode {
  replace,     // an existing file is replaced (its permissions are kept)
  create_new,  // FS_ALREADY_EXISTS when the path exists
};

// Writes through a temporary file in the same directory, flushed to disk, then renamed into place:
// a reader (or a crash) sees the old content or the new one, never a mix. A symbolic link is
// followed, so the file it points at gets the content.
void write_file_atomic(const std::filesystem::path& path, std::string_view content,
                       write_mode mode = write_mode::replace);

}  // namespace engine::fs
