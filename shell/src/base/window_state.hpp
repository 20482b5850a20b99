#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace quorvane {

// One window's saved geometry and flags; sizes and positions in physical pixels.
struct window_state {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t prev_x = 0;
  std::int32_t prev_y = 0;
  bool maximized = false;
  bool visible = true;
  bool decorated = true;
  bool fullscreen = false;

  bool operator==(const window_state&) const = default;

  // The state a window has before anything was recorded; an entry equal to it counts as none.
  bool is_neutral() const { return *this == window_state{}; }
};

// Window label ("main", "debug") to its state.
using window_state_table = std::map<std::string, window_state>;

// Parses the window-state file; throws std::exception on malformed content.
window_state_table parse_window_state_table(const std::string& text);

// The file's text: one object per label with the ten members in their fixed order, two-space
// indentation.
std::string serialize_window_state_table(const window_state_table& table);

}  // namespace quorvane
