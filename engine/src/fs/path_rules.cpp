/*
 * Turns path text sent by a client into a normalized absolute path, and checks single entry names.
 * Every refusal is an rpc_error, so a handler can let it propagate to the dispatcher.
 */
#include "fs/path_rules.hpp"

#include <climits>

#include "rpc/rpc_error.hpp"

namespace engine::fs {

using rpc::error_code;
using rpc::rpc_error;

std::filesystem::path client_path(std::string_view text, const std::filesystem::path& home) {
  std::string shown(text);
  if (text.find('\0') != std::string_view::npos)
    throw rpc_error(error_code::fs_invalid, "path contains a NUL character");
  std::filesystem::path path;
  if (text == "~")
    path = home;
  else if (text.starts_with("~/"))
    path = home / std::string(text.substr(2));
  else if (text.starts_with('/'))
    path = shown;
  else
    throw rpc_error(error_code::fs_invalid, shown);
  // lexically_normal folds "." and ".." without touching the disk, so "~/a/../b" with home /h
  // becomes /h/b. A trailing separator survives as an empty filename, which the next step strips.
  path = path.lexically_normal();
  // "/a/b/" names the same entry as "/a/b"; only the root keeps its separator.
  if (!path.has_filename() && path.has_parent_path() && path != path.root_path())
    path = path.parent_path();
  return path;
}

void check_bare_name(std::string_view name) {
  std::string shown(name);
  if (name.empty() || name == "." || name == "..") throw rpc_error(error_code::fs_invalid, shown);
  if (name.find('/') != std::string_view::npos || name.find('\0') != std::string_view::npos)
    throw rpc_error(error_code::fs_invalid, shown);
  // The length is counted in bytes, not characters, so a short name in a multibyte encoding can
  // still exceed the limit.
  if (name.size() > NAME_MAX) throw rpc_error(error_code::fs_name_too_long, shown);
}

}  // namespace engine::fs
