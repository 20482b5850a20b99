/*
 * Builds a table of Brotli-compressed assets in memory and checks that asset_store matches paths
 * exactly and returns the original bytes on every read. The compress helper encodes each payload
 * with quality 5 and the default window. The test also covers an empty payload, a binary payload,
 * a missing path that yields nullopt, and an undecodable stream that throws runtime_error.
 */
#include "web/asset_store.hpp"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvane {
namespace {

std::string compress(const std::string& data) {
  // Sizing the buffer to the encoder's worst-case bound means it cannot run short; size goes in as
  // the capacity and comes back as the written length, which resize then keeps.
  std::string out(BrotliEncoderMaxCompressedSize(data.size()), '\0');
  std::size_t size = out.size();
  EXPECT_TRUE(BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, data.size(),
                                    reinterpret_cast<const uint8_t*>(data.data()), &size,
                                    reinterpret_cast<uint8_t*>(out.data())));
  out.resize(size);
  return out;
}

TEST(AssetStore, DecompressesEachReadAndRefusesCorruptStreams) {
  const std::string index = "<!doctype html><title>Quorvane</title>";
  const std::string empty;
  // The explicit length of 4 keeps the leading NUL and the 0xff byte, which the C-string
  // constructor would cut off at the first NUL.
  const std::string binary("\0\x01\x02\xff", 4);
  const std::vector<std::string> compressed = {compress(empty), compress(index), compress(binary),
                                               "not brotli at all"};
  // The third field is the expected decompressed length of each entry.
  const std::vector<embedded_asset> table = {
      {"/empty.js", compressed[0], empty.size()},
      {"/index.html", compressed[1], index.size()},
      {"/raw.bin", compressed[2], binary.size()},
      {"/zz-corrupt.svg", compressed[3], 100},
  };
  const asset_store store(table);
  EXPECT_TRUE(store.contains("/index.html"));
  // A path without the leading slash does not match.
  EXPECT_FALSE(store.contains("index.html"));
  EXPECT_FALSE(store.contains("/missing"));
  EXPECT_EQ(store.read("/index.html"), index);
  EXPECT_EQ(store.read("/index.html"), index);
  EXPECT_EQ(store.read("/empty.js"), empty);
  EXPECT_EQ(store.read("/raw.bin"), binary);
  EXPECT_EQ(store.read("/missing"), std::nullopt);
  EXPECT_THROW(store.read("/zz-corrupt.svg"), std::runtime_error);
}

}  // namespace
}  // namespace quorvane
