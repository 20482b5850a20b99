#include "app/host_commands.hpp"

#include <spawn.h>
#include <unistd.h>

#include "base/device_job.hpp"

extern char** environ;

namespace quorvane {
namespace {

// Started through "sh -c" with an argument list; the line holds nothing but our own process id.
// Not waited for: it has to outlive the shell.
void start_device_job(device_action action) {
  std::string line = device_job_line(action, getpid());
  std::string sh = "sh", dash_c = "-c";
  char* argv[] = {sh.data(), dash_c.data(), line.data(), nullptr};
  pid_t pid = 0;
  posix_spawnp(&pid, "sh", nullptr, nullptr, argv, environ);
}

}  // namespace

bool host_commands::run(const std::string& name, app_window& sender) {
  if (name == "app_quit") {
    request_exit_();
  } else if (name == "app_restart") {
    start_device_job(device_action::restart);
    request_exit_();
  } else if (name == "app_shutdown") {
    start_device_job(device_action::power_off);
    request_exit_();
  } else if (name == "app_fullscreen") {
    if (!sender.is_open()) return true;
    if (sender.is_fullscreen())
      gtk_window_unfullscreen(sender.window());
    else
      gtk_window_fullscreen(sender.window());
  } else {
    return false;
  }
  return true;
}

}  // namespace quorvane
