/*
 * Checks how errno values map to rpc error codes, and that fs_error carries the path.
 */
#include "fs/fs_error.hpp"

#include <gtest/gtest.h>

#include <cerrno>

namespace engine::fs {
namespace {

TEST(FsError, MapsEveryErrnoToItsCode) {
  // Several errnos share a code: ETXTBSY with EBUSY, EDQUOT with ENOSPC, ENFILE with EMFILE,
  // ENOSYS with EOPNOTSUPP, and EMLINK with ELOOP. An unlisted errno such as EPIPE, and 0, both
  // fall back to FS_ERROR.
  const std::pair<int, std::string_view> cases[] = {
      {ENOENT, "FS_NOT_FOUND"},
      {EACCES, "FS_ACCESS_DENIED"},
      {EPERM, "FS_NOT_PERMITTED"},
      {EEXIST, "FS_ALREADY_EXISTS"},
      {ENOTEMPTY, "FS_NOT_EMPTY"},
      {EISDIR, "FS_IS_DIRECTORY"},
      {ENOTDIR, "FS_NOT_DIRECTORY"},
      {EBUSY, "FS_BUSY"},
      {ETXTBSY, "FS_BUSY"},
      {ENOSPC, "FS_NO_SPACE"},
      {EDQUOT, "FS_NO_SPACE"},
      {EROFS, "FS_READ_ONLY"},
      {ENAMETOOLONG, "FS_NAME_TOO_LONG"},
      {EMFILE, "FS_TOO_MANY_OPEN"},
      {ENFILE, "FS_TOO_MANY_OPEN"},
      {EINVAL, "FS_INVALID"},
      {EXDEV, "FS_CROSS_DEVICE"},
      {EOPNOTSUPP, "FS_NOT_SUPPORTED"},
      {ENOSYS, "FS_NOT_SUPPORTED"},
      {EIO, "FS_IO"},
      {ELOOP, "FS_TOO_MANY_LINKS"},
      {EMLINK, "FS_TOO_MANY_LINKS"},
      {EFBIG, "FS_FILE_TOO_LARGE"},
      {ETIMEDOUT, "FS_TIMEOUT"},
      {EPIPE, "FS_ERROR"},
      {0, "FS_ERROR"},
  };
  for (auto [err, code] : cases)
    EXPECT_EQ(rpc::to_string(fs_error_code(err)), code) << "errno " << err;
}

TEST(FsError, CarriesThePathAsDetail) {
  // The path becomes the detail. Generic and system categories map by the same errno value.
  auto error = fs_error(std::error_code(ENOENT, std::generic_category()), "/a/b");
  EXPECT_EQ(error.code, rpc::error_code::fs_not_found);
  EXPECT_EQ(error.detail, "/a/b");
  auto system = fs_error(std::error_code(EACCES, std::system_category()), "/x");
  EXPECT_EQ(system.code, rpc::error_code::fs_access_denied);
}

}  // namespace
}  // namespace engine::fs
