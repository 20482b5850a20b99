#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <set>
#include <string>

namespace quorvane {

// The page-to-host channel of one web view: answers HostBridge.invoke with the command handler and
// records HostBridge.listen subscriptions so that host events reach only pages that asked. It acts
// only while the view shows a page of the application's own origin.
class host_bridge {
 public:
  // Runs a host command; false when the name is not a command.
  using command_handler = std::function<bool(const std::string& name)>;

  // Installs the page script and the message channel; call before the view loads its page.
  host_bridge(WebKitWebView* view, WebKitUserContentManager* content, command_handler on_command);
  ~host_bridge();
  host_bridge(const host_bridge&) = delete;
  host_bridge& operator=(const host_bridge&) = delete;

  // Delivers a host event with a text payload if the page subscribed to it. Main thread only.
  void emit(const std::string& event, const std::string& payload);

 private:
  static gboolean on_content_message(WebKitUserContentManager*, JSCValue* message,
                                     WebKitScriptMessageReply* reply, gpointer self);
  static void on_view_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self);

  bool shows_app_page() const;
  void answer(JSCValue* message, WebKitScriptMessageReply* reply);

  WebKitWebView* view_;
  WebKitUserContentManager* content_;
  command_handler on_command_;
  std::set<std::string> subscriptions_;
};

}  // namespace quorvane
