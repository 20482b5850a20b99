/*
 * Checks how the params helpers validate presence, type, paths and a single supported choice, and
 * which error code and detail each failure carries.
 */
#include "rpc/params.hpp"

#include <gtest/gtest.h>

namespace engine::rpc {
namespace {

// Runs f and returns the code and detail of the rpc_error it throws. If nothing is thrown, it
// records a test failure and returns a placeholder.
template <class F>
std::pair<error_code, std::string> failure(F f) {
  try {
    f();
  } catch (const rpc_error& e) {
    return {e.code, e.detail};
  }
  ADD_FAILURE() << "no error";
  return {error_code::internal_error, ""};
}

TEST(Params, RequireChecksPresenceAndType) {
  auto params = nlohmann::json::parse(R"({"s":"x","n":5,"neg":-1,"f":1.5,"b":true,"nul":null})");
  EXPECT_EQ(require<std::string>(params, "s"), "x");
  EXPECT_EQ(require<int>(params, "n"), 5);
  EXPECT_EQ(require<unsigned>(params, "n"), 5u);
  EXPECT_EQ(require<double>(params, "f"), 1.5);
  EXPECT_EQ(require<bool>(params, "b"), true);
  // An absent key gives MISSING_PARAMETER with the key as detail, and a null value counts as
  // missing.
  EXPECT_EQ(failure([&] { require<std::string>(params, "missing"); }),
            std::make_pair(error_code::missing_parameter, std::string("missing")));
  EXPECT_EQ(failure([&] { require<std::string>(params, "nul"); }).first,
            error_code::missing_parameter);
  // A wrong type gives INVALID_INPUT_TYPE: 1.5 is not an int, -1 is not unsigned, and a number is
  // not a bool.
  EXPECT_EQ(failure([&] { require<std::string>(params, "n"); }),
            std::make_pair(error_code::invalid_input_type, std::string("n must be a string")));
  EXPECT_EQ(failure([&] { require<int>(params, "f"); }).first, error_code::invalid_input_type);
  EXPECT_EQ(failure([&] { require<unsigned>(params, "neg"); }).first,
            error_code::invalid_input_type);
  EXPECT_EQ(failure([&] { require<bool>(params, "n"); }).first, error_code::invalid_input_type);
}

TEST(Params, OptionalFallsBackOnlyWhenAbsent) {
  auto params = nlohmann::json::parse(R"({"b":false,"nul":null,"s":1})");
  // The fallback applies only when the key is absent or null. A present false is kept, and a wrong
  // type still fails.
  EXPECT_EQ(optional<bool>(params, "b", true), false);
  EXPECT_EQ(optional<bool>(params, "none", true), true);
  EXPECT_EQ(optional<bool>(params, "nul", true), true);
  EXPECT_EQ(failure([&] { optional<std::string>(params, "s", "d"); }).first,
            error_code::invalid_input_type);
}

TEST(Params, PathsAreNonEmptyAndFreeOfNul) {
  using namespace std::string_literals;
  // Built from std::string literals so the embedded NUL stays in the value.
  nlohmann::json params{{"ok", "/a"}, {"empty", ""}, {"nul", "/a\0b"s}};
  EXPECT_EQ(require_path(params, "ok"), "/a");
  // An empty path counts as missing, while an embedded NUL gives FS_INVALID.
  EXPECT_EQ(failure([&] { require_path(params, "empty"); }).first, error_code::missing_parameter);
  EXPECT_EQ(failure([&] { require_path(params, "nul"); }).first, error_code::fs_invalid);
}

TEST(Params, OnlyTheSupportedChoicePasses) {
  auto params = nlohmann::json::parse(R"({"ok":"gzip","other":"zstd","n":1,"nul":null})");
  auto check = [&](std::string_view name, std::string fallback = "gzip") {
    require_supported(params, name, fallback, "gzip", error_code::unsupported_compression);
  };
  EXPECT_NO_THROW(check("ok"));
  // An absent or null parameter falls back to the configured value, which is itself checked, so a
  // brotli fallback fails with "brotli" as the detail.
  EXPECT_NO_THROW(check("none"));
  EXPECT_NO_THROW(check("nul"));
  EXPECT_EQ(failure([&] { check("other"); }),
            std::make_pair(error_code::unsupported_compression, std::string("zstd")));
  EXPECT_EQ(failure([&] { check("none", "brotli"); }),
            std::make_pair(error_code::unsupported_compression, std::string("brotli")));
  // A non-string value gives INVALID_INPUT_TYPE rather than an unsupported choice.
  EXPECT_EQ(failure([&] { check("n"); }).first, error_code::invalid_input_type);
}

}  // namespace
}  // namespace engine::rpc
