#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tavo/serial_worker.hpp"
#include "tavo/tavo_catalogue.hpp"

namespace engine::tavo {

using event_sink = std::function<void(std::string_view name, const nlohmann::json& data)>;

// Verifies one dataset at a time; the others wait in order. Announces "tavos:verify" with
// `queued`, `started`, per-file progress, `done`, and `reset` for a stopped or dropped one.
class verify_queue {
 public:
  // Verification hashes on every core: it is the one thing the user is waiting for.
  verify_queue(tavo_catalogue& catalogue, event_sink events);
  ~verify_queue();

  void enqueue(const std::string& id);
  void stop(const std::string& id);
  void stop_all();

  std::optional<std::string> current() const;
  std::vector<std::string> pending() const;

 private:
  void run_next();
  void verify(const std::string& id);
  void announce(const std::string& id, nlohmann::json fields) const;

  tavo_catalogue& catalogue_;
  event_sink events_;
  mutable std::mutex mutex_;
  std::deque<std::string> pending_;
  std::optional<std::string> current_;
  std::atomic<bool> stop_current_{false};
  serial_worker worker_;  // last: joined before the state above goes
};

}  // namespace engine::tavo
