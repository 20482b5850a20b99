#include "tavo/fs_failure.hpp"

#include <cerrno>
#include <cstring>

#include "tavo/tavo_error.hpp"

namespace engine::tavo {

// Turns an errno into the tavo_error category the user sees: a missing path, denied access (a
// read-only file system counts as denied), a full disk or quota, or an existing entry. Any other
// errno becomes fs_io with strerror's text appended.
void throw_fs_failure(int error, const std::filesystem::path& path) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      throw tavo_error(tavo_errc::io_not_found, path.string());
    case EACCES:
    case EPERM:
    case EROFS:
      throw tavo_error(tavo_errc::path_access_denied, path.string());
    case ENOSPC:
    case EDQUOT:
      throw tavo_error(tavo_errc::disk_full, path.string());
    case EEXIST:
      throw tavo_error(tavo_errc::fs_already_exists, path.string());
    default:
      throw tavo_error(tavo_errc::fs_io, path.string() + ": " + std::strerror(error));
  }
}

}  // namespace engine::tavo
