/*
 * Holds the page script that builds window.HostBridge and the builder for the script that hands
 * one host event to it.
 */
#include "web/host_bridge_script.hpp"

#include <nlohmann/json.hpp>

namespace quorvane {

// Listeners are kept per event name, and each handler receives {payload}. A handler that throws is
// only logged, so the remaining handlers still run. listen registers the handler locally before
// telling the host.
const char* const host_bridge_script = R"js((() => {
  const channel = window.webkit.messageHandlers.quorvane;
  const listeners = new Map();
  const deliver = (name, payload) => {
    for (const handler of listeners.get(name) ?? []) {
      try {
        handler({ payload });
      } catch (error) {
        console.error(error);
      }
    }
  };
  const bridge = Object.freeze({
    invoke: (name) => channel.postMessage({ kind: "invoke", name: String(name) }),
    listen: (name, handler) => {
      const event = String(name);
      if (!listeners.has(event)) listeners.set(event, []);
      listeners.get(event).push(handler);
      return channel.postMessage({ kind: "listen", name: event }).then(() => undefined);
    },
  });
  Object.defineProperty(window, "__quorvaneHostEvent", { value: deliver });
  Object.defineProperty(window, "HostBridge", { value: bridge, enumerable: true });
})();)js";

std::string host_event_script(const std::string& event, const std::string& payload) {
  using nlohmann::json;
  const auto encode = [](const std::string& text) {
    // With error_handler_t::replace, invalid UTF-8 turns into U+FFFD; without it, dump would throw
    // a type_error. For example, event "a" produces a call with the argument "a".
    return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
  };
  return std::string("window.") + host_event_function + "(" + encode(event) + ", " +
         encode(payload) + ");";
}

}  // namespace quorvane
