#pragma once

namespace engine {
struct engine_context;
namespace rpc {
class dispatcher;
}
}  // namespace engine

namespace engine::settings {

// settings.list, settings.getDefaults, settings.get, settings.set, settings.reset
void register_settings_handlers(rpc::dispatcher& routes, engine_context& ctx);

}  // namespace engine::settings
