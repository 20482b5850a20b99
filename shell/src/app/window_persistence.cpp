/*
 * Moves window geometry and flags between GTK windows and a label-keyed table, which is read from
 * the state file at construction and written back by save. restore applies a saved entry or seeds
 * a new one, then points the window's change callback at record, so later moves and resizes reach
 * the table. The table holds physical pixels while GTK works in logical ones, so each direction
 * scales by the widget's scale factor.
 */
#include "app/window_persistence.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <vector>

#include "base/screen_geometry.hpp"

namespace quorvane {
namespace {

// Monitor rectangles in physical pixels, the unit of saved states; 1920x1080 at scale 2 gives
// 3840x2160.
std::vector<screen_rect> physical_monitors(GdkDisplay* display) {
  std::vector<screen_rect> monitors;
  for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
    GdkMonitor* monitor = gdk_display_get_monitor(display, i);
    GdkRectangle area;
    gdk_monitor_get_geometry(monitor, &area);
    const double scale = gdk_monitor_get_scale_factor(monitor);
    monitors.push_back({area.x * scale, area.y * scale, area.width * scale, area.height * scale});
  }
  return monitors;
}

void apply(GtkWindow* window, const window_state& state) {
  const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window));
  gtk_window_set_decorated(window, state.decorated);
  const screen_rect saved{double(state.x), double(state.y), double(state.width),
                          double(state.height)};
  // The saved position is applied only when one of its corners lies on a current monitor; a
  // maximized window goes to prev_x/prev_y, and x 2560 at scale 2 becomes 1280.
  if (any_corner_on_monitors(saved,
                             physical_monitors(gtk_widget_get_display(GTK_WIDGET(window))))) {
    if (state.maximized)
      gtk_window_move(window, state.prev_x / scale, state.prev_y / scale);
    else
      gtk_window_move(window, state.x / scale, state.y / scale);
  }
  // Clamps before converting to int so a width above INT_MAX cannot turn negative, then converts
  // to logical pixels.
  const auto logical = [scale](std::uint32_t physical) {
    return static_cast<int>(std::min<std::uint32_t>(physical, std::numeric_limits<int>::max())) /
           scale;
  };
  if (state.width > 0 && state.height > 0)
    gtk_window_resize(window, logical(state.width), logical(state.height));
  if (state.maximized) gtk_window_maximize(window);
  if (state.fullscreen)
    gtk_window_fullscreen(window);
  else
    gtk_window_unfullscreen(window);
  if (state.visible) gtk_window_present(window);
}

}  // namespace

window_persistence::window_persistence(std::optional<std::filesystem::path> file)
    : file_(std::move(file)) {
  // Without a file, or when the existence check fails, first_start_ stays true and nothing is
  // read.
  if (!file_) return;
  std::error_code ec;
  first_start_ = !std::filesystem::exists(*file_, ec);
  if (first_start_) return;
  try {
    std::ifstream in(*file_);
    if (!in) throw std::runtime_error("cannot open");
    table_ = parse_window_state_table({std::istreambuf_iterator<char>(in), {}});
  } catch (const std::exception& error) {
    // Any failure drops the whole table, so every window starts unrecorded.
    g_message("Window state %s ignored: %s", file_->c_str(), error.what());
    table_.clear();
  }
}

void window_persistence::restore(app_window& window) {
  auto entry = table_.find(window.label());
  if (entry != table_.end() && !entry->second.is_neutral()) {
    apply(window.window(), entry->second);
  } else {
    // record reads the visibility before the window is presented, so the new entry is marked
    // visible afterwards.
    record(window);
    table_[window.label()].visible = true;
    gtk_window_present(window.window());
  }
  // The callback keeps a pointer to this object, which therefore must outlive the window.
  window.on_changed = [this](app_window& changed) { record(changed); };
}

void window_persistence::record(app_window& window) {
  if (!window.is_open()) return;
  GtkWindow* gtk = window.window();
  window_state& state = table_[window.label()];
  const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(gtk));
  state.maximized = window.is_maximized();
  state.fullscreen = window.is_fullscreen();
  state.decorated = gtk_window_get_decorated(gtk);
  state.visible = gtk_widget_get_visible(GTK_WIDGET(gtk));
  // Maximized or minimized windows keep their last normal size and position.
  if (window.is_maximized() || window.is_minimized()) return;
  int width = 0, height = 0, x = 0, y = 0;
  gtk_window_get_size(gtk, &width, &height);
  if (width > 0 && height > 0) {
    state.width = static_cast<std::uint32_t>(width * scale);
    state.height = static_cast<std::uint32_t>(height * scale);
  }
  gtk_window_get_position(gtk, &x, &y);
  // A changed position shifts the old one into prev: moving from (100, 50) to (300, 50) at scale 1
  // leaves prev at (100, 50).
  if (x * scale != state.x || y * scale != state.y) {
    state.prev_x = state.x;
    state.prev_y = state.y;
    state.x = x * scale;
    state.y = y * scale;
  }
}

void window_persistence::save() const {
  if (!file_) return;
  std::error_code ec;
  std::filesystem::create_directories(file_->parent_path(), ec);
  std::ofstream out(*file_, std::ios::trunc);
  out << serialize_window_state_table(table_) << "\n";
  out.close();
  if (ec || !out) g_message("Window state not saved to %s", file_->c_str());
}

}  // namespace quorvane
