#pragma once

#include <functional>
#include <string>

#include "app/app_window.hpp"

namespace quorvane {

// The application's own commands sent by its pages: quit, restart or power off the device after
// the shell has ended, and toggle the sender's fullscreen.
class host_commands {
 public:
  explicit host_commands(std::function<void()> request_exit)
      : request_exit_(std::move(request_exit)) {}

  // False when `name` is not a command.
  bool run(const std::string& name, app_window& sender);

 private:
  std::function<void()> request_exit_;
};

}  // namespace quorvane
