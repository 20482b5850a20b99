#pragma once

#include <functional>

namespace engine {
struct engine_context;
namespace rpc {
class dispatcher;
}
}  // namespace engine

namespace engine::system {

// system.ram, system.storage, relay.stats, and quit / restart / shutdown for a UI that runs
// without the native shell. `stop_engine` ends the engine (after the answer has gone out).
void register_system_handlers(rpc::dispatcher& routes, engine_context& ctx,
                              std::function<void()> stop_engine);

}  // namespace engine::system
