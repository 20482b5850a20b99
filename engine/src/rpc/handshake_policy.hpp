#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::rpc {

// Decides whether a WebSocket handshake may proceed. A web site open in a browser must never drive
// the engine, so only the app's own origin, loopback http origins or no origin at all pass. When
// the engine was given a secret, the client must also offer it as a subprotocol.
class handshake_policy {
 public:
  struct verdict {
    bool accepted = false;
    std::string reason;    // why it was refused (never contains the secret)
    std::string protocol;  // subprotocol to echo back on success, empty for none
  };

  explicit handshake_policy(std::string secret = {}) : secret_(std::move(secret)) {}

  verdict check(std::optional<std::string_view> origin,
                std::optional<std::string_view> offered_protocols) const;

 private:
  std::string secret_;
};

bool is_allowed_origin(std::string_view origin);

}  // namespace engine::rpc
