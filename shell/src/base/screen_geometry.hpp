#pragma once

#include <span>

namespace quorvane {

struct screen_rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  bool operator==(const screen_rect&) const = default;
};

// The main window's first-start size and position in logical pixels: three quarters of the
// monitor's logical size, centred as if the monitor sat at the desktop origin.
screen_rect first_start_geometry(double physical_width, double physical_height, double scale);

// True when a corner of the window's rectangle lies on one of the monitors.
bool any_corner_on_monitors(const screen_rect& window, std::span<const screen_rect> monitors);

}  // namespace quorvane
