/*
 * Tests the text form of the window state table: the round trip, exact member order and
 * indentation, rejection of malformed or mistyped files, and which entries count as neutral.
 */
#include "base/window_state.hpp"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(WindowState, RoundTripKeepsEveryMemberInOrder) {
  const window_state_table table = {
      {"main", {1440, 810, 240, 135, -5, 7, false, true, true, false}},
      {"debug", {900, 600, -1920, 0, 4294967, -2147483647 - 1, true, false, false, true}},
  };
  const std::string text = serialize_window_state_table(table);
  EXPECT_EQ(parse_window_state_table(text), table);
  EXPECT_NE(
      text.find("  \"main\": {\n    \"width\": 1440,\n    \"height\": 810,\n    \"x\": 240,\n"
                "    \"y\": 135,\n    \"prev_x\": -5,\n    \"prev_y\": 7,\n    \"maximized\": "
                "false,\n    \"visible\": true,\n    \"decorated\": true,\n    \"fullscreen\": "
                "false\n  }"),
      std::string::npos)
      << text;
}

TEST(WindowState, MalformedFilesThrow) {
  // The rejected inputs are empty text, truncated JSON, an array, missing members, a negative
  // width and a string where a bool belongs.
  for (const std::string text :
       {"", "{", "[]", R"({"main": {"width": 1}})", R"({"main": {"width": -1, "height": 1, "x": 0,
        "y": 0, "prev_x": 0, "prev_y": 0, "maximized": false, "visible": true, "decorated": true,
        "fullscreen": false}})",
        R"({"main": {"width": 1, "height": 1, "x": 0, "y": 0, "prev_x": 0, "prev_y": 0,
        "maximized": "no", "visible": true, "decorated": true, "fullscreen": false}})"})
    EXPECT_ANY_THROW(parse_window_state_table(text)) << text;
}

TEST(WindowState, NeutralEntryCountsAsNone) {
  EXPECT_TRUE(window_state{}.is_neutral());
  // Neutral means all six numbers are zero, with not maximized, visible, decorated and not
  // fullscreen. Each not_neutral row changes exactly one of these.
  EXPECT_TRUE((window_state{0, 0, 0, 0, 0, 0, false, true, true, false}.is_neutral()));
  const std::vector<window_state> not_neutral = {
      {1, 0, 0, 0, 0, 0, false, true, true, false},  {0, 0, 0, 0, 0, 1, false, true, true, false},
      {0, 0, 0, 0, 0, 0, true, true, true, false},   {0, 0, 0, 0, 0, 0, false, false, true, false},
      {0, 0, 0, 0, 0, 0, false, true, false, false}, {0, 0, 0, 0, 0, 0, false, true, true, true},
  };
  for (const auto& state : not_neutral) EXPECT_FALSE(state.is_neutral());
}

}  // namespace
}  // namespace quorvane
