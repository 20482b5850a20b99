/*
 * Checks that only the exact arguments --debug or /debug switch debugging on, in any position
 * including the first. Case variants, prefixes, suffixes, undecodable bytes and an empty list are
 * rejected.
 */
#include "base/debug_switch.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvane {
namespace {

struct switch_case {
  std::vector<std::string> arguments;
  bool debug;
};

TEST(DebugSwitch, OnlyExactArgumentsCount) {
  // Position zero is scanned too, so a program invoked as --debug turns debugging on.
  const std::vector<switch_case> cases = {
      {{"quorvane"}, false},
      {{"quorvane", "--debug"}, true},
      {{"quorvane", "/debug"}, true},
      {{"quorvane", "a", "b", "--debug"}, true},
      {{"quorvane", "--debug", "--debug"}, true},
      {{"--debug"}, true},  // the program name counts too
      {{"/debug"}, true},
      {{"quorvane", "--DEBUG"}, false},
      {{"quorvane", "/Debug"}, false},
      {{"quorvane", "-debug"}, false},
      {{"quorvane", "--debug=1"}, false},
      {{"quorvane", "--debug "}, false},
      {{"quorvane", "debug"}, false},
      {{"/usr/bin/quorvane", "\xff\xfe"}, false},
      {{}, false},
  };
  // Brackets make empty arguments and trailing spaces visible in the failure output.
  for (const auto& c : cases) {
    std::string joined;
    for (const auto& a : c.arguments) joined += "[" + a + "]";
    EXPECT_EQ(has_debug_switch(c.arguments), c.debug) << joined;
  }
}

}  // namespace
}  // namespace quorvane
