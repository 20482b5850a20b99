/*
 * Emits periodic system status events on the event bus. A timer on the io context fires after each
 * period; the tick posts sampling to the worker pool, which posts back to io to arm the next wait,
 * so samples never overlap and each period counts from the end of the last sample. Most readings
 * are taken only when someone subscribes to their event. A change in the network list pushes
 * peers:count at once.
 */
#include "system/status_monitor.hpp"

#include <boost/asio/post.hpp>

#include "engine_context.hpp"
#include "rpc/event_bus.hpp"
#include "settings/settings_store.hpp"
#include "tavonet/network_store.hpp"

namespace engine::system {

using nlohmann::json;

// One entry per enabled network, each count reported as 0.
json peer_counts(const tavonet::network_store& networks) {
  json counts = json::array();
  for (const auto& n : networks.list())
    if (n.enabled) counts.push_back({{"networkID", n.id}, {"count", 0}});
  return counts;
}

json relay_stats() {
  return {{"reservations", 0}, {"activeTunnels", 0}, {"downloadSpeed", 0}, {"uploadSpeed", 0}};
}

json to_json(const usage& u) {
  return {{"used", u.used}, {"total", u.total}};
}

status_monitor::status_monitor(engine_context& ctx, tavonet::network_store& networks,
                               std::chrono::milliseconds period)
    : ctx_(ctx), networks_(networks), period_(period), timer_(ctx.io) {
  // The listener captures this, so the monitor must outlive the network store's callbacks.
  networks_.on_change([this] {
    if (ctx_.events.has_subscribers("peers:count"))
      ctx_.events.emit("peers:count", peer_counts(networks_));
  });
}

void status_monitor::start() {
  cpu_.sample();  // the baseline, so that the first tick can report a reading
  schedule();
}

void status_monitor::schedule() {
  timer_.expires_after(period_);
  timer_.async_wait([this](const boost::system::error_code& ec) { on_tick(ec); });
}

void status_monitor::on_tick(const boost::system::error_code& ec) {
  // A cancelled timer reports an error; returning without rescheduling ends the loop.
  if (ec) return;
  boost::asio::post(ctx_.workers, [this] {
    sample();
    boost::asio::post(ctx_.io, [this] { schedule(); });
  });
}

void status_monitor::sample() {
  auto& events = ctx_.events;
  if (auto usage = cpu_.sample(); usage && events.has_subscribers("system:cpu"))
    events.emit("system:cpu", {{"usage", *usage}});
  if (events.has_subscribers("system:ram"))
    if (auto memory = read_memory()) events.emit("system:ram", to_json(*memory));
  if (events.has_subscribers("system:storage")) {
    // Read from the settings on every tick, so a changed download path applies on the next sample.
    auto dir = ctx_.settings.get("storage.downloadPath").get<std::string>();
    if (auto storage = read_storage(dir)) events.emit("system:storage", to_json(*storage));
  }
  if (events.has_subscribers("relay:stats")) events.emit("relay:stats", relay_stats());
  if (events.has_subscribers("peers:count")) events.emit("peers:count", peer_counts(networks_));
  bool online = has_default_route();
  // Sent only on a change; the first sample just records the state, since online_ starts empty.
  if (online_ && *online_ != online) events.emit("internet:status", {{"online", online}});
  online_ = online;
}

}  // namespace engine::system
