#include "tavo/open_beneath.hpp"

#include <fcntl.h>

namespace engine::tavo {

using util::unique_fd;

// Walks the path one segment at a time, each openat relative to the directory handle before it.
// For a/b.bin it opens a as an O_PATH directory with O_NOFOLLOW, then opens b.bin read-only. A
// failed open ends the loop with an empty handle. The root itself is opened without O_NOFOLLOW.
unique_fd open_beneath(const std::filesystem::path& root, const std::string& relative) {
  unique_fd dir(::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  std::size_t start = 0;
  while (dir) {
    const std::size_t slash = relative.find('/', start);
    const std::string segment = relative.substr(start, slash - start);
    if (slash == std::string::npos) {
      return unique_fd(::openat(dir.get(), segment.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    }
    dir = unique_fd(
        ::openat(dir.get(), segment.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    start = slash + 1;
  }
  return {};
}

}  // namespace engine::tavo
