#pragma once

#include <gtk/gtk.h>

#include <map>
#include <memory>
#include <string>

#include "app/app_context.hpp"
#include "app/app_window.hpp"
#include "app/engine_process.hpp"
#include "app/host_commands.hpp"
#include "app/launch_context.hpp"
#include "app/window_persistence.hpp"
#include "base/gobject_ptr.hpp"
#include "web/asset_scheme.hpp"
#include "web/event_hub.hpp"

namespace quorvane {

// The running shell: the setup step when the event loop is ready, the windows, the engine and the
// exit handler.
class application {
 public:
  application(launch_context launch, app_context context);

  // Runs the event loop until the application exits, then the exit handler; the exit status.
  int run();

 private:
  static void on_app_activate(GApplication*, gpointer self);
  void setup();
  void exit_handler();
  app_window& open_window(window_spec spec);
  void apply_first_start_geometry(app_window& main);

  launch_context launch_;
  app_context context_;
  std::string secret_;
  gobject_ptr<GtkApplication> app_;
  std::shared_ptr<event_hub> hub_;
  window_persistence persistence_;
  host_commands commands_;
  std::map<std::string, std::unique_ptr<app_window>> windows_;
  engine_slot engine_;
  bool activated_ = false;
};

}  // namespace quorvane
