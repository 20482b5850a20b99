/*
 * Loads this node's Ed25519 key pair from a table that holds a single row, or creates and stores
 * one on first start, then derives the peer id from the public key. The listen addresses are
 * separate state, guarded by the mutex so they can be set and read from different threads.
 */
#include "tavonet/node_identity.hpp"

#include <algorithm>
#include <stdexcept>

#include "store/database.hpp"

namespace engine::tavonet {

namespace {

template <std::size_t N>
std::span<const std::byte> bytes(const std::array<unsigned char, N>& key) {
  return std::as_bytes(std::span(key));
}

}  // namespace

node_identity::node_identity(store::database& db) {
  // CHECK (slot = 1) allows at most one row, so the node never has more than one stored identity.
  db.migrate("identity", {"CREATE TABLE node_identity (slot INTEGER PRIMARY KEY CHECK (slot = 1), "
                          "public_key BLOB NOT NULL, secret_key BLOB NOT NULL) STRICT"});
  db.transact([&](store::connection& c) {
    auto query = c.prepare("SELECT public_key, secret_key FROM node_identity WHERE slot = 1");
    if (query.step()) {
      auto pub = query.blob(0);
      auto sec = query.blob(1);
      // Keys of the wrong size abort the constructor instead of being truncated or padded.
      if (pub.size() != public_key_.size() || sec.size() != secret_key_.size())
        throw std::runtime_error("state store: node key has the wrong size");
      std::transform(pub.begin(), pub.end(), public_key_.begin(),
                     [](std::byte b) { return static_cast<unsigned char>(b); });
      std::transform(sec.begin(), sec.end(), secret_key_.begin(),
                     [](std::byte b) { return static_cast<unsigned char>(b); });
      // Wipes the blob buffer that held the secret key once it has been copied into secret_key_.
      sodium_memzero(sec.data(), sec.size());
      return;
    }
    // Reached only when no row exists; the new pair is inserted in the same transaction that found
    // the table empty.
    crypto_sign_keypair(public_key_.data(), secret_key_.data());
    c.prepare("INSERT INTO node_identity (slot, public_key, secret_key) VALUES (1, ?, ?)")
        .bind_all(bytes(public_key_), bytes(secret_key_))
        .run();
  });
  peer_id_ = peer_id_of(public_key_);
}

std::vector<std::string> node_identity::listen_addresses() const {
  std::lock_guard lock(mutex_);
  return addresses_;
}

void node_identity::set_listen_addresses(std::vector<std::string> addresses) {
  std::lock_guard lock(mutex_);
  addresses_ = std::move(addresses);
}

std::string peer_id_of(const std::array<unsigned char, crypto_sign_PUBLICKEYBYTES>& public_key) {
  constexpr int variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
  std::string text(sodium_base64_encoded_len(public_key.size(), variant), '\0');
  sodium_bin2base64(text.data(), text.size(), public_key.data(), public_key.size(), variant);
  // sodium_base64_encoded_len counts a terminating NUL, so the string is cut at the first NUL. For
  // example, a 32-byte key gives a length of 44, of which 43 are text.
  text.resize(text.find('\0'));
  return text;
}

}  // namespace engine::tavonet
