/*
 * Tests unsafe_path_reason, which gives a reason for a path that may not appear in a manifest and
 * nothing for a plain relative one.
 */
#include "tavo/path_rules.hpp"

#include <gtest/gtest.h>

#include <string>

namespace engine::tavo {
namespace {

TEST(PathRules, RefusesEveryUnsafeForm) {
  // Refused forms: empty, absolute, any "." or ".." segment, empty or trailing segments,
  // backslashes, and an embedded NUL built with an explicit length.
  const std::string unsafe[] = {
      "",     "/etc/passwd", "../x", "a/../b", "a/..",  "..",       "./a",
      "a//b", "a/",          "a\\b", "/",      "a/./b", "\\server", std::string("a\0b", 3),
  };
  for (const auto& path : unsafe) EXPECT_TRUE(unsafe_path_reason(path)) << path;
}

TEST(PathRules, AcceptsPlainRelativePaths) {
  // Dots are refused only as whole segments, so "..a", "a.." and hidden names pass, as do spaces
  // and non-ASCII bytes.
  for (const char* path : {"a", "a/b/c.txt", "..a", "a..", ".hidden", "dir/.x", "spa ce/ü"}) {
    EXPECT_FALSE(unsafe_path_reason(path)) << path;
  }
}

}  // namespace
}  // namespace engine::tavo
