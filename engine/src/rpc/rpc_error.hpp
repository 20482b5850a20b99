#pragma once

#include <stdexcept>
#include <string>

#include "rpc/error_code.hpp"

namespace engine::rpc {

// Thrown by a synchronous handler (or by code it calls); the dispatcher answers the request with
// `code` and `detail` as `error` and `errorDetail`.
struct rpc_error : std::runtime_error {
  rpc_error(error_code code, std::string detail = {})
      : std::runtime_error(std::string(to_string(code)) + (detail.empty() ? "" : ": " + detail)),
        code(code),
        detail(std::move(detail)) {}

  error_code code;
  std::string detail;
};

}  // namespace engine::rpc
