/*
 * Creates one top-level GTK window holding a WebKit view, with a host bridge registered in the
 * shared event hub. The view and the bridge share one user content manager, which carries the
 * startup scripts. Signal handlers receive `this` as user data. The destroy handler clears
 * `window_` so that `is_open` and the destructor know the window is already gone. Navigation
 * policy keeps the view on pages under `app_origin` and refuses every new-window request.
 */
#include "app/app_window.hpp"

#include "base/asset_path.hpp"
#include "web/user_script.hpp"

namespace quorvane {

app_window::app_window(GtkApplication* app, window_spec spec, std::shared_ptr<event_hub> hub,
                       command_handler on_command)
    : spec_(std::move(spec)),
      hub_(std::move(hub)),
      window_(GTK_WINDOW(gtk_application_window_new(app))),
      content_(adopt(webkit_user_content_manager_new())) {
  gtk_window_set_title(window_, spec_.title.c_str());
  // Both sizes must be positive; otherwise the toolkit's default size is kept.
  if (spec_.default_width > 0 && spec_.default_height > 0)
    gtk_window_set_default_size(window_, spec_.default_width, spec_.default_height);

  view_ = adopt(WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", content_.get(), nullptr)));
  // The command callback captures `this`. The bridge is owned by this window, so it is destroyed
  // no later than the window object.
  bridge_ = std::make_unique<host_bridge>(
      view_.get(), content_.get(),
      [this, on_command = std::move(on_command)](const std::string& name) {
        return on_command(name, *this);
      });
  for (const auto& source : spec_.startup_scripts) add_startup_script(content_.get(), source);
  // Developer extras are touched only when the spec holds a value.
  if (spec_.developer_tools)
    webkit_settings_set_enable_developer_extras(webkit_web_view_get_settings(view_.get()),
                                                *spec_.developer_tools);
  // Removed again in both the destroy handler and the destructor.
  hub_->add(bridge_.get());

  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_.get()));
  gtk_widget_show(GTK_WIDGET(view_.get()));
  g_signal_connect(window_, "delete-event", G_CALLBACK(on_window_delete), this);
  g_signal_connect(window_, "destroy", G_CALLBACK(on_window_destroy), this);
  g_signal_connect(window_, "window-state-event", G_CALLBACK(on_window_state), this);
  g_signal_connect(window_, "configure-event", G_CALLBACK(on_window_configure), this);
  g_signal_connect(view_.get(), "decide-policy", G_CALLBACK(on_view_decide_policy), this);
}

app_window::~app_window() {
  hub_->remove(bridge_.get());
  // Handlers are disconnected before `gtk_widget_destroy` so that `on_window_destroy` does not run
  // during teardown. A window the user already closed has a null `window_` and is skipped.
  if (window_) {
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_widget_destroy(GTK_WIDGET(window_));
  }
  g_signal_handlers_disconnect_by_data(view_.get(), this);
}

void app_window::load() {
  // For example, page "index.html" loads `app_origin` followed by "/index.html".
  const std::string uri = std::string(app_origin) + "/" + spec_.page;
  webkit_web_view_load_uri(view_.get(), uri.c_str());
}

gboolean app_window::on_window_delete(GtkWidget*, GdkEvent*, gpointer self) {
  auto* window = static_cast<app_window*>(self);
  // Observers see the window's final state before it closes. Returning FALSE lets the default
  // handler go on and destroy it.
  window->changed();
  return FALSE;
}

void app_window::on_window_destroy(GtkWidget*, gpointer self) {
  auto* window = static_cast<app_window*>(self);
  // From here on, `is_open` returns false, the fullscreen command ignores this window, and the
  // destructor does not destroy the widget again.
  window->hub_->remove(window->bridge_.get());
  window->window_ = nullptr;
}

gboolean app_window::on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer self) {
  auto* window = static_cast<app_window*>(self);
  // Each flag is the corresponding bit of the new state, so a state change can clear as well as
  // set it.
  window->fullscreen_ = event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN;
  window->maximized_ = event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED;
  window->minimized_ = event->new_window_state & GDK_WINDOW_STATE_ICONIFIED;
  window->changed();
  return FALSE;
}

gboolean app_window::on_window_configure(GtkWidget*, GdkEvent*, gpointer self) {
  static_cast<app_window*>(self)->changed();
  return FALSE;
}

void app_window::changed() {
  if (on_changed) on_changed(*this);
}

// The views show only the application's own pages; the host bridge trusts nothing else.
gboolean app_window::on_view_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                           WebKitPolicyDecisionType type, gpointer) {
  // Response decisions are left to WebKit; only navigations and new-window requests are checked.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // Requiring the slash right after the origin keeps a URI whose text merely begins with the
  // origin from matching. A null URI is never counted as the application's own.
  const bool own = uri && std::string_view(uri).starts_with(std::string(app_origin) + "/");
  // New-window requests are refused even for the application's own pages.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION || !own) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  return FALSE;
}

}  // namespace quorvane
