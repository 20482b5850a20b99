/*
 * Declares the checksum algorithms, an array listing all of them, and the lookups for name, parse
 * and digest size.
 */
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine::tavo {

enum class checksum_algo {
  sha256,
  sha384,
  sha512,
  sha512_256,
  sha3_256,
  sha3_384,
  sha3_512,
  blake2b256,
  blake2b512,
  blake2s256,
};

// parse_algo searches only this array, so an enumerator left out of it could never be parsed from
// its name.
inline constexpr std::array all_checksum_algos{
    checksum_algo::sha256,     checksum_algo::sha384,     checksum_algo::sha512,
    checksum_algo::sha512_256, checksum_algo::sha3_256,   checksum_algo::sha3_384,
    checksum_algo::sha3_512,   checksum_algo::blake2b256, checksum_algo::blake2b512,
    checksum_algo::blake2s256,
};

// The name used in manifests and requests ("sha512-256", "blake2b256", ...).
std::string_view algo_name(checksum_algo algo);
// Accepts only the exact names that algo_name returns.
std::optional<checksum_algo> parse_algo(std::string_view name);
std::size_t digest_size(checksum_algo algo);

}  // namespace engine::tavo
