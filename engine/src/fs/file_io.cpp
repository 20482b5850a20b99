/*
 * Reads whole files under a size cap, and writes files through a temporary sibling that is flushed
 * and then renamed over the target. Failures throw an fs_error built from errno and the path the
 * caller passed. write_file_atomic resolves a link first and checks the target. It then writes and
 * fsyncs the temporary and renames it into place, refusing to replace in create_new mode. It
 * deletes the temporary on any failure and finally syncs the directory.
 */
#include "fs/file_io.hpp"

#include <fcntl.h>
#include <sodium.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>

#include "fs/fs_error.hpp"
#include "util/unique_fd.hpp"

namespace engine::fs {

using util::unique_fd;

namespace {

// The default argument reads errno at the call site, before anything else can change it.
[[noreturn]] void fail(const std::filesystem::path& path, int err = errno) {
  throw fs_error(std::error_code(err, std::generic_category()), path.string());
}

std::filesystem::path resolve_link(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_symlink(path, ec)) return path;
  auto target = std::filesystem::canonical(path, ec);
  return ec ? path : target;
}

// Staying in the same directory keeps the final rename on one file system. Eight random hex digits
// make a name clash unlikely, and the O_EXCL open below fails on a clash rather than overwriting.
std::filesystem::path temporary_beside(const std::filesystem::path& path) {
  std::string suffix(8, '0');
  for (auto& c : suffix) c = "0123456789abcdef"[randombytes_uniform(16)];
  return path.parent_path() / ("." + path.filename().string() + ".tmp-" + suffix);
}

void write_all(int fd, std::string_view content, const std::filesystem::path& path) {
  while (!content.empty()) {
    auto n = ::write(fd, content.data(), content.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(path);
    content.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

std::string read_file(const std::filesystem::path& path, std::size_t max_bytes) {
  unique_fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) fail(path);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) fail(path);
  if (S_ISDIR(info.st_mode)) fail(path, EISDIR);
  // Rejects an oversized file before reading anything. The loop below checks again, because the
  // file can grow, or report a size of 0, while still producing data.
  if (static_cast<std::size_t>(info.st_size) > max_bytes) fail(path, EFBIG);
  std::string content;
  char buffer[64 * 1024];
  while (true) {
    auto n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(path);
    if (n == 0) return content;
    if (content.size() + static_cast<std::size_t>(n) > max_bytes) fail(path, EFBIG);
    content.append(buffer, static_cast<std::size_t>(n));
  }
}

void write_file_atomic(const std::filesystem::path& requested, std::string_view content,
                       write_mode mode) {
  auto path = resolve_link(requested);
  struct stat existing {};
  bool exists = ::lstat(path.c_str(), &existing) == 0;
  if (exists && mode == write_mode::create_new) fail(requested, EEXIST);
  if (exists && S_ISDIR(existing.st_mode)) fail(requested, EISDIR);

  auto temporary = temporary_beside(path);
  // The 0666 mode is reduced by the umask; when the target already exists, its permission bits are
  // copied onto the temporary next.
  unique_fd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!fd) fail(requested);
  try {
    if (exists) ::fchmod(fd.get(), existing.st_mode & 07777);
    write_all(fd.get(), content, requested);
    // The data reaches disk before the name points at it, so a crash after the rename cannot leave
    // an empty or partial file.
    if (::fsync(fd.get()) != 0) fail(requested);
    if (fd.close() != 0) fail(requested);
    if (mode == write_mode::replace) {
      if (::rename(temporary.c_str(), path.c_str()) != 0) fail(requested);
    } else if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) !=
               0) {
      // Some file systems lack RENAME_NOREPLACE; a hard link refuses an existing name just as well.
      if (errno != EINVAL || ::link(temporary.c_str(), path.c_str()) != 0) fail(requested);
      ::unlink(temporary.c_str());
    }
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
  unique_fd dir(::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // Makes the rename itself durable; a failure here is ignored, since the new file is already in
  // place.
  if (dir) ::fsync(dir.get());
}

}  // namespace engine::fs
