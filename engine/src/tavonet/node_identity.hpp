#pragma once

#include <sodium.h>

#include <array>
#include <mutex>
#include <string>
#include <vector>

namespace engine::store {
class database;
}

namespace engine::tavonet {

// This node's Ed25519 key pair, created on the first start and kept in state.db (which only the
// user can read). The peer ID is the public key in URL-safe base64 without padding, so anyone
// holding a peer ID can check that peer's signatures.
class node_identity {
 public:
  explicit node_identity(store::database& db);
  ~node_identity() { sodium_memzero(secret_key_.data(), secret_key_.size()); }
  node_identity(const node_identity&) = delete;
  node_identity& operator=(const node_identity&) = delete;

  const std::string& peer_id() const { return peer_id_; }
  const std::array<unsigned char, crypto_sign_PUBLICKEYBYTES>& public_key() const {
    return public_key_;
  }

  // Where peers can reach this node ("host:port"); set by the peer listener, empty until one runs.
  std::vector<std::string> listen_addresses() const;
  void set_listen_addresses(std::vector<std::string> addresses);

 private:
  std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> public_key_{};
  std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secret_key_{};
  std::string peer_id_;
  mutable std::mutex mutex_;
  std::vector<std::string> addresses_;
};

std::string peer_id_of(const std::array<unsigned char, crypto_sign_PUBLICKEYBYTES>& public_key);

}  // namespace engine::tavonet
