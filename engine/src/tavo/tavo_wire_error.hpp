#pragma once

#include <exception>
#include <string>
#include <utility>

#include "rpc/error_code.hpp"
#include "rpc/responder.hpp"
#include "rpc/rpc_error.hpp"
#include "tavo/tavo_error.hpp"

namespace engine::tavo {

// The one place where the module's errors become the wire's codes.
rpc::error_code wire_code(tavo_errc code);
std::string wire_text(tavo_errc code);

// Runs `f`, turning a `tavo_error` into the `rpc_error` the dispatcher answers with.
template <class F>
auto on_wire(F&& f) {
  try {
    return std::forward<F>(f)();
  } catch (const tavo_error& e) {
    throw rpc::rpc_error(wire_code(e.code()), e.detail());
  }
}

// Answers with the error held in `error`.
void answer_error(const rpc::responder& respond, std::exception_ptr error);

}  // namespace engine::tavo
