#pragma once

namespace engine::rpc {

class dispatcher;
class event_bus;

// events.subscribe / events.unsubscribe with params {events: [names]}: subscriptions belong to
// the calling connection and end with it.
void register_event_handlers(dispatcher& routes, event_bus& bus);

}  // namespace engine::rpc
