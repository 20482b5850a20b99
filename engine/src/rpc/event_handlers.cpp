/*
 * Registers the two subscription methods on the dispatcher. Each parses the events list, changes
 * the calling connection's set in the event bus, and answers with the full list that connection
 * now holds.
 */
#include "rpc/event_handlers.hpp"

#include "rpc/dispatcher.hpp"
#include "rpc/event_bus.hpp"
#include "rpc/params.hpp"

namespace engine::rpc {

namespace {

std::vector<std::string> event_names(const nlohmann::json& params) {
  auto names = require<nlohmann::json>(params, "events");
  if (!names.is_array())
    throw rpc_error(error_code::invalid_input_type, "events must be an array of event names");
  std::vector<std::string> result;
  for (const auto& name : names) {
    // Each entry must be a non-empty string. One bad entry rejects the whole request before the
    // bus is changed.
    if (!name.is_string() || name.get_ref<const std::string&>().empty())
      throw rpc_error(error_code::invalid_input_type, "events must be an array of event names");
    result.push_back(name.get<std::string>());
  }
  return result;
}

}  // namespace

void register_event_handlers(dispatcher& routes, event_bus& bus) {
  routes.add("events.subscribe", [&bus](const call& c) {
    bus.subscribe(c.client.connection, event_names(c.params()));
    // The answer is the connection's whole current set, in the sorted order of the bus's std::set,
    // not just the names in this request.
    c.respond.result({{"events", bus.subscriptions(c.client.connection)}});
  });
  routes.add("events.unsubscribe", [&bus](const call& c) {
    bus.unsubscribe(c.client.connection, event_names(c.params()));
    c.respond.result({{"events", bus.subscriptions(c.client.connection)}});
  });
}

}  // namespace engine::rpc
