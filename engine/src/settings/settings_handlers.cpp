/*
 * Registers the five settings methods on the dispatcher, each a thin wrapper over ctx.settings
 * captured by reference, so the store must outlive the routes. Validation errors thrown by the
 * store or by rpc::require reach the dispatcher as rpc_error.
 */
#include "settings/settings_handlers.hpp"

#include "engine_context.hpp"
#include "rpc/dispatcher.hpp"
#include "rpc/params.hpp"
#include "settings/settings_store.hpp"

namespace engine::settings {

using nlohmann::json;

void register_settings_handlers(rpc::dispatcher& routes, engine_context& ctx) {
  auto& store = ctx.settings;
  routes.add("settings.list", [&store](const rpc::call& c) { c.respond.result(store.tree()); });
  routes.add("settings.getDefaults",
             [&store](const rpc::call& c) { c.respond.result(store.defaults()); });
  routes.add("settings.get", [&store](const rpc::call& c) {
    c.respond.result(store.get(rpc::require<std::string>(c.params(), "path")));
  });
  routes.add("settings.set", [&store](const rpc::call& c) {
    auto path = rpc::require<std::string>(c.params(), "path");
    // Checked with contains so that an explicit null still counts as given and is left to the
    // store's type check.
    if (!c.params().contains("value"))
      throw rpc::rpc_error(rpc::error_code::missing_parameter, "value");
    store.set(path, c.params().at("value"));
    // true is sent only after store.set has committed to disk.
    c.respond.result(true);
  });
  routes.add("settings.reset", [&store](const rpc::call& c) {
    store.reset();
    c.respond.result(store.tree());
  });
}

}  // namespace engine::settings
