/*
 * Delivers host events to every registered bridge, either directly on the main thread or through
 * an idle callback that calls emit there.
 */
#include "web/event_hub.hpp"

#include <glib.h>

namespace quorvane {
namespace {

struct pending_event {
  std::shared_ptr<event_hub> hub;
  std::string event;
  std::string payload;
};

}  // namespace

void event_hub::emit(const std::string& event, const std::string& payload) {
  for (host_bridge* bridge : bridges_) bridge->emit(event, payload);
}

void event_hub::post(std::string event, std::string payload) {
  // shared_from_this needs the hub to be owned by a shared_ptr, and the copy held here keeps it
  // alive until delivery.
  auto pending = std::make_unique<pending_event>(
      pending_event{shared_from_this(), std::move(event), std::move(payload)});
  // The destroy notify frees the pending event once the idle source is removed.
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        auto* item = static_cast<pending_event*>(data);
        item->hub->emit(item->event, item->payload);
        return G_SOURCE_REMOVE;
      },
      pending.release(),
      [](gpointer data) { std::unique_ptr<pending_event>(static_cast<pending_event*>(data)); });
}

}  // namespace quorvane
