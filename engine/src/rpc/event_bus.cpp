/*
 * Keeps, per connection, a weak sink and the set of event names that connection wants. emit copies
 * the matching sinks under the mutex, serializes the event once and posts one delivery per sink to
 * the io executor. attach must come before subscribe, because subscribe ignores unknown
 * connections. detach drops both the sink and its subscriptions.
 */
#include "rpc/event_bus.hpp"

#include <boost/asio/post.hpp>

namespace engine::rpc {

void event_bus::emit(std::string_view name, const nlohmann::json& data) {
  // Targets are gathered under the lock and used after it is released, so the lock is never held
  // while serializing or posting.
  std::vector<std::weak_ptr<frame_sink>> targets;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [id, sub] : subscribers_)
      if (sub.names.contains(name)) targets.push_back(sub.sink);
  }
  if (targets.empty()) return;
  // The event is serialized once and shared by every target. Invalid UTF-8 in the data is replaced
  // rather than making dump throw.
  auto frame =
      std::make_shared<const std::string>(nlohmann::json{{"event", name}, {"data", data}}.dump(
          -1, ' ', false, nlohmann::json::error_handler_t::replace));
  for (auto& target : targets)
    boost::asio::post(io_, [target, frame] {
      // A connection that closed between emit and delivery has an expired sink, and the frame is
      // dropped.
      if (auto sink = target.lock()) sink->send_event(frame);
    });
}

bool event_bus::has_subscribers(std::string_view name) const {
  std::lock_guard lock(mutex_);
  for (const auto& [id, sub] : subscribers_)
    if (sub.names.contains(name)) return true;
  return false;
}

void event_bus::attach(std::uint64_t connection, std::weak_ptr<frame_sink> sink) {
  std::lock_guard lock(mutex_);
  // operator[] creates the entry with no names. Attaching again replaces the sink but keeps the
  // existing names.
  subscribers_[connection].sink = std::move(sink);
}

void event_bus::detach(std::uint64_t connection) {
  std::lock_guard lock(mutex_);
  subscribers_.erase(connection);
}

void event_bus::subscribe(std::uint64_t connection, const std::vector<std::string>& names) {
  std::lock_guard lock(mutex_);
  auto found = subscribers_.find(connection);
  // Duplicate names collapse in the set. For a connection that was never attached, nothing is
  // stored.
  if (found != subscribers_.end()) found->second.names.insert(names.begin(), names.end());
}

void event_bus::unsubscribe(std::uint64_t connection, const std::vector<std::string>& names) {
  std::lock_guard lock(mutex_);
  auto found = subscribers_.find(connection);
  if (found == subscribers_.end()) return;
  for (const auto& name : names) found->second.names.erase(name);
}

std::vector<std::string> event_bus::subscriptions(std::uint64_t connection) const {
  std::lock_guard lock(mutex_);
  auto found = subscribers_.find(connection);
  if (found == subscribers_.end()) return {};
  return {found->second.names.begin(), found->second.names.end()};
}

}  // namespace engine::rpc
