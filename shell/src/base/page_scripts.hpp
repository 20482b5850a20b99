#pragma once

#include <cstdint>
#include <string>

namespace quorvane {

// Hands the engine's port to the main page before any of its own scripts run.
std::string port_script(std::uint16_t port);

// Hands the per-launch engine secret to the main page, kept apart from the port script.
std::string secret_script(const std::string& secret);

}  // namespace quorvane
