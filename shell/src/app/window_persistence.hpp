#pragma once

#include <filesystem>
#include <optional>

#include "app/app_window.hpp"
#include "base/window_state.hpp"

namespace quorvane {

// The window-state file: read once before any window exists, applied to each window as it is
// created, kept up to date while windows move and resize, written back at exit.
class window_persistence {
 public:
  // `file` is empty when no configuration directory can be determined; then nothing is saved.
  explicit window_persistence(std::optional<std::filesystem::path> file);

  // True when no window-state file existed at start.
  bool first_start() const { return first_start_; }

  // Applies the saved entry to a freshly created window, or records a new entry and shows it.
  void restore(app_window& window);

  // Copies the window's current flags, size and position into the table.
  void record(app_window& window);

  // Writes the whole table; failures are logged and otherwise ignored.
  void save() const;

 private:
  std::optional<std::filesystem::path> file_;
  window_state_table table_;
  bool first_start_ = true;
};

}  // namespace quorvane
