/*
 * Translates errno values and std::error_code into the rpc layer's FS_* codes, with the path as
 * the error's detail. Several errno values share one code, such as EBUSY and ETXTBSY both giving
 * FS_BUSY. Any unlisted value gives the generic FS_ERROR.
 */
#include "fs/fs_error.hpp"

#include <cerrno>

namespace engine::fs {

using rpc::error_code;

error_code fs_error_code(int errno_value) {
  switch (errno_value) {
    case ENOENT:
      return error_code::fs_not_found;
    case EACCES:
      return error_code::fs_access_denied;
    case EPERM:
      return error_code::fs_not_permitted;
    case EEXIST:
      return error_code::fs_already_exists;
    case ENOTEMPTY:
      return error_code::fs_not_empty;
    case EISDIR:
      return error_code::fs_is_directory;
    case ENOTDIR:
      return error_code::fs_not_directory;
    case EBUSY:
    case ETXTBSY:
      return error_code::fs_busy;
    case ENOSPC:
    case EDQUOT:
      return error_code::fs_no_space;
    case EROFS:
      return error_code::fs_read_only;
    case ENAMETOOLONG:
      return error_code::fs_name_too_long;
    case EMFILE:
    case ENFILE:
      return error_code::fs_too_many_open;
    case EINVAL:
      return error_code::fs_invalid;
    case EXDEV:
      return error_code::fs_cross_device;
    case EOPNOTSUPP:
    case ENOSYS:
      return error_code::fs_not_supported;
    case EIO:
      return error_code::fs_io;
    case ELOOP:
    case EMLINK:
      return error_code::fs_too_many_links;
    case EFBIG:
      return error_code::fs_file_too_large;
    case ETIMEDOUT:
      return error_code::fs_timeout;
    default:
      return error_code::fs_error;
  }
}

rpc::rpc_error fs_error(const std::error_code& ec, const std::string& path) {
  // Only the generic and system categories hold errno values. For example, ENOENT on "/tmp/x"
  // gives FS_NOT_FOUND with detail "/tmp/x". Any other category gets FS_ERROR, with its own
  // message appended to the path.
  if (ec.category() == std::generic_category() || ec.category() == std::system_category())
    return {fs_error_code(ec.value()), path};
  return {error_code::fs_error, path + ": " + ec.message()};
}

}  // namespace engine::fs
