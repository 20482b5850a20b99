/*
 * Maps checksum_algo values to their text names and back, and gives each algorithm's digest length
 * in bytes.
 */
#include "tavo/checksum_algo.hpp"

namespace engine::tavo {

std::string_view algo_name(checksum_algo algo) {
  switch (algo) {
    case checksum_algo::sha256:
      return "sha256";
    case checksum_algo::sha384:
      return "sha384";
    case checksum_algo::sha512:
      return "sha512";
    case checksum_algo::sha512_256:
      return "sha512-256";
    case checksum_algo::sha3_256:
      return "sha3-256";
    case checksum_algo::sha3_384:
      return "sha3-384";
    case checksum_algo::sha3_512:
      return "sha3-512";
    case checksum_algo::blake2b256:
      return "blake2b256";
    case checksum_algo::blake2b512:
      return "blake2b512";
    case checksum_algo::blake2s256:
      return "blake2s256";
  }
  // Reached only for a value that is not one of the enumerators; it falls back to the sha256 name.
  return "sha256";
}

std::optional<checksum_algo> parse_algo(std::string_view name) {
  // The lookup is a linear, case-sensitive search. A name parses only if algo_name produces
  // exactly that name; an unknown name gives nullopt.
  for (auto algo : all_checksum_algos) {
    if (algo_name(algo) == name) return algo;
  }
  return std::nullopt;
}

std::size_t digest_size(checksum_algo algo) {
  switch (algo) {
    case checksum_algo::sha384:
    case checksum_algo::sha3_384:
      return 48;
    case checksum_algo::sha512:
    case checksum_algo::sha3_512:
    case checksum_algo::blake2b512:
      return 64;
    // The default case covers the 256-bit algorithms: sha256, sha512_256, sha3_256, blake2b256 and
    // blake2s256.
    default:
      return 32;
  }
}

}  // namespace engine::tavo
