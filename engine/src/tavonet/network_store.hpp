#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tavonet/network.hpp"

namespace engine::store {
class database;
}

namespace engine::tavonet {

// The networks this node knows, in the user's order, kept in state.db. Every change is committed
// before the call returns. Thread-safe (the database serialises access).
class network_store {
 public:
  explicit network_store(store::database& db);

  std::vector<network> list() const;
  std::optional<network> get(const std::string& id) const;
  bool exists(const std::string& id) const;

  // Appends; false when the ID is taken. An empty ID is replaced by a generated one (written
  // back into `n`).
  bool add(network& n);
  // Replaces the record with the same ID in place; false when there is none.
  bool update(const network& n);
  bool remove(const std::string& id);
  // The whole list in a new order (and content); IDs must be unique.
  void replace(const std::vector<network>& list);
  // The stored record after the change, nullopt when there is no such network.
  std::optional<network> set_enabled(const std::string& id, bool enabled);

  // Called (outside any lock) after every change.
  void on_change(std::function<void()> listener);

 private:
  void changed() const;

  store::database& db_;
  std::vector<std::function<void()>> listeners_;
};

}  // namespace engine::tavonet
