#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

inline constexpr std::string_view app_origin = "quorvane://localhost";

// The outcome of mapping a request URI onto the asset table.
struct asset_resolution {
  std::string path;                       // the decoded request path, without its leading "/"
  std::optional<std::string> key;         // the table key that answers it ("/index.html"), if any
  std::vector<std::string> fallback_log;  // one line per failed lookup step
};

// Maps a request URI (or a bare path) to a key of the table: the path itself, then the path with
// ".html", then with "/index.html", then "index.html", so routes of the UI get the UI document.
asset_resolution resolve_asset(std::string_view uri,
                               const std::function<bool(std::string_view key)>& contains);

// The Content-Type for a key, chosen by its file name extension.
std::string_view content_type_for(std::string_view key);

}  // namespace quorvane
