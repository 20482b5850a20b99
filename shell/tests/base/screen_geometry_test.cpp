#include "base/screen_geometry.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace quorvane {
namespace {

TEST(ScreenGeometry, FirstStartIsThreeQuartersCentredInLogicalPixels) {
  EXPECT_EQ(first_start_geometry(1920, 1080, 1), (screen_rect{240, 135, 1440, 810}));
  EXPECT_EQ(first_start_geometry(3840, 2160, 2), (screen_rect{240, 135, 1440, 810}));
  EXPECT_EQ(first_start_geometry(1280, 1024, 1), (screen_rect{160, 128, 960, 768}));
}

TEST(ScreenGeometry, SavedPositionNeedsACornerOnAMonitor) {
  const std::vector<screen_rect> monitors = {{0, 0, 1920, 1080}, {1920, 0, 2560, 1440}};
  const std::vector<std::pair<screen_rect, bool>> cases = {
      {{100, 100, 800, 600}, true},
      {{3000, 500, 800, 600}, true},   // second monitor
      {{-700, -500, 800, 600}, true},  // only the bottom-right corner is on screen
      {{5000, 100, 800, 600}, false},  // a monitor that is gone
      {{-2000, -2000, 800, 600}, false},
      {{100, 1500, 800, 600}, false},     // below the first monitor, left of nothing
      {{1920 + 2560, 0, 10, 10}, false},  // right edge is outside
  };
  for (const auto& [window, on] : cases)
    EXPECT_EQ(any_corner_on_monitors(window, monitors), on) << window.x << "," << window.y;
  EXPECT_FALSE(any_corner_on_monitors({0, 0, 10, 10}, {}));
}

}  // namespace
}  // namespace quorvane
