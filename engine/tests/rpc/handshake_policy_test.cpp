#include "rpc/handshake_policy.hpp"

#include <gtest/gtest.h>

namespace engine::rpc {
namespace {

TEST(HandshakePolicy, AllowsOnlyTheAppAndLoopbackHttpOrigins) {
  for (auto origin : {"quorvane://localhost", "http://localhost", "http://localhost:1",
                      "http://127.0.0.1:65535", "http://[::1]:8080", "http://[::1]"})
    EXPECT_TRUE(is_allowed_origin(origin)) << origin;
  // Refuses an empty or "null" origin, https, an empty or oversized port, a path, look-alike
  // hosts, other loopback addresses, a port or capitals on the app scheme, fragment tricks and ws.
  for (auto origin :
       {"", "null", "https://localhost", "http://localhost:", "http://localhost:123456",
        "http://localhost:80/", "http://localhost.evil", "http://127.0.0.1.evil:80",
        "http://127.0.0.2:80", "quorvane://localhost:1", "QUORVANE://LOCALHOST",
        "http://evil.com#http://localhost", "ws://localhost:80", "http://[::1]x"})
    EXPECT_FALSE(is_allowed_origin(origin)) << origin;
}

TEST(HandshakePolicy, WithoutASecretChecksTheOriginOnly) {
  handshake_policy policy;
  // Without a secret, a missing origin is accepted and any offered protocol is ignored and not
  // echoed; only a bad origin fails.
  EXPECT_TRUE(policy.check(std::nullopt, std::nullopt).accepted);
  EXPECT_TRUE(policy.check(std::nullopt, "anything").accepted);
  EXPECT_TRUE(policy.check(std::nullopt, "anything").protocol.empty());
  EXPECT_FALSE(policy.check("https://example.com", std::nullopt).accepted);
}

TEST(HandshakePolicy, WithASecretWantsItOffered) {
  handshake_policy policy("abc123");
  // The secret must match exactly and case-sensitively, as one item of a comma-separated list
  // whose items are trimmed of spaces.
  const std::pair<std::optional<std::string_view>, bool> cases[] = {
      {std::nullopt, false}, {"", false},      {"abc12", false},    {"abc1234", false},
      {"ABC123", false},     {"abc123", true}, {"x, abc123", true}, {" abc123 ,y", true},
  };
  for (auto [offered, accepted] : cases) {
    auto verdict = policy.check("quorvane://localhost", offered);
    EXPECT_EQ(verdict.accepted, accepted) << offered.value_or("(none)");
    EXPECT_EQ(verdict.protocol, accepted ? "abc123" : "");
    // The reason text must never contain the secret.
    EXPECT_EQ(verdict.reason.find("abc123"), std::string::npos);
  }
  EXPECT_FALSE(policy.check("http://evil.example", "abc123").accepted);
}

}  // namespace
}  // namespace engine::rpc
