/*
 * Decides WebSocket handshakes in two steps. First, the Origin, when present, must be the app's
 * own origin or a loopback http origin with an optional numeric port. Then, if a secret is
 * configured, one comma-separated offered subprotocol must equal it, and that token is echoed
 * back.
 */
#include "rpc/handshake_policy.hpp"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <boost/algorithm/string/trim.hpp>
#include <cctype>

namespace engine::rpc {

namespace {

bool is_port(std::string_view text) {
  // Only one to five digits are accepted; the value itself is not range-checked, so 99999 passes.
  return !text.empty() && text.size() <= 5 &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool same_secret(std::string_view offered, const std::string& secret) {
  // Lengths are compared first; sodium_memcmp then compares without stopping at the first
  // differing byte.
  return offered.size() == secret.size() &&
         sodium_memcmp(offered.data(), secret.data(), secret.size()) == 0;
}

}  // namespace

bool is_allowed_origin(std::string_view origin) {
  if (origin == "quorvane://localhost") return true;
  constexpr std::string_view scheme = "http://";
  if (!origin.starts_with(scheme)) return false;
  origin.remove_prefix(scheme.size());
  constexpr std::array<std::string_view, 3> hosts = {"localhost", "127.0.0.1", "[::1]"};
  for (auto host : hosts) {
    if (!origin.starts_with(host)) continue;
    auto rest = origin.substr(host.size());
    if (rest.empty()) return true;
    return rest.front() == ':' && is_port(rest.substr(1));
  }
  return false;
}

handshake_policy::verdict handshake_policy::check(
    std::optional<std::string_view> origin,
    std::optional<std::string_view> offered_protocols) const {
  if (origin && !is_allowed_origin(*origin)) return {false, "origin not allowed", {}};
  // Without a secret, any allowed or absent origin is accepted and no subprotocol is echoed.
  if (secret_.empty()) return {true, {}, {}};
  if (offered_protocols) {
    std::string_view rest = *offered_protocols;
    // Each comma-separated token is trimmed of whitespace, so "a, b" yields "a" and "b". The first
    // token equal to the secret wins.
    while (!rest.empty()) {
      auto comma = rest.find(',');
      std::string token(rest.substr(0, comma));
      boost::algorithm::trim(token);
      if (same_secret(token, secret_)) return {true, {}, token};
      rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
  }
  return {false, "missing or wrong engine secret", {}};
}

}  // namespace engine::rpc
