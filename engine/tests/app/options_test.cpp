/*
 * Checks parse_options. Both --datadir and --port are required, in either order and in either the
 * separate or the = form, and the port must be a whole number from 0 to 65535.
 */
#include "app/options.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace engine::app {
namespace {

// Lets callers omit the error string; parse_options always receives a reference, here a local that
// is thrown away.
std::optional<options> parse(std::vector<const char*> args, std::string* error = nullptr) {
  std::string ignored;
  return parse_options(args, error ? *error : ignored);
}

TEST(Options, AcceptsTheShellsFourArgumentsAndHandForms) {
  const std::vector<std::vector<const char*>> accepted = {
      {"--datadir", "/data/q", "--port", "8080"},
      {"--port", "8080", "--datadir", "/data/q"},
      {"--datadir=/data/q", "--port=8080"},
  };
  for (const auto& args : accepted) {
    auto opts = parse(args);
    ASSERT_TRUE(opts);
    EXPECT_EQ(opts->datadir, "/data/q");
    EXPECT_EQ(opts->port, 8080);
  }
  // Both ends of the port range are accepted.
  EXPECT_EQ(parse({"--datadir", "d", "--port", "0"})->port, 0);
  EXPECT_EQ(parse({"--datadir", "d", "--port", "65535"})->port, 65535);
}

TEST(Options, RefusesWhatItCannotUse) {
  const std::vector<std::vector<const char*>> refused = {
      {},
      {"--datadir", "/d"},
      {"--port", "1"},
      {"--datadir", "", "--port", "1"},
      {"--datadir", "/d", "--port", "65536"},
      {"--datadir", "/d", "--port", "-1"},
      {"--datadir", "/d", "--port", "80x"},
      {"--datadir", "/d", "--port", ""},
      {"--datadir", "/d", "--port"},
      {"--datadir", "/d", "--port", "1", "--debug", "x"},
  };
  // Every refusal must also fill error. The cases cover missing options, an empty datadir,
  // out-of-range or non-numeric ports, a missing value and an unknown flag.
  for (const auto& args : refused) {
    std::string error;
    EXPECT_FALSE(parse(args, &error)) << args.size();
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace engine::app
