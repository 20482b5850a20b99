#pragma once

#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine::store {
class database;
}

namespace engine::settings {

// The settings tree: defaults overlaid with the user's values, kept in state.db. Only paths of the
// defaults tree exist, and each keeps its default's JSON type (an integer default takes integers
// only). Thread-safe.
class settings_store {
 public:
  using listener = std::function<void(const std::string& path)>;

  settings_store(store::database& db, nlohmann::json defaults);

  nlohmann::json tree() const;
  const nlohmann::json& defaults() const { return defaults_; }

  // The value at a dotted path ("network.incomingPort", or a section such as "ui").
  // Throws rpc_error UNKNOWN_SETTING for a path outside the tree.
  nlohmann::json get(std::string_view path) const;

  // Validates, then commits to disk before returning; nothing is saved when validation fails
  // (UNKNOWN_SETTING, INVALID_SETTING_VALUE). An object value sets each of its members.
  void set(std::string_view path, const nlohmann::json& value);

  // Back to the defaults, on disk.
  void reset();

  // Called after every successful set (with the path that was set) and reset (with "").
  void on_change(listener l);

 private:
  void notify(const std::string& path);

  store::database& db_;
  const nlohmann::json defaults_;
  mutable std::mutex mutex_;
  nlohmann::json tree_;
  std::vector<listener> listeners_;
};

// "a.b.c" as a JSON pointer, or nullopt when the text is not a well-formed dotted path.
std::optional<nlohmann::json::json_pointer> dotted_pointer(std::string_view path);

}  // namespace engine::settings
