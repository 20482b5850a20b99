#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "rpc/responder.hpp"

namespace engine::rpc {

// Who sent a request.
struct client_info {
  std::uint64_t connection = 0;  // unique per connection for the engine's lifetime
  bool loopback = false;         // the peer address is a loopback address
  std::string address;
};

// One request as a handler sees it. Cheap to copy: a handler that finishes later (on the worker
// pool) captures the call by value and answers through `respond`.
class call {
 public:
  call(std::shared_ptr<const nlohmann::json> params, responder respond, client_info client)
      : params_(std::move(params)), respond(std::move(respond)), client(std::move(client)) {}

  const nlohmann::json& params() const { return *params_; }

 private:
  std::shared_ptr<const nlohmann::json> params_;

 public:
  responder respond;
  client_info client;
};

}  // namespace engine::rpc
