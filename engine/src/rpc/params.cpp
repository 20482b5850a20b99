/*
 * Checks parameters on top of require and optional, throwing rpc_error codes that the dispatcher
 * or offload turns into answers.
 */
#include "rpc/params.hpp"

namespace engine::rpc {

std::string require_path(const nlohmann::json& params, std::string_view name) {
  auto path = require<std::string>(params, name);
  // An empty string is refused like an absent parameter, with the name as detail.
  if (path.empty()) throw rpc_error(error_code::missing_parameter, std::string(name));
  if (path.find('\0') != std::string::npos)
    throw rpc_error(error_code::fs_invalid, std::string(name) + " contains a NUL character");
  return path;
}

void require_supported(const nlohmann::json& params, std::string_view name,
                       const std::string& fallback, std::string_view supported,
                       error_code unsupported) {
  auto value = optional<std::string>(params, name, fallback);
  // With fallback "utf8" and supported "utf8", an absent value passes, while "latin1" is refused
  // with "latin1" as the detail.
  if (value != supported) throw rpc_error(unsupported, value);
}

}  // namespace engine::rpc
