#pragma once

#include <cstdint>

namespace quorvane {

// The two values fixed at entry and handed to the setup step.
struct launch_context {
  std::uint16_t port = 0;
  bool debug = false;
};

}  // namespace quorvane
