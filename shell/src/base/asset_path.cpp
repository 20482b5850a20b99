/*
 * Turns request URIs of the app scheme into asset table keys and picks content types for
 * responses. A URI loses its query, fragment, origin and trailing slash and is percent-decoded,
 * then tried against the table in a fixed fallback order.
 */
#include "base/asset_path.hpp"

#include <glib.h>

#include <array>
#include <utility>

namespace quorvane {
namespace {

int hex_value(char c) {
  return g_ascii_isxdigit(c) ? g_ascii_xdigit_value(c) : -1;
}

// Invalid escapes stay as they are; the decoded bytes are made valid UTF-8 (U+FFFD).
std::string percent_decode(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both hex digits must follow the '%' ("%20" needs i + 2 < size); otherwise the '%' is kept
    // literally, as in a trailing "%4".
    if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
        hex_value(text[i + 2]) >= 0) {
      bytes.push_back(static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2])));
      i += 2;
    } else {
      bytes.push_back(text[i]);
    }
  }
  gchar* valid = g_utf8_make_valid(bytes.data(), static_cast<gssize>(bytes.size()));
  std::string result(valid);
  g_free(valid);
  return result;
}

std::string request_path(std::string_view uri) {
  uri = uri.substr(0, uri.find_first_of("?#"));
  if (uri.starts_with(app_origin)) uri.remove_prefix(app_origin.size());
  if (uri.ends_with('/')) uri.remove_suffix(1);
  return percent_decode(uri);
}

}  // namespace

asset_resolution resolve_asset(std::string_view uri,
                               const std::function<bool(std::string_view key)>& contains) {
  asset_resolution result;
  result.path = request_path(uri);
  // An empty path means the root, and a leading "/" is dropped so no candidate starts with "//".
  if (result.path.empty())
    result.path = "index.html";
  else if (result.path.starts_with('/'))
    result.path.erase(0, 1);

  const std::array<std::string, 4> candidates = {result.path, result.path + ".html",
                                                 result.path + "/index.html", "index.html"};
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (contains("/" + candidates[i])) {
      result.key = "/" + candidates[i];
      return result;
    }
    // Each failed step except the last logs which candidate comes next.
    if (i + 1 < candidates.size())
      result.fallback_log.push_back("Asset `" + candidates[i] + "` not found; fallback to " +
                                    candidates[i + 1]);
  }
  return result;
}

std::string_view content_type_for(std::string_view key) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> types = {{
      {".html", "text/html"},
      {".js", "text/javascript"},
      {".css", "text/css"},
      {".svg", "image/svg+xml"},
      {".json", "application/json"},
      {".woff2", "font/woff2"},
      {".woff", "font/woff"},
      {".png", "image/png"},
  }};
  // The first matching extension wins; unknown ones get application/octet-stream.
  for (const auto& [extension, type] : types)
    if (key.ends_with(extension)) return type;
  return "application/octet-stream";
}

}  // namespace quorvane
