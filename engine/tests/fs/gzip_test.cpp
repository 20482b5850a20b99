/*
 * Checks gzip_compress and gzip_decompress: round trips, multi-member input, refusal of damaged
 * input, and the output size cap.
 */
#include "fs/gzip.hpp"

#include <gtest/gtest.h>

namespace engine::fs {
namespace {

TEST(Gzip, RoundTripsAndConcatenatesMembers) {
  // Covers empty input, a short text and a 300000-byte run.
  for (std::string text : {std::string(), std::string("hello"), std::string(300000, 'z')}) {
    auto packed = gzip_compress(text);
    EXPECT_TRUE(is_gzip(packed));
    EXPECT_EQ(gzip_decompress(packed), text);
  }
  // Two gzip members back to back decode as one joined text.
  EXPECT_EQ(gzip_decompress(gzip_compress("one ") + gzip_compress("two")), "one two");
}

TEST(Gzip, RefusesBrokenInput) {
  auto packed = gzip_compress(std::string(5000, 'q') + "tail");
  std::string damaged = packed;
  // Flips bits in two bytes in the middle of the stream, so the deflate data or the checksum no
  // longer matches.
  damaged[damaged.size() / 2] ^= 0x55;
  damaged[damaged.size() / 2 + 1] ^= 0x55;
  const std::string cases[] = {
      packed.substr(0, packed.size() / 2),  // truncated
      packed.substr(0, packed.size() - 4),  // trailer cut
      damaged,
      "plain text",
      "\x1f",
  };
  for (const auto& input : cases) EXPECT_THROW(gzip_decompress(input), gzip_error);
}

TEST(Gzip, StopsAtTheOutputCap) {
  // 4 MiB of zeros compresses to under 10 KiB. A 1 MiB cap throws, while a cap equal to the exact
  // output size succeeds, so the cap is inclusive.
  auto bomb = gzip_compress(std::string(4 * 1024 * 1024, '\0'));
  EXPECT_LT(bomb.size(), 10 * 1024u);
  EXPECT_THROW(gzip_decompress(bomb, 1024 * 1024), gzip_error);
  EXPECT_EQ(gzip_decompress(bomb, 4 * 1024 * 1024).size(), 4 * 1024 * 1024u);
}

}  // namespace
}  // namespace engine::fs
