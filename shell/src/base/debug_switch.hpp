#pragma once

#include <span>
#include <string>

namespace quorvane {

// True when any argument, the program name included, is exactly "/debug" or "--debug".
bool has_debug_switch(std::span<const std::string> arguments);

}  // namespace quorvane
