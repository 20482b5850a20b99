/*
 * Geometry helpers that place the window at first start and check a saved window against monitors.
 */
#include "base/screen_geometry.hpp"

#include <algorithm>
#include <array>

namespace quorvane {

screen_rect first_start_geometry(double physical_width, double physical_height, double scale) {
  const double w = physical_width / scale;
  const double h = physical_height / scale;
  // E.g. 1920x1080 at scale 2 gives 960x540 logical pixels, so x 120, y 67.5 and a size of
  // 720x405.
  return {(w - 0.75 * w) * 0.5, (h - 0.75 * h) * 0.5, 0.75 * w, 0.75 * h};
}

bool any_corner_on_monitors(const screen_rect& window, std::span<const screen_rect> monitors) {
  const std::array<std::array<double, 2>, 4> corners = {{
      {window.x, window.y},
      {window.x + window.width, window.y},
      {window.x, window.y + window.height},
      {window.x + window.width, window.y + window.height},
  }};
  return std::ranges::any_of(monitors, [&](const screen_rect& m) {
    return std::ranges::any_of(corners, [&](const auto& c) {
      // Right and bottom monitor edges are excluded, so a corner on a shared edge counts for the
      // next monitor.
      return c[0] >= m.x && c[0] < m.x + m.width && c[1] >= m.y && c[1] < m.y + m.height;
    });
  });
}

}  // namespace quorvane
