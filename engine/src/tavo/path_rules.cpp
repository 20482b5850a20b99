/*
 * Validates dataset entry paths and returns the first broken rule as text.
 */
#include "tavo/path_rules.hpp"

namespace engine::tavo {

std::optional<std::string> unsafe_path_reason(std::string_view path) {
  if (path.empty()) return "empty path";
  if (path.find('\0') != std::string_view::npos) return "NUL in path";
  if (path.find('\\') != std::string_view::npos) return "backslash in path";
  if (path.front() == '/') return "absolute path";
  std::size_t start = 0;
  // Running until start passes the size lets a trailing slash produce a final empty segment, so a/
  // is refused just as a//b is.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view segment = path.substr(start, end - start);
    if (segment.empty()) return "empty path segment";
    if (segment == "." || segment == "..") return "relative segment in path";
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace engine::tavo
