#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine::tavonet {

// A TAVONET as stored and as it crosses the wire.
struct network {
  std::string id;  // "networkID"
  std::string name;
  std::string description;
  std::vector<std::string> bootstrap_peers;
  bool enabled = false;
  std::string created;  // ISO 8601
};

nlohmann::json to_json(const network& n);

// Reads a record. `networkID` and `name` must be non-empty strings, other fields of the right
// type when present (description "", bootstrapPeers [], enabled false, created now when absent).
// Throws rpc_error NETWORK_INVALID with the reason. With `allow_empty_id` an empty networkID
// string passes (an add request asks for a generated one); an absent one never does.
network network_from_json(const nlohmann::json& j, bool allow_empty_id = false);

// A fresh random network ID: 32 lower-case hex digits.
std::string generate_network_id();

std::string now_iso8601();

}  // namespace engine::tavonet
