#pragma once

namespace engine {

struct engine_context;
namespace rpc {
class dispatcher;
}

// Adds the `tavos.*` operations.
void register_tavo_handlers(rpc::dispatcher& routes, engine_context& ctx);

}  // namespace engine
