/*
 * Holds the table from method name to handler and runs a handler, turning what it throws into an
 * error answer through the call's responder.
 */
#include "rpc/dispatcher.hpp"

#include <stdexcept>

#include "rpc/rpc_error.hpp"

namespace engine::rpc {

void dispatcher::add(std::string method, handler h) {
  // emplace keeps the first handler on a duplicate name; the throw turns that into a start-up
  // failure.
  if (!handlers_.emplace(method, std::move(h)).second)
    throw std::logic_error("handler registered twice: " + method);
}

void dispatcher::dispatch(const std::string& method, const call& c) const {
  auto found = handlers_.find(method);
  if (found == handlers_.end()) return c.respond.error(error_code::unknown_method, method);
  try {
    found->second(c);
  } catch (const rpc_error& e) {
    c.respond.error(e.code, e.detail);
  } catch (const nlohmann::json::exception& e) {
    c.respond.error(error_code::invalid_input_type, e.what());
  } catch (const std::exception& e) {
    c.respond.error(error_code::internal_error, e.what());
  }
}

}  // namespace engine::rpc
