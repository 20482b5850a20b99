#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "rpc/call.hpp"

namespace engine::rpc {

// A handler answers through `c.respond`, now or later from any thread. A handler that finishes
// synchronously may instead throw `rpc_error` (answered with its code) or return after answering.
// Any other exception becomes INTERNAL_ERROR.
using handler = std::function<void(const call& c)>;

// Routes method names to handlers. Handlers are added at start, before the server runs; after
// that the table is only read (from the io thread), so it needs no lock.
class dispatcher {
 public:
  void add(std::string method, handler h);

  // Runs the handler of `method`, answering UNKNOWN_METHOD (detail: the name) when there is none.
  void dispatch(const std::string& method, const call& c) const;

  bool contains(const std::string& method) const { return handlers_.contains(method); }

 private:
  std::map<std::string, handler, std::less<>> handlers_;
};

}  // namespace engine::rpc
