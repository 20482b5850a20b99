#pragma once

#include <string>

namespace quorvane {

inline constexpr const char* host_bridge_channel = "quorvane";
inline constexpr const char* host_event_function = "__quorvaneHostEvent";

// Defines window.HostBridge in a page: invoke(name) and listen(name, handler) both go through the
// "quorvane" message channel and return its promise; host events arrive via __quorvaneHostEvent.
extern const char* const host_bridge_script;

// The script that hands one host event to a page; both texts are JSON-encoded, with invalid UTF-8
// replaced by U+FFFD.
std::string host_event_script(const std::string& event, const std::string& payload);

}  // namespace quorvane
