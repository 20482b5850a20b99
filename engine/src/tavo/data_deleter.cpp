/*
 * Deletes a manifest's data beneath a directory without following symbolic links along the way.
 * Files and links are unlinked only when lstat shows the expected type. Directories are then
 * removed deepest first, so children go before their parents, and a directory that still has
 * contents stays.
 */
#include "tavo/data_deleter.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ranges>

#include "tavo/fs_failure.hpp"

namespace engine::tavo {
namespace {

bool lstat_is(const std::filesystem::path& path, mode_t kind) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

void unlink_if(const std::filesystem::path& root, const std::string& relative, mode_t kind) {
  const auto path = root / relative;
  // An entry that cannot be reached, or has the wrong type, is skipped silently. ENOENT is
  // tolerated because the entry may vanish between the check and the unlink.
  if (!reachable_without_links(root, relative) || !lstat_is(path, kind)) return;
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw_fs_failure(errno, path);
}

}  // namespace

bool reachable_without_links(const std::filesystem::path& root, const std::string& relative) {
  auto current = root;
  const std::filesystem::path rel(relative);
  // Checks every component except the last. For "a/b/c", root/a and root/a/b must both be real
  // directories, while c itself may be a link.
  for (auto it = rel.begin(); it != rel.end(); ++it) {
    if (std::next(it) == rel.end()) break;
    current /= *it;
    if (!lstat_is(current, S_IFDIR)) return false;
  }
  return true;
}

void delete_data(const manifest& m, const std::filesystem::path& directory) {
  for (const auto& f : m.files) unlink_if(directory, f.path, S_IFREG);
  for (const auto& l : m.links) unlink_if(directory, l.path, S_IFLNK);
  std::vector<std::string> dirs;
  for (const auto& d : m.directories) dirs.push_back(d.path);
  // Sorts by number of slashes, largest first, so "a/b" is removed before "a".
  std::ranges::sort(dirs, std::ranges::greater{},
                    [](const std::string& p) { return std::ranges::count(p, '/'); });
  for (const auto& d : dirs) {
    const auto path = directory / d;
    if (!reachable_without_links(directory, d) || !lstat_is(path, S_IFDIR)) continue;
    // A directory that is not empty fails with ENOTEMPTY or EEXIST and is simply left in place.
    if (::rmdir(path.c_str()) != 0 && errno != ENOTEMPTY && errno != EEXIST && errno != ENOENT) {
      throw_fs_failure(errno, path);
    }
  }
}

}  // namespace engine::tavo
