/*
 * Checks whether any argument, including argv[0], exactly matches one of the two debug spellings.
 */
#include "base/debug_switch.hpp"

#include <algorithm>

namespace quorvane {

bool has_debug_switch(std::span<const std::string> arguments) {
  return std::ranges::any_of(arguments,
                             [](const std::string& a) { return a == "/debug" || a == "--debug"; });
}

}  // namespace quorvane
