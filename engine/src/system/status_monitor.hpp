#pragma once

#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>

#include "system/system_stats.hpp"

namespace engine {
struct engine_context;
}
namespace engine::tavonet {
class network_store;
}

namespace engine::system {

// Periodic status events: system:cpu, system:ram, system:storage, relay:stats and peers:count
// while anybody subscribes to them, and internet:status when the machine's default route comes
// or goes. Sampling runs on the worker pool, one round at a time.
class status_monitor {
 public:
  status_monitor(engine_context& ctx, tavonet::network_store& networks,
                 std::chrono::milliseconds period = std::chrono::seconds(2));

  void start();

 private:
  void schedule();
  void on_tick(const boost::system::error_code& ec);
  void sample();

  engine_context& ctx_;
  tavonet::network_store& networks_;
  std::chrono::milliseconds period_;
  boost::asio::steady_timer timer_;
  cpu_meter cpu_;
  std::optional<bool> online_;
};

// One entry per enabled network; counts stay 0 until peer connections exist.
nlohmann::json peer_counts(const tavonet::network_store& networks);

// Relay statistics; all zero until this node relays.
nlohmann::json relay_stats();

nlohmann::json to_json(const usage& u);

}  // namespace engine::system
