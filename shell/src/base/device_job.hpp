#pragma once

#include <sys/types.h>

#include <string>

namespace quorvane {

enum class device_action { restart, power_off };

// The one-line job for "sh -c" that waits for process `shell_pid` to end, then restarts or powers
// off the device, falling back from systemctl to shutdown to sudo shutdown.
std::string device_job_line(device_action action, pid_t shell_pid);

}  // namespace quorvane
