/*
 * Builds script text that sets page globals: the port as a number and the secret as a JSON-escaped
 * string literal.
 */
#include "base/page_scripts.hpp"

#include <nlohmann/json.hpp>

namespace quorvane {

std::string port_script(std::uint16_t port) {
  return "window.__BACKEND_PORT__ = " + std::to_string(port) + ";";
}

std::string secret_script(const std::string& secret) {
  return "window.__BACKEND_SECRET__ = " + nlohmann::json(secret).dump() + ";";
}

}  // namespace quorvane
