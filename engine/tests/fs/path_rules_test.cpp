/*
 * Checks client_path normalisation and refusals, and which names check_bare_name accepts.
 */
#include "fs/path_rules.hpp"

#include <gtest/gtest.h>

#include "rpc/rpc_error.hpp"

namespace engine::fs {
namespace {

using namespace std::string_literals;

TEST(ClientPath, NormalisesAcceptedPaths) {
  const std::filesystem::path home = "/home/u";
  // Trailing slashes, "." segments and doubled slashes are removed and ".." is resolved. "~" and
  // "~/..." expand to home, and "/" stays as it is.
  const std::pair<std::string, std::string> cases[] = {
      {"/", "/"},
      {"/tmp/x", "/tmp/x"},
      {"/tmp/x/", "/tmp/x"},
      {"/tmp//x/./y", "/tmp/x/y"},
      {"/tmp/x/../y", "/tmp/y"},
      {"~", "/home/u"},
      {"~/docs/", "/home/u/docs"},
  };
  for (const auto& [input, expected] : cases)
    EXPECT_EQ(client_path(input, home), expected) << input;
}

TEST(ClientPath, RefusesWhatCouldBeMisread) {
  // Relative paths, paths starting with a dash, ~user, an empty string and an embedded NUL are all
  // refused with FS_INVALID.
  for (auto input : {"relative"s, "-rf"s, "--help"s, "~user/x"s, ""s, "/tmp/a\0b"s}) {
    try {
      client_path(input, "/home/u");
      ADD_FAILURE() << "accepted " << input;
    } catch (const rpc::rpc_error& e) {
      EXPECT_EQ(e.code, rpc::error_code::fs_invalid) << input;
    }
  }
}

TEST(BareName, AcceptsNamesOnly) {
  // Dots are allowed inside or at the start of a name, as long as the whole name is not "." or
  // "..".
  for (auto name : {"a.txt", "..hidden", "x..y", "name with spaces", "ü"})
    EXPECT_NO_THROW(check_bare_name(name)) << name;
  for (auto name : {""s, "."s, ".."s, "a/b"s, "/abs"s, "../up"s, "nul\0x"s}) {
    try {
      check_bare_name(name);
      ADD_FAILURE() << "accepted " << name;
    } catch (const rpc::rpc_error& e) {
      EXPECT_EQ(e.code, rpc::error_code::fs_invalid);
    }
  }
  try {
    // A 256-byte name gives FS_NAME_TOO_LONG, a different code from the other refusals.
    check_bare_name(std::string(256, 'a'));
    ADD_FAILURE() << "accepted a 256-byte name";
  } catch (const rpc::rpc_error& e) {
    EXPECT_EQ(e.code, rpc::error_code::fs_name_too_long);
  }
}

}  // namespace
}  // namespace engine::fs
