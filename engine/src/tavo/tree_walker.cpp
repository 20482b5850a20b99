/*
 * Lists a file or directory tree for a create, producing root-relative entries for files,
 * directories and links. walk_tree resolves the input with canonical and hands directories to
 * walk_directory. walk_directory iterates without following links and passes each entry to
 * add_entry. Every recorded path goes through checked_relative, and file system errors are thrown
 * through throw_fs_failure.
 */
#include "tavo/tree_walker.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <system_error>

#include "tavo/fs_failure.hpp"
#include "tavo/path_rules.hpp"
#include "tavo/tavo_error.hpp"

namespace fs = std::filesystem;

namespace engine::tavo {
namespace {

// Serialising through nlohmann::json throws type_error on invalid UTF-8, and that throw serves as
// the check.
bool is_utf8(const std::string& text) {
  try {
    (void)nlohmann::json(text).dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

std::string checked_relative(const fs::path& entry, const fs::path& root) {
  // generic_string gives "/" separators on every platform.
  std::string path = entry.lexically_relative(root).generic_string();
  if (!is_utf8(path)) throw tavo_error(tavo_errc::invalid_format, "file name is not UTF-8");
  // A name that unsafe_path_reason objects to fails with that reason and the path.
  if (auto reason = unsafe_path_reason(path)) {
    throw tavo_error(tavo_errc::invalid_format, *reason + ": " + path);
  }
  return path;
}

void add_entry(walked_tree& tree, const fs::directory_entry& entry) {
  std::error_code ec;
  // symlink_status describes the link itself, so a link to a directory is recorded as a link and
  // not walked.
  const auto status = entry.symlink_status(ec);
  if (ec) throw_fs_failure(ec.value(), entry.path());
  if (fs::is_symlink(status)) {
    auto target = fs::read_symlink(entry.path(), ec);
    if (ec) throw_fs_failure(ec.value(), entry.path());
    // The target is kept as read and only checked for UTF-8.
    if (!is_utf8(target.string())) throw tavo_error(tavo_errc::invalid_format, "link not UTF-8");
    tree.links.push_back({checked_relative(entry.path(), tree.root), target.string()});
  } else if (fs::is_directory(status)) {
    tree.directories.push_back(checked_relative(entry.path(), tree.root));
  } else if (fs::is_regular_file(status)) {
    auto size = entry.file_size(ec);
    if (ec) throw_fs_failure(ec.value(), entry.path());
    tree.files.push_back({checked_relative(entry.path(), tree.root), size});
  }
}

walked_tree walk_directory(const fs::path& dir) {
  walked_tree tree;
  // Paths start at the parent: walking "/srv/photos" gives root "/srv" and entries "photos" and
  // "photos/a.jpg".
  tree.root = dir.parent_path();
  tree.directories.push_back(checked_relative(dir, tree.root));
  std::error_code ec;
  fs::recursive_directory_iterator it(dir, fs::directory_options::none, ec);
  if (ec) throw_fs_failure(ec.value(), dir);
  for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) throw_fs_failure(ec.value(), it->path());
    add_entry(tree, *it);
  }
  // An increment error also ends the loop, so it is checked again after it.
  if (ec) throw_fs_failure(ec.value(), dir);
  // Only the input directory itself was found.
  if (tree.files.empty() && tree.directories.size() == 1 && tree.links.empty()) {
    throw tavo_error(tavo_errc::directory_empty, dir.string());
  }
  // Sorting makes the listing independent of the directory iteration order.
  std::ranges::sort(tree.files, {}, &walked_file::path);
  std::ranges::sort(tree.directories);
  std::ranges::sort(tree.links, {}, &walked_link::path);
  return tree;
}

}  // namespace

walked_tree walk_tree(const fs::path& input) {
  std::error_code ec;
  // The input itself may be a link (or sit below one): the data is where it leads, and that is
  // the tree every later read walks without following links.
  const fs::path named = fs::canonical(input, ec);
  if (ec) throw_fs_failure(ec.value(), input);
  // The root has no name for the recorded paths to start with.
  if (named == named.root_path()) throw tavo_error(tavo_errc::invalid_input_type, input.string());
  const auto status = fs::status(named, ec);
  if (ec) throw_fs_failure(ec.value(), input);
  if (fs::is_directory(status)) return walk_directory(named);
  if (!fs::is_regular_file(status)) throw tavo_error(tavo_errc::invalid_input_type, input.string());
  walked_tree tree;
  tree.root = named.parent_path();
  auto size = fs::file_size(named, ec);
  if (ec) throw_fs_failure(ec.value(), input);
  tree.files.push_back({checked_relative(named, tree.root), size});
  return tree;
}

}  // namespace engine::tavo
