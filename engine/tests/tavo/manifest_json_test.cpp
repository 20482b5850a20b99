/*
 * Tests how manifests convert to and from JSON, how derive_id hashes their content, and how whole
 * manifest texts are parsed. A sample manifest with a two-chunk file, an empty file, a directory
 * and a link round-trips unchanged. Each damaged variant must fail with a specific tavo_errc, and
 * unsafe layouts are refused even after the id is recomputed to match. Because manifest_from_json
 * checks the id against the content, any change that keeps the old id is refused as
 * invalid_format.
 */
#include "tavo/manifest_json.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "tavo/manifest_id.hpp"
#include "tavo/tavo_error.hpp"

namespace engine::tavo {
namespace {

using nlohmann::json;

// 64 lowercase hex characters, the form checksums must have to be accepted.
const std::string sum_a(64, 'a');
const std::string sum_b(64, 'b');

manifest sample() {
  manifest m;
  m.name = "Sample";
  m.description = "two files";
  m.created = "2026-01-02T03:04:05.000Z";
  m.chunk_size = 4;
  // 6 bytes at chunk size 4 needs two chunks, so two checksums; the empty file needs none.
  m.files = {{"docs/readme.txt", 6, {sum_a, sum_b}}, {"empty.bin", 0, {}}};
  m.directories = {{"docs"}};
  m.links = {{"latest", "docs/readme.txt"}};
  // The id is derived last because it covers every content field set above it.
  m.id = derive_id(m);
  return m;
}

json sample_json() {
  return manifest_to_json(sample());
}

// Returns the code of the error thrown while reading value, or nullopt if the manifest was
// accepted.
std::optional<tavo_errc> code_of(const json& value) {
  try {
    manifest_from_json(value);
  } catch (const tavo_error& e) {
    return e.code();
  }
  return std::nullopt;
}

TEST(ManifestJson, RoundTripKeepsEveryField) {
  const manifest original = sample();
  const manifest back = manifest_from_json(manifest_to_json(original));
  // Comparing the JSON of both manifests checks every serialised field at once.
  EXPECT_EQ(manifest_to_json(back), manifest_to_json(original));
  EXPECT_EQ(back.files.at(0).checksums.at(1), sum_b);
  EXPECT_EQ(back.links.at(0).target, "docs/readme.txt");
  EXPECT_EQ(total_size(back), 6u);
  // Totals add the two files: 6 + 0 bytes and 2 + 0 chunks.
  EXPECT_EQ(total_chunks(back), 2u);
}

// One damaged variant: a label, the change applied to sample JSON, and the code expected back.
struct refusal {
  const char* what;
  std::function<void(json&)> change;
  tavo_errc expected;
};

TEST(ManifestJson, RefusesBrokenManifestsWithTheirCode) {
  // The last two cases keep each field well formed but stale the id, so they can only fail through
  // the id check; a numeric id counts as missing, not malformed.
  const refusal cases[] = {
      {"array", [](json& v) { v = json::array(); }, tavo_errc::invalid_format},
      {"string", [](json& v) { v = "tavo"; }, tavo_errc::invalid_format},
      {"no id", [](json& v) { v.erase("id"); }, tavo_errc::missing_id},
      {"empty id", [](json& v) { v["id"] = ""; }, tavo_errc::missing_id},
      {"numeric id", [](json& v) { v["id"] = 5; }, tavo_errc::missing_id},
      {"no created", [](json& v) { v.erase("created"); }, tavo_errc::missing_created},
      {"empty created", [](json& v) { v["created"] = ""; }, tavo_errc::missing_created},
      {"no chunk size", [](json& v) { v.erase("chunkSize"); }, tavo_errc::invalid_chunk_size},
      {"zero chunk size", [](json& v) { v["chunkSize"] = 0; }, tavo_errc::invalid_chunk_size},
      {"negative chunk size", [](json& v) { v["chunkSize"] = -4; }, tavo_errc::invalid_chunk_size},
      {"fractional chunk size", [](json& v) { v["chunkSize"] = 4.5; },
       tavo_errc::invalid_chunk_size},
      {"huge chunk size", [](json& v) { v["chunkSize"] = max_chunk_size + 1; },
       tavo_errc::invalid_chunk_size},
      {"text chunk size", [](json& v) { v["chunkSize"] = "4"; }, tavo_errc::invalid_chunk_size},
      {"md5", [](json& v) { v["checksumAlgo"] = "md5"; }, tavo_errc::unsupported_checksum},
      {"no algo", [](json& v) { v.erase("checksumAlgo"); }, tavo_errc::unsupported_checksum},
      {"missing checksum", [](json& v) { v["files"][0]["checksums"].erase(1); },
       tavo_errc::invalid_format},
      {"upper-case checksum", [](json& v) { v["files"][0]["checksums"][0] = std::string(64, 'A'); },
       tavo_errc::invalid_format},
      {"short checksum", [](json& v) { v["files"][0]["checksums"][0] = "abcd"; },
       tavo_errc::invalid_format},
      {"negative size", [](json& v) { v["files"][0]["size"] = -1; }, tavo_errc::invalid_format},
      {"files not a list", [](json& v) { v["files"] = json::object(); }, tavo_errc::invalid_format},
      {"link without target", [](json& v) { v["links"][0].erase("target"); },
       tavo_errc::invalid_format},
      {"name not text", [](json& v) { v["name"] = 3; }, tavo_errc::invalid_format},
      {"renamed under the same id", [](json& v) { v["name"] = "Other"; },
       tavo_errc::invalid_format},
      {"checksum swapped under the same id",
       [](json& v) { v["files"][0]["checksums"][0] = std::string(64, 'c'); },
       tavo_errc::invalid_format},
  };
  // Each case starts from fresh sample JSON, so changes never add up across cases.
  for (const auto& c : cases) {
    json value = sample_json();
    c.change(value);
    EXPECT_EQ(code_of(value), c.expected) << c.what;
  }
}

// Layout faults with a correct id, so the refusal cannot come from the id check.
TEST(ManifestJson, RefusesUnsafeLayoutsEvenWithAMatchingId) {
  // Each change breaks the layout: an escaping or malformed path, two entries at one path, or an
  // entry beneath a link or a file.
  const std::pair<const char*, std::function<void(manifest&)>> cases[] = {
      {"absolute path", [](manifest& m) { m.files[1].path = "/etc/passwd"; }},
      {"parent segment", [](manifest& m) { m.files[1].path = "docs/../../x"; }},
      {"empty segment", [](manifest& m) { m.directories[0].path = "a//b"; }},
      {"backslash", [](manifest& m) { m.links[0].path = "a\\b"; }},
      {"NUL", [](manifest& m) { m.files[1].path = std::string("a\0b", 3); }},
      {"duplicate", [](manifest& m) { m.directories[0].path = "empty.bin"; }},
      {"below a link", [](manifest& m) { m.files[1].path = "latest/x"; }},
      {"below a file", [](manifest& m) { m.directories[0].path = "empty.bin/sub"; }},
  };
  for (const auto& [what, change] : cases) {
    manifest m = sample();
    change(m);
    // Recomputing the id makes the layout the only fault left.
    m.id = derive_id(m);
    try {
      manifest_from_json(manifest_to_json(m));
      ADD_FAILURE() << "accepted: " << what;
    } catch (const tavo_error& e) {
      EXPECT_EQ(e.code(), tavo_errc::invalid_format) << what;
      // The detail must not be the id-mismatch message, which shows that a layout check refused
      // it.
      EXPECT_EQ(e.detail().find("id does not match"), std::string::npos) << what;
    }
  }
}

TEST(ManifestId, DependsOnContentNotOnOrderOrCreationTime) {
  manifest m = sample();
  const std::string id = derive_id(m);
  // The id is 64 characters long.
  EXPECT_EQ(id.size(), 64u);

  manifest reordered = m;
  std::swap(reordered.files[0], reordered.files[1]);
  reordered.created = "2030-01-01T00:00:00Z";
  // Swapping file order and changing the creation time leave the id unchanged.
  EXPECT_EQ(derive_id(reordered), id);

  // Each change alters content the id must cover, including dropping the directory list and
  // retargeting the link.
  const std::function<void(manifest&)> content_changes[] = {
      [](manifest& x) { x.name = "Other"; },
      [](manifest& x) { x.description = ""; },
      [](manifest& x) { x.chunk_size = 8; },
      [](manifest& x) { x.algo = checksum_algo::sha3_256; },
      [](manifest& x) { x.files[0].size = 7; },
      [](manifest& x) { x.files[0].checksums[1] = sum_a; },
      [](manifest& x) { x.files[0].path = "docs/other.txt"; },
      [](manifest& x) { x.directories.clear(); },
      [](manifest& x) { x.links[0].target = "empty.bin"; },
  };
  for (const auto& change : content_changes) {
    manifest other = m;
    change(other);
    EXPECT_NE(derive_id(other), id);
  }
}

TEST(ParseManifests, ReadsOneOrManyAndRefusesTheWholeListForOneBadEntry) {
  const json one = sample_json();
  // A single object yields a list of one.
  EXPECT_EQ(parse_manifests(one.dump()).size(), 1u);
  // An indented array of two is read too, so the layout of the text does not matter.
  EXPECT_EQ(parse_manifests(json::array({one, one}).dump(2)).size(), 2u);

  json bad = one;
  bad["files"][0]["path"] = "../escape";
  try {
    parse_manifests(json::array({one, bad}).dump());
    ADD_FAILURE() << "list with an unsafe path accepted";
  } catch (const tavo_error& e) {
    EXPECT_EQ(e.code(), tavo_errc::invalid_format);
    // One bad entry refuses the whole list, and the detail names the offending path.
    EXPECT_NE(e.detail().find("../escape"), std::string::npos);
  }
}

TEST(ParseManifests, SingleFormRefusesArraysAndBrokenJson) {
  const json one = sample_json();
  // The single form returns the manifest itself, with the sample's id.
  EXPECT_EQ(parse_single_manifest(one.dump()).id, sample().id);
  auto code = [](const std::string& text) -> std::optional<tavo_errc> {
    try {
      parse_single_manifest(text);
    } catch (const tavo_error& e) {
      return e.code();
    }
    return std::nullopt;
  };
  // An array is refused with its own code even when it holds one valid manifest.
  EXPECT_EQ(code(json::array({one}).dump()), tavo_errc::unexpected_array);
  EXPECT_EQ(code("{\"id\": "), tavo_errc::invalid_json);
  // Truncated text and an empty string are both invalid_json, not a format error.
  EXPECT_EQ(code(""), tavo_errc::invalid_json);
}

}  // namespace
}  // namespace engine::tavo
