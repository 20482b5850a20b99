/*
 * Converts network records to and from JSON and makes new network IDs and UTC timestamps.
 * network_from_json checks field by field through text_field. It throws NETWORK_INVALID with a
 * reason at the first bad field and fills defaults for absent optional ones.
 */
#include "tavonet/network.hpp"

#include <sodium.h>

#include <array>
#include <chrono>
#include <ctime>

#include "rpc/rpc_error.hpp"

namespace engine::tavonet {

using nlohmann::json;

namespace {

// Every validation failure goes through here, so each one surfaces as the same RPC error.
[[noreturn]] void invalid(const std::string& reason) {
  throw rpc::rpc_error(rpc::error_code::network_invalid, reason);
}

std::string text_field(const json& j, const char* key, bool required) {
  auto found = j.find(key);
  // A null value counts as absent.
  if (found == j.end() || found->is_null()) {
    if (required) invalid(std::string("missing ") + key);
    return {};
  }
  if (!found->is_string()) invalid(std::string(key) + " must be a string");
  return found->get<std::string>();
}

}  // namespace

json to_json(const network& n) {
  return {{"networkID", n.id},
          {"name", n.name},
          {"description", n.description},
          {"bootstrapPeers", n.bootstrap_peers},
          {"enabled", n.enabled},
          {"created", n.created}};
}

network network_from_json(const json& j, bool allow_empty_id) {
  if (!j.is_object()) invalid("a network must be a JSON object");
  network n;
  n.id = text_field(j, "networkID", true);
  // An empty string is accepted only with allow_empty_id; a missing key has already failed inside
  // text_field.
  if (n.id.empty() && !allow_empty_id) invalid("missing networkID");
  n.name = text_field(j, "name", true);
  if (n.name.empty()) invalid("missing name");
  n.description = text_field(j, "description", false);
  n.created = text_field(j, "created", false);
  // An absent, null or empty created is filled with the current UTC time.
  if (n.created.empty()) n.created = now_iso8601();
  if (auto peers = j.find("bootstrapPeers"); peers != j.end() && !peers->is_null()) {
    // Null is treated as absent, and any non-string element rejects the whole list.
    if (!peers->is_array()) invalid("bootstrapPeers must be an array of strings");
    for (const auto& peer : *peers) {
      if (!peer.is_string()) invalid("bootstrapPeers must be an array of strings");
      n.bootstrap_peers.push_back(peer.get<std::string>());
    }
  }
  if (auto enabled = j.find("enabled"); enabled != j.end() && !enabled->is_null()) {
    if (!enabled->is_boolean()) invalid("enabled must be a boolean");
    n.enabled = enabled->get<bool>();
  }
  return n;
}

std::string generate_network_id() {
  std::array<unsigned char, 16> bytes;
  randombytes_buf(bytes.data(), bytes.size());
  std::array<char, 33> hex;
  // 16 bytes give 32 hex digits; the 33rd char holds the terminator that sodium_bin2hex writes.
  sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
  return hex.data();
}

std::string now_iso8601() {
  auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  // The text is 20 characters at second precision in UTC, well within the 32-byte buffer.
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace engine::tavonet
