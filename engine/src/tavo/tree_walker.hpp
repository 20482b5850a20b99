#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::tavo {

struct walked_file {
  std::string path;  // relative, "/"-separated
  std::uint64_t size = 0;
};

struct walked_link {
  std::string path;
  std::string target;
};

// What a create will record: the directory the paths are relative to and its entries, sorted.
struct walked_tree {
  std::filesystem::path root;
  std::vector<walked_file> files;
  std::vector<std::string> directories;
  std::vector<walked_link> links;
};

// Lists a file or a directory tree. The paths start at the input's parent, so they begin with
// the input's own name, as the data will sit in any directory it is downloaded into. Symbolic links
// inside the tree are recorded as links and never followed; sockets, pipes and devices are left
// out. Throws `tavo_error`: IO_NOT_FOUND, PATH_ACCESS_DENIED, INVALID_INPUT_TYPE,
// DIRECTORY_EMPTY, or TAVO_INVALID_FORMAT for a name a manifest cannot carry.
walked_tree walk_tree(const std::filesystem::path& input);

}  // namespace engine::tavo
