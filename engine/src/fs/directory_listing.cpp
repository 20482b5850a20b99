/*
 * Lists a directory as entry records and reports the type of a single path, turning filesystem
 * errors into rpc_errors through fs_error. describe builds each record by following links, falling
 * back to the link itself when the target is missing. Only regular files get a size.
 * list_directory gathers the records and sorts them for display, and iso8601 formats modification
 * times as whole-second UTC.
 */
#include "fs/directory_listing.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "fs/fs_error.hpp"

namespace engine::fs {

namespace stdfs = std::filesystem;

namespace {

std::string type_name(stdfs::file_type type) {
  switch (type) {
    case stdfs::file_type::regular:
      return "file";
    case stdfs::file_type::directory:
      return "directory";
    case stdfs::file_type::symlink:
      return "symlink";
    default:
      return "other";
  }
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

entry describe(const stdfs::directory_entry& item) {
  entry result;
  result.name = item.path().filename().string();
  result.path = item.path().string();
  // Dot-files count as hidden; directory_iterator never yields "." or "..".
  result.hidden = result.name.starts_with('.');
  std::error_code ec;
  auto status = item.status(ec);  // follows links
  // A dangling link fails or reports not_found here. It is then described by the link itself,
  // which gives type "symlink" with no size or time.
  if (ec || status.type() == stdfs::file_type::not_found) {
    result.type = type_name(item.symlink_status(ec).type());
    return result;
  }
  result.type = type_name(status.type());
  if (status.type() == stdfs::file_type::regular) {
    auto size = item.file_size(ec);
    if (!ec) result.size = size;
  }
  auto time = item.last_write_time(ec);
  if (!ec) result.modified = iso8601(time);
  return result;
}

}  // namespace

std::string iso8601(stdfs::file_time_type time) {
  auto system = std::chrono::file_clock::to_sys(time);
  // to_time_t keeps whole seconds only, so a write time of 12:00:05.9 prints as T12:00:05Z.
  auto seconds = std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(system));
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

std::vector<entry> list_directory(const stdfs::path& dir) {
  std::error_code ec;
  stdfs::directory_iterator it(dir, ec);
  if (ec) throw fs_error(ec, dir.string());
  std::vector<entry> entries;
  for (; it != stdfs::directory_iterator(); it.increment(ec)) {
    if (ec) throw fs_error(ec, dir.string());
    entries.push_back(describe(*it));
  }
  if (ec) throw fs_error(ec, dir.string());
  std::sort(entries.begin(), entries.end(), [](const entry& a, const entry& b) {
    bool a_dir = a.type == "directory", b_dir = b.type == "directory";
    if (a_dir != b_dir) return a_dir;
    auto la = lower(a.name), lb = lower(b.name);
    // Names compare ignoring case, with a case-sensitive tiebreak so the order is always the same.
    // For example, "b", "A", "a" sort as "A", "a", "b", since 'A' comes before 'a' in bytes. Links
    // to directories count as directories and sort first.
    return la != lb ? la < lb : a.name < b.name;
  });
  return entries;
}

std::optional<std::string> entry_type(const stdfs::path& path) {
  std::error_code ec;
  auto status = stdfs::status(path, ec);
  // A missing path and a dangling link both give not_found from status; symlink_status then tells
  // the two apart.
  if (status.type() == stdfs::file_type::not_found) {
    auto link = stdfs::symlink_status(path, ec);
    if (link.type() == stdfs::file_type::not_found) return std::nullopt;
    return type_name(link.type());
  }
  if (ec) throw fs_error(ec, path.string());
  return type_name(status.type());
}

}  // namespace engine::fs
