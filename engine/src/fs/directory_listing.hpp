#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::fs {

struct entry {
  std::string name;
  std::string path;
  std::string type;  // "file", "directory", "symlink" (dangling link) or "other"
  std::optional<std::uintmax_t> size;
  std::optional<std::string> modified;  // ISO 8601, UTC
  bool hidden = false;
};

// The entries of a directory, directories first, then by name (ignoring case). A link counts as
// what it points at. Throws rpc_error with the FS_* code when the directory cannot be read.
std::vector<entry> list_directory(const std::filesystem::path& dir);

// "file", "directory", "symlink" or "other" for an existing path (links followed), nullopt when
// nothing is there.
std::optional<std::string> entry_type(const std::filesystem::path& path);

std::string iso8601(std::filesystem::file_time_type time);

}  // namespace engine::fs
