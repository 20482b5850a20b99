#pragma once

#include <memory>
#include <set>
#include <string>

#include "web/host_bridge.hpp"

namespace quorvane {

// Fans host events out to the bridges of every open window. The bridges are added and removed on
// the main thread; post() may be called from any thread and delivers on the main loop, in order.
class event_hub : public std::enable_shared_from_this<event_hub> {
 public:
  void add(host_bridge* bridge) { bridges_.insert(bridge); }
  void remove(host_bridge* bridge) { bridges_.erase(bridge); }

  // Main thread only.
  void emit(const std::string& event, const std::string& payload);

  // Any thread; the hub stays alive until the event has been delivered.
  void post(std::string event, std::string payload);

 private:
  std::set<host_bridge*> bridges_;
};

}  // namespace quorvane
