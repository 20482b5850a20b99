/*
 * Checks the scripts that publish the backend port and launch secret. It also checks that a launch
 * secret is 64 lowercase hex characters and differs between calls.
 */
#include "base/page_scripts.hpp"

#include <gtest/gtest.h>

#include "base/launch_secret.hpp"

namespace quorvane {
namespace {

TEST(PageScripts, PortScriptText) {
  EXPECT_EQ(port_script(41234), "window.__BACKEND_PORT__ = 41234;");
  EXPECT_EQ(port_script(1), "window.__BACKEND_PORT__ = 1;");
  EXPECT_EQ(port_script(65535), "window.__BACKEND_PORT__ = 65535;");
}

TEST(PageScripts, SecretIsFreshHexAndQuotedAsAString) {
  const auto a = make_launch_secret();
  const auto b = make_launch_secret();
  EXPECT_EQ(a.size(), 64u);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(a, b);
  EXPECT_EQ(secret_script(a), "window.__BACKEND_SECRET__ = \"" + a + "\";");
  // The secret is escaped as a string literal, so a quote becomes \" and cannot close the literal
  // early.
  EXPECT_EQ(secret_script("\"</script>"), "window.__BACKEND_SECRET__ = \"\\\"</script>\";");
}

}  // namespace
}  // namespace quorvane
