#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "tavo/checksum_algo.hpp"

struct evp_md_ctx_st;
struct evp_md_st;

namespace engine::tavo {

// Hashes chunks with one algorithm, fed in pieces so a large chunk never has to sit in memory
// whole; one instance per worker thread (not thread-safe).
class chunk_digest {
 public:
  explicit chunk_digest(checksum_algo algo);
  ~chunk_digest();
  chunk_digest(const chunk_digest&) = delete;
  chunk_digest& operator=(const chunk_digest&) = delete;

  checksum_algo algo() const { return algo_; }
  void begin();
  void update(std::span<const std::byte> data);
  // Lower-case hex of everything fed since `begin`.
  std::string finish();
  // The same for one piece of data.
  std::string hex(std::span<const std::byte> data);

 private:
  struct ctx_deleter {
    void operator()(evp_md_ctx_st* ctx) const;
  };
  struct md_deleter {
    void operator()(evp_md_st* md) const;
  };

  checksum_algo algo_;
  std::unique_ptr<evp_md_st, md_deleter> md_;
  std::unique_ptr<evp_md_ctx_st, ctx_deleter> ctx_;
  struct sodium_state;
  std::unique_ptr<sodium_state> sodium_;
};

}  // namespace engine::tavo
