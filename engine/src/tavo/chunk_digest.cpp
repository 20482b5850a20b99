/*
 * Computes hex digests through OpenSSL's EVP interface for most algorithms and through libsodium's
 * generichash for blake2b256. The constructor chooses the backend once: a null evp_name selects
 * libsodium, otherwise an EVP_MD is fetched and a context is allocated. begin, update and finish
 * each dispatch on whether sodium_ is set, and finish leaves the object ready for the next begin.
 */
#include "tavo/chunk_digest.hpp"

#include <openssl/evp.h>
#include <sodium.h>

#include <array>
#include <stdexcept>

namespace engine::tavo {
namespace {

// The output length in bytes for blake2b256, matching digest_size.
constexpr std::size_t blake2b256_size = 32;

// OpenSSL's names; blake2b256 is not among them and goes through libsodium instead.
const char* evp_name(checksum_algo algo) {
  switch (algo) {
    case checksum_algo::sha256:
      return "SHA256";
    case checksum_algo::sha384:
      return "SHA384";
    case checksum_algo::sha512:
      return "SHA512";
    case checksum_algo::sha512_256:
      return "SHA512-256";
    case checksum_algo::sha3_256:
      return "SHA3-256";
    case checksum_algo::sha3_384:
      return "SHA3-384";
    case checksum_algo::sha3_512:
      return "SHA3-512";
    case checksum_algo::blake2b512:
      return "BLAKE2B-512";
    case checksum_algo::blake2s256:
      return "BLAKE2S-256";
    case checksum_algo::blake2b256:
      // Returning nullptr here is what makes the constructor take the libsodium path.
      return nullptr;
  }
  return nullptr;
}

// The EVP calls return 1 on success; any other value becomes an exception.
void check(int ok) {
  if (ok != 1) throw std::runtime_error("digest computation failed");
}

std::string to_hex(std::span<const unsigned char> bytes) {
  // sodium_bin2hex also writes a terminating NUL, which needs the extra byte that pop_back later
  // removes.
  std::string text(bytes.size() * 2 + 1, '\0');
  sodium_bin2hex(text.data(), text.size(), bytes.data(), bytes.size());
  text.pop_back();
  return text;
}

}  // namespace

// Defined here so that the header does not depend on sodium.h.
struct chunk_digest::sodium_state {
  crypto_generichash_state state;
};

void chunk_digest::ctx_deleter::operator()(evp_md_ctx_st* ctx) const {
  EVP_MD_CTX_free(ctx);
}
void chunk_digest::md_deleter::operator()(evp_md_st* md) const {
  EVP_MD_free(md);
}

chunk_digest::chunk_digest(checksum_algo algo) : algo_(algo) {
  const char* name = evp_name(algo);
  if (name == nullptr) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium failed to initialise");
    sodium_ = std::make_unique<sodium_state>();
    return;
  }
  // The fetch uses the default library context. A null result, for example when no loaded provider
  // offers the algorithm, throws just below.
  md_.reset(EVP_MD_fetch(nullptr, name, nullptr));
  ctx_.reset(EVP_MD_CTX_new());
  if (!md_ || !ctx_) throw std::runtime_error(std::string("digest unavailable: ") + name);
}

chunk_digest::~chunk_digest() = default;

void chunk_digest::begin() {
  if (sodium_) {
    // Generichash is started without a key and with a 32-byte output.
    crypto_generichash_init(&sodium_->state, nullptr, 0, blake2b256_size);
    return;
  }
  check(EVP_DigestInit_ex2(ctx_.get(), md_.get(), nullptr));
}

void chunk_digest::update(std::span<const std::byte> data) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
  if (sodium_) {
    crypto_generichash_update(&sodium_->state, bytes, data.size());
    return;
  }
  check(EVP_DigestUpdate(ctx_.get(), bytes, data.size()));
}

std::string chunk_digest::finish() {
  // EVP_MAX_MD_SIZE is large enough for every OpenSSL digest and for the 32 bytes libsodium
  // writes.
  std::array<unsigned char, EVP_MAX_MD_SIZE> out{};
  if (sodium_) {
    crypto_generichash_final(&sodium_->state, out.data(), blake2b256_size);
    return to_hex(std::span(out.data(), blake2b256_size));
  }
  unsigned int size = 0;
  check(EVP_DigestFinal_ex(ctx_.get(), out.data(), &size));
  return to_hex(std::span(out.data(), size));
}

// Resets any digest in progress, because begin comes first.
std::string chunk_digest::hex(std::span<const std::byte> data) {
  begin();
  update(data);
  return finish();
}

}  // namespace engine::tavo
