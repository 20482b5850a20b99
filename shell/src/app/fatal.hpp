#pragma once

#include <string>

namespace quorvane {

// Ends the process during start-up with a one-line message on standard error.
[[noreturn]] void fatal(const std::string& message, const std::string& detail = {}, int status = 1);

}  // namespace quorvane
