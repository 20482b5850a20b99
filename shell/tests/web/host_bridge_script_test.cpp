/*
 * Checks that host_event_script always encodes the payload as a single JSON string argument to
 * window.__quorvaneHostEvent. Quotes, backslashes, script tags, escape sequences and invalid UTF-8
 * must not end the string or the call.
 */
#include "web/host_bridge_script.hpp"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(HostEventScript, PayloadIsAlwaysOneJsonString) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", R"("")"},
      {"plain", R"("plain")"},
      {"quote \" and backslash \\", R"("quote \" and backslash \\")"},
      {"</script><b>x</b>", R"("</script><b>x</b>")"},
      {"\x1b[1;31mERROR\x1b[0m", R"("\u001b[1;31mERROR\u001b[0m")"},
      {"tab\tcr\r", R"("tab\tcr\r")"},
      {"bad \xff byte", "\"bad \xef\xbf\xbd byte\""},
      {"\");alert(1);(\"", R"("\");alert(1);(\"")"},
  };
  // Streaming the payload names the failing case.
  for (const auto& [payload, encoded] : cases)
    EXPECT_EQ(host_event_script("backend-stdout", payload),
              "window.__quorvaneHostEvent(\"backend-stdout\", " + encoded + ");")
        << payload;
}

}  // namespace
}  // namespace quorvane
