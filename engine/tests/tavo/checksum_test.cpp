/*
 * Checks chunk_digest for every supported checksum algorithm. It compares the hex digest of "abc"
 * with a table of reference values and checks that names round-trip through parse_algo and
 * algo_name. It also checks that one digest object fed in pieces after begin gives the same hex as
 * a one-shot call, and that parse_algo refuses names outside its exact list.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "tavo/checksum_algo.hpp"
#include "tavo/chunk_digest.hpp"

namespace engine::tavo {
namespace {

// Pairs an algorithm name as parse_algo spells it with the lowercase hex digest of the three bytes
// "abc".
struct known_digest {
  std::string_view algo;
  std::string_view hex_of_abc;  // from `openssl dgst` and `b2sum -l 256`
};

constexpr known_digest known_digests[] = {
    {"sha256", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"sha384",
     "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c82"
     "5"
     "a7"},
    {"sha512",
     "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3fee"
     "b"
     "bd454d4423643ce80e2a9ac94fa54ca49f"},
    {"sha512-256", "53048e2681941ef99b2e29b76b4c7dabe4c2d0c634fc6d46e0e2f13107e7af23"},
    {"sha3-256", "3a985da74fe225b2045c172d6bd390bd855f086e3e9d525b46bfe24511431532"},
    {"sha3-384",
     "ec01498288516fc926459f58e2c6ad8df9b473cb0fc08c2596da7cf0e49be4b298d88cea927ac7f539f1edf228376"
     "d"
     "25"},
    {"sha3-512",
     "b751850b1a57168a5693cd924b6b096e08f621827444f70d884f5d0240d2712e10e116e9192af3c91a7ec57647e39"
     "3"
     "4057340b4cf408d5a56592f8274eec53f0"},
    {"blake2b256", "bddd813c634239723171ef3fee98579b94964e3bb1cb3e427262c8c068d52319"},
    {"blake2b512",
     "ba80a53f981c4d0d6a2797b69f12f6e94c212f14685ac4b74b12bb6fdbffa2d17d87c5392aab792dc252d5de4533c"
     "c"
     "9518d38aa8dbf1925ab92386edd4009923"},
    {"blake2s256", "508c5e8c327c14e2e1a72ba34eeb452f37458b209ed63a294d999b4c86675982"},
};

TEST(ChunkDigest, MatchesReferenceToolsForEveryAlgorithm) {
  const std::string abc = "abc";
  for (const auto& known : known_digests) {
    auto algo = parse_algo(known.algo);
    ASSERT_TRUE(algo) << known.algo;
    // algo_name must return exactly the spelling that was parsed, so the names are canonical.
    EXPECT_EQ(algo_name(*algo), known.algo);
    chunk_digest digest(*algo);
    EXPECT_EQ(digest.hex(std::as_bytes(std::span(abc))), known.hex_of_abc) << known.algo;
    // Each digest byte becomes two hex characters, so the reference length must be twice
    // digest_size.
    EXPECT_EQ(known.hex_of_abc.size(), digest_size(*algo) * 2) << known.algo;
  }
}

TEST(ChunkDigest, PiecewiseFeedingAndReuseGiveTheSameDigest) {
  for (auto algo : all_checksum_algos) {
    chunk_digest digest(algo);
    const std::string whole = "abcdefghij";
    // The one-shot hex call comes first, so the later begin also proves that the object can be
    // reused after it.
    const std::string expected = digest.hex(std::as_bytes(std::span(whole)));
    digest.begin();
    // Splitting "abcdefghij" after three bytes must not change the digest.
    digest.update(std::as_bytes(std::span(whole).subspan(0, 3)));
    digest.update(std::as_bytes(std::span(whole).subspan(3)));
    EXPECT_EQ(digest.finish(), expected) << algo_name(algo);
  }
}

TEST(ChecksumAlgo, UnknownNamesAreRefused) {
  // Matching is exact and case-sensitive: "SHA256", the unsized "blake2b" and the slash spelling
  // of sha512-256 are refused, as are md5 and sha1.
  for (std::string_view name : {"", "SHA256", "md5", "sha1", "blake2b", "sha512/256"}) {
    EXPECT_FALSE(parse_algo(name)) << name;
  }
}

}  // namespace
}  // namespace engine::tavo
