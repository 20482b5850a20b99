/*
 * Pins the exact shell lines for restart and power-off. Each line waits for the given pid to exit,
 * then tries systemctl, shutdown and sudo shutdown in turn.
 */
#include "base/device_job.hpp"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(DeviceJob, CommandLines) {
  EXPECT_EQ(device_job_line(device_action::restart, 4242),
            "tail --pid=4242 -f /dev/null 2>/dev/null; systemctl reboot 2>/dev/null || shutdown -r "
            "now 2>/dev/null || sudo shutdown -r now");
  EXPECT_EQ(device_job_line(device_action::power_off, 7),
            "tail --pid=7 -f /dev/null 2>/dev/null; systemctl poweroff 2>/dev/null || shutdown -h "
            "now 2>/dev/null || sudo shutdown -h now");
}

}  // namespace
}  // namespace quorvane
