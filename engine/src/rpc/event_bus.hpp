#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "rpc/frame_sink.hpp"

namespace engine::rpc {

// Delivers events to the connections that subscribed to their name, and to nobody else.
// `emit` may be called from any thread; delivery happens on the io thread.
class event_bus {
 public:
  explicit event_bus(boost::asio::any_io_executor io) : io_(std::move(io)) {}

  void emit(std::string_view name, const nlohmann::json& data);
  bool has_subscribers(std::string_view name) const;

  // Connection bookkeeping, used by the server.
  void attach(std::uint64_t connection, std::weak_ptr<frame_sink> sink);
  void detach(std::uint64_t connection);
  void subscribe(std::uint64_t connection, const std::vector<std::string>& names);
  void unsubscribe(std::uint64_t connection, const std::vector<std::string>& names);
  std::vector<std::string> subscriptions(std::uint64_t connection) const;

 private:
  struct subscriber {
    std::weak_ptr<frame_sink> sink;
    std::set<std::string, std::less<>> names;
  };

  boost::asio::any_io_executor io_;
  mutable std::mutex mutex_;
  std::map<std::uint64_t, subscriber> subscribers_;
};

}  // namespace engine::rpc
