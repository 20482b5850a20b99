/*
 * Tests the tavonet file reader and writer. Reading accepts a single network object or an array of
 * them, either plain or gzip-compressed. From a list it keeps only the valid entries and reports
 * an rpc error code for input that yields no network. Writing and reading back gives the same
 * networks, except that `enabled` is always read as false.
 */
#include "tavonet/tavonet_file.hpp"

#include <gtest/gtest.h>

#include "fs/gzip.hpp"
#include "rpc/rpc_error.hpp"

namespace engine::tavonet {
namespace {

// Returns the code of the `rpc_error` that parsing throws. If parsing succeeds, it records a
// non-fatal test failure and returns `internal_error`, which matches no expected code in the
// table, so the comparison fails as well.
rpc::error_code failure_of(const std::string& content) {
  try {
    parse_tavonet(content);
  } catch (const rpc::rpc_error& e) {
    return e.code;
  }
  ADD_FAILURE() << "parsed: " << content;
  return rpc::error_code::internal_error;
}

TEST(TavonetFile, ReadsOneOrManyPlainOrGzip) {
  const std::string one = R"({"networkID":"a","name":"A","bootstrapPeers":["h:1"],"enabled":true})";
  const std::string many = R"([{"networkID":"a","name":"A"},{"networkID":"b","name":"B"}])";
  for (const auto& content : {one, fs::gzip_compress(one)}) {
    auto list = parse_tavonet(content);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, "a");
    EXPECT_EQ(list[0].bootstrap_peers, std::vector<std::string>{"h:1"});
    // The file says `enabled: true`, but the parsed network is disabled.
    EXPECT_FALSE(list[0].enabled) << "joining is the user's choice, not the file's";
    // The file has no creation time, yet the parsed network gets one.
    EXPECT_FALSE(list[0].created.empty());
  }
  for (const auto& content : {many, fs::gzip_compress(many)})
    EXPECT_EQ(parse_tavonet(content).size(), 2u);
}

TEST(TavonetFile, KeepsTheValidEntriesOfAList) {
  // Of the seven entries, only the first "a" and "d" are expected to survive. The test drops an
  // entry without an id, one without a name, the bare number 7, the repeated id "a", and "c",
  // whose `enabled` is a string.
  auto list = parse_tavonet(
      R"([{"networkID":"a","name":"A"},{"name":"no id"},{"networkID":"b"},7,
          {"networkID":"a","name":"again"},{"networkID":"c","name":"C","enabled":"x"},
          {"networkID":"d","name":"D"}])");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "A");
  EXPECT_EQ(list[1].id, "d");
}

TEST(TavonetFile, RefusesWhatHoldsNoNetwork) {
  using rpc::error_code;
  // A single object that is not a valid network gives `network_invalid`. A list, or any other JSON
  // value, holding no valid network gives `no_valid_networks`. A gzip stream cut after 15 bytes
  // counts as invalid JSON.
  const std::pair<std::string, error_code> cases[] = {
      {"", error_code::invalid_json},
      {"{", error_code::invalid_json},
      {fs::gzip_compress(R"({"networkID":"a","name":"A"})").substr(0, 15),
       error_code::invalid_json},
      {R"({"networkID":"a"})", error_code::network_invalid},
      {R"({"name":"A"})", error_code::network_invalid},
      {R"({"networkID":"","name":"A"})", error_code::network_invalid},
      {R"({"networkID":5,"name":"A"})", error_code::network_invalid},
      {R"([])", error_code::no_valid_networks},
      {R"([{"name":"A"}])", error_code::no_valid_networks},
      {R"("text")", error_code::no_valid_networks},
  };
  // Each case's content is printed on failure so the failing input is visible.
  for (const auto& [content, code] : cases)
    EXPECT_EQ(rpc::to_string(failure_of(content)), rpc::to_string(code)) << content;
}

TEST(TavonetFile, WritesWhatItReads) {
  network n{"id-1", "Name", "line 1\nline 2", {"a:1", "b:2"}, true, "2025-01-01T00:00:00Z"};
  for (bool minify : {true, false}) {
    auto text = serialize_networks({n, n}, minify);
    // Serialized lists never carry the `enabled` field, whether minified or not.
    EXPECT_EQ(text.find("enabled"), std::string::npos);
    auto back = parse_tavonet(serialize_network(n, minify));
    ASSERT_EQ(back.size(), 1u);
    // Compared through JSON against a copy of `n` with `enabled` false, since reading never
    // restores it.
    EXPECT_EQ(to_json(back[0]),
              to_json(network{n.id, n.name, n.description, n.bootstrap_peers, false, n.created}));
  }
}

}  // namespace
}  // namespace engine::tavonet
