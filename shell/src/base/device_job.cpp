/*
 * Builds the shell line that blocks in tail until the shell process exits, then tries systemctl,
 * then shutdown, then sudo shutdown, each only if the previous one failed.
 */
#include "base/device_job.hpp"

namespace quorvane {

std::string device_job_line(device_action action, pid_t shell_pid) {
  const bool restart = action == device_action::restart;
  const std::string systemctl = restart ? "reboot" : "poweroff";
  const std::string flag = restart ? "-r" : "-h";
  return "tail --pid=" + std::to_string(shell_pid) + " -f /dev/null 2>/dev/null; systemctl " +
         systemctl + " 2>/dev/null || shutdown " + flag + " now 2>/dev/null || sudo shutdown " +
         flag + " now";
}

}  // namespace quorvane
