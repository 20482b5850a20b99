#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/gobject_ptr.hpp"
#include "web/event_hub.hpp"
#include "web/host_bridge.hpp"

namespace quorvane {

// What makes the main window and the debug console window differ.
struct window_spec {
  std::string label;  // "main" or "debug"
  std::string page;   // "index.html" or "debug.html"
  std::string title;
  std::vector<std::string> startup_scripts;  // run before the page's own scripts, every load
  std::optional<bool> developer_tools;       // nothing leaves the toolkit default
  int default_width = 0;                     // 0 leaves the toolkit default
  int default_height = 0;
};

// One top-level window holding one web view on a page of the embedded UI, with its host bridge.
class app_window {
 public:
  using command_handler = std::function<bool(const std::string& name, app_window& sender)>;

  app_window(GtkApplication* app, window_spec spec, std::shared_ptr<event_hub> hub,
             command_handler on_command);
  ~app_window();
  app_window(const app_window&) = delete;
  app_window& operator=(const app_window&) = delete;

  const std::string& label() const { return spec_.label; }
  GtkWindow* window() const { return window_; }
  bool is_open() const { return window_ != nullptr; }
  bool is_fullscreen() const { return fullscreen_; }
  bool is_maximized() const { return maximized_; }
  bool is_minimized() const { return minimized_; }

  // Starts loading the page.
  void load();

  // Called when the window moved, resized or changed its state, and just before it goes away.
  std::function<void(app_window&)> on_changed;

 private:
  static gboolean on_window_delete(GtkWidget*, GdkEvent*, gpointer self);
  static void on_window_destroy(GtkWidget*, gpointer self);
  static gboolean on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer self);
  static gboolean on_window_configure(GtkWidget*, GdkEvent*, gpointer self);
  void changed();
  static gboolean on_view_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                        WebKitPolicyDecisionType type, gpointer self);

  window_spec spec_;
  std::shared_ptr<event_hub> hub_;
  GtkWindow* window_;
  gobject_ptr<WebKitUserContentManager> content_;
  gobject_ptr<WebKitWebView> view_;
  std::unique_ptr<host_bridge> bridge_;
  bool fullscreen_ = false;
  bool maximized_ = false;
  bool minimized_ = false;
};

}  // namespace quorvane
