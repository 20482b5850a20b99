#pragma once

#include <string>

namespace quorvane {

// 32 random bytes from the kernel as 64 lower-case hex digits; throws std::system_error when the
// kernel cannot supply them.
std::string make_launch_secret();

}  // namespace quorvane
