/*
 * Connects one web view's script-message channel to the host. The constructor injects the page
 * script and hooks the content and load signals. answer() checks the page origin and then parses
 * each JSON message as a listen or an invoke. emit() runs the event script only for subscribed
 * names. The subscription set is cleared on each committed load, and the destructor disconnects
 * every handler that was registered with this pointer.
 */
#include "web/host_bridge.hpp"

#include <nlohmann/json.hpp>

#include "base/asset_path.hpp"
#include "base/gobject_ptr.hpp"
#include "web/host_bridge_script.hpp"
#include "web/user_script.hpp"

namespace quorvane {
namespace {

void reply_null(JSCValue* message, WebKitScriptMessageReply* reply) {
  // The reply carries JavaScript null, which resolves the page's promise with no meaningful value.
  auto null = adopt(jsc_value_new_null(jsc_value_get_context(message)));
  webkit_script_message_reply_return_value(reply, null.get());
}

// A text member of a message, or "" when it is missing or not text.
std::string text_member(const nlohmann::json& message, const char* key) {
  // The type is checked first, so a non-object, such as the discarded result of bad JSON, gives ""
  // instead of throwing.
  if (!message.is_object() || !message.contains(key) || !message[key].is_string()) return {};
  return message[key].get<std::string>();
}

}  // namespace

host_bridge::host_bridge(WebKitWebView* view, WebKitUserContentManager* content,
                         command_handler on_command)
    : view_(view), content_(content), on_command_(std::move(on_command)) {
  add_startup_script(content_, host_bridge_script);
  // nullptr selects the default script world.
  webkit_user_content_manager_register_script_message_handler_with_reply(
      content_, host_bridge_channel, nullptr);
  // The detailed signal name limits the handler to messages on this channel.
  const std::string signal =
      std::string("script-message-with-reply-received::") + host_bridge_channel;
  g_signal_connect(content_, signal.c_str(), G_CALLBACK(on_content_message), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(on_view_load_changed), this);
}

host_bridge::~host_bridge() {
  g_signal_handlers_disconnect_by_data(content_, this);
  g_signal_handlers_disconnect_by_data(view_, this);
}

bool host_bridge::shows_app_page() const {
  const char* uri = webkit_web_view_get_uri(view_);
  // The origin must be followed by "/", so a URI that only starts with the origin text, such as
  // the origin plus "x", is refused.
  return uri && std::string_view(uri).starts_with(std::string(app_origin) + "/");
}

gboolean host_bridge::on_content_message(WebKitUserContentManager*, JSCValue* message,
                                         WebKitScriptMessageReply* reply, gpointer self) {
  static_cast<host_bridge*>(self)->answer(message, reply);
  // TRUE tells WebKit this handler has taken the reply.
  return TRUE;
}

void host_bridge::answer(JSCValue* message, WebKitScriptMessageReply* reply) {
  if (!shows_app_page()) {
    webkit_script_message_reply_return_error_message(reply, "Host bridge refused for this page");
    return;
  }
  gchar_ptr text(jsc_value_to_json(message, 0));
  // A null text becomes "". With allow_exceptions false, bad JSON becomes a discarded value and
  // falls through to the malformed branch.
  auto request = nlohmann::json::parse(text ? text.get() : "", nullptr, false);
  const std::string kind = text_member(request, "kind");
  const std::string name = text_member(request, "name");
  if (kind == "listen") {
    // A listen without a name subscribes ""; the set absorbs duplicates.
    subscriptions_.insert(name);
    reply_null(message, reply);
  } else if (kind == "invoke" && on_command_(name)) {
    reply_null(message, reply);
  } else if (kind == "invoke") {
    webkit_script_message_reply_return_error_message(reply,
                                                     ("Command " + name + " not found").c_str());
  } else {
    webkit_script_message_reply_return_error_message(reply, "Malformed host bridge message");
  }
}

void host_bridge::on_view_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  // A new document starts without listeners.
  if (event == WEBKIT_LOAD_COMMITTED) static_cast<host_bridge*>(self)->subscriptions_.clear();
}

void host_bridge::emit(const std::string& event, const std::string& payload) {
  if (!subscriptions_.contains(event) || !shows_app_page()) return;
  const std::string script = host_event_script(event, payload);
  webkit_web_view_evaluate_javascript(view_, script.c_str(), static_cast<gssize>(script.size()),
                                      nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace quorvane
