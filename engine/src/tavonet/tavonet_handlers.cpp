/*
 * Registers the tavonets.* RPC methods on the dispatcher. Calls that only touch the store answer
 * on the dispatching thread. File reads, URL fetches and export writes go through rpc::offload
 * onto ctx.workers, with their inputs copied into the task. Handlers that can change a network's
 * enabled state compare the value before and after, and emit tavonets:joined or tavonets:left only
 * on a real change.
 */
#include "tavonet/tavonet_handlers.hpp"

#include "engine_context.hpp"
#include "fs/file_io.hpp"
#include "fs/gzip.hpp"
#include "fs/path_rules.hpp"
#include "net/http_fetch.hpp"
#include "rpc/dispatcher.hpp"
#include "rpc/event_bus.hpp"
#include "rpc/offload.hpp"
#include "rpc/params.hpp"
#include "settings/settings_store.hpp"
#include "tavonet/network_store.hpp"
#include "tavonet/node_identity.hpp"
#include "tavonet/tavonet_file.hpp"

namespace engine::tavonet {

namespace stdfs = std::filesystem;
using nlohmann::json;
using rpc::error_code;
using rpc::require;
using rpc::rpc_error;

namespace {

// Read limit for import files, the same 64 MiB as the decompression cap.
constexpr std::size_t max_file_bytes = 64 * 1024 * 1024;

json to_json_list(const std::vector<network>& list) {
  json array = json::array();
  for (const auto& n : list) array.push_back(to_json(n));
  return array;
}

// allow_empty_id is true only for add, so that the store can generate the id.
network network_param(const json& params, bool allow_empty_id = false) {
  return network_from_json(require<json>(params, "network"), allow_empty_id);
}

std::vector<network> network_list_param(const json& params) {
  auto list = require<json>(params, "networks");
  if (!list.is_array())
    throw rpc_error(error_code::invalid_input_type, "networks must be an array");
  std::vector<network> result;
  // Any invalid item throws and fails the whole call, unlike parse_tavonet, which skips bad items
  // in a list.
  for (const auto& item : list) result.push_back(network_from_json(item));
  return result;
}

struct export_options {
  stdfs::path file;
  bool minify;
  bool compress;
};

// Each option falls back to its export.* setting when absent. Compression fails with
// UNSUPPORTED_COMPRESSION unless the requested or configured algorithm is gzip. The path is
// resolved against ctx.home, so "~/a.json" becomes a file in the home directory.
export_options export_params(const json& params, const engine_context& ctx) {
  const auto& settings = ctx.settings;
  rpc::require_supported(params, "compressionAlgorithm",
                         settings.get("export.compressionAlgorithm").get<std::string>(), "gzip",
                         error_code::unsupported_compression);
  return {fs::client_path(rpc::require_path(params, "filePath"), ctx.home),
          rpc::optional<bool>(params, "minifyJSON", settings.get("export.minifyJSON").get<bool>()),
          rpc::optional<bool>(params, "compress", settings.get("export.compress").get<bool>())};
}

json write_export(const export_options& options, const std::string& text) {
  try {
    // Only an rpc_error becomes {success: false}; any other exception propagates to offload.
    fs::write_file_atomic(options.file, options.compress ? fs::gzip_compress(text) : text);
    return {{"success", true}, {"filePath", options.file.string()}};
  } catch (const rpc_error& e) {
    return {{"success", false}, {"error", e.what()}};
  }
}

}  // namespace

void register_tavonet_handlers(rpc::dispatcher& routes, engine_context& ctx,
                               network_store& networks, node_identity& identity) {
  auto& workers = ctx.workers;
  auto& events = ctx.events;

  // Adds the networks that are new, reports which were added and which already existed.
  auto import = [&networks, &events](std::vector<network> list, std::optional<bool> enabled) {
    json added = json::array(), skipped = json::array();
    for (auto& n : list) {
      if (enabled) n.enabled = *enabled;
      if (!networks.add(n)) {
        skipped.push_back(n.id);
        continue;
      }
      added.push_back(n.id);
      if (n.enabled) events.emit("tavonets:joined", {{"name", n.name}});
    }
    return json{{"added", added}, {"skipped", skipped}};
  };

  routes.add("tavonets.list",
             [&networks](const rpc::call& c) { c.respond.result(to_json_list(networks.list())); });
  routes.add("tavonets.get", [&networks](const rpc::call& c) {
    auto n = networks.get(require<std::string>(c.params(), "networkID"));
    c.respond.result(n ? to_json(*n) : json(nullptr));
  });
  routes.add("tavonets.exists", [&networks](const rpc::call& c) {
    c.respond.result(networks.exists(require<std::string>(c.params(), "networkID")));
  });
  // Shared by add and addIfNotExists: both answer false on a taken id instead of raising an error.
  // The result is built after add, so it carries any generated id.
  auto add = [&networks, &events](const rpc::call& c) {
    auto n = network_param(c.params(), true);
    bool added = networks.add(n);
    if (added && n.enabled) events.emit("tavonets:joined", {{"name", n.name}});
    c.respond.result(added ? to_json(n) : json(false));
  };
  routes.add("tavonets.add", add);
  routes.add("tavonets.addIfNotExists", add);
  routes.add("tavonets.update", [&networks, &events](const rpc::call& c) {
    auto n = network_param(c.params());
    auto before = networks.get(n.id);
    // The earlier record is needed to tell whether enabled changed; a missing network and a failed
    // update both answer false.
    if (!before || !networks.update(n)) return c.respond.result(false);
    if (before->enabled != n.enabled)
      events.emit(n.enabled ? "tavonets:joined" : "tavonets:left", {{"name", n.name}});
    c.respond.result(to_json(n));
  });
  routes.add("tavonets.delete", [&networks](const rpc::call& c) {
    auto id = require<std::string>(c.params(), "networkID");
    // Unlike update, a missing id here is an error rather than false.
    if (!networks.remove(id)) throw rpc_error(error_code::network_not_found, id);
    c.respond.result(true);
  });
  routes.add("tavonets.replace", [&networks](const rpc::call& c) {
    networks.replace(network_list_param(c.params()));
    c.respond.result(true);
  });
  routes.add("tavonets.setEnabled", [&networks, &events](const rpc::call& c) {
    auto id = require<std::string>(c.params(), "networkID");
    auto enabled = require<bool>(c.params(), "enabled");
    // before is read in a separate call from set_enabled, and its enabled flag alone decides
    // whether an event is emitted; both reads must find the network.
    auto before = networks.get(id);
    auto after = networks.set_enabled(id, enabled);
    if (!before || !after) throw rpc_error(error_code::network_not_found, id);
    if (before->enabled != enabled)
      events.emit(enabled ? "tavonets:joined" : "tavonets:left", {{"name", after->name}});
    c.respond.result(to_json(*after));
  });

  routes.add("tavonets.parseFromJSON", [](const rpc::call& c) {
    c.respond.result(to_json_list(parse_tavonet(require<std::string>(c.params(), "json"))));
  });
  routes.add("tavonets.parseFromFile", [&workers, &ctx](const rpc::call& c) {
    auto path = fs::client_path(rpc::require_path(c.params(), "path"), ctx.home);
    // path is copied into the task, and the file is read on a worker thread.
    rpc::offload(workers, c, [path] {
      return to_json_list(parse_tavonet(fs::read_file(path, max_file_bytes)));
    });
  });
  routes.add("tavonets.parseFromURL", [&workers](const rpc::call& c) {
    auto url = require<std::string>(c.params(), "url");
    rpc::offload(workers, c, [url] { return to_json_list(parse_tavonet(net::http_fetch(url))); });
  });
  routes.add("tavonets.import", [import](const rpc::call& c) {
    c.respond.result(import(network_list_param(c.params()), std::nullopt));
  });
  routes.add("tavonets.importFromFile", [&workers, &ctx, import](const rpc::call& c) {
    auto path = fs::client_path(rpc::require_path(c.params(), "path"), ctx.home);
    // importFromFile forces enabled to false unless the caller sets it. tavonets.import passes
    // nullopt, which keeps each network's own flag.
    auto enabled = rpc::optional<bool>(c.params(), "enabled", false);
    rpc::offload(workers, c, [path, enabled, import] {
      return import(parse_tavonet(fs::read_file(path, max_file_bytes)), enabled);
    });
  });

  routes.add("tavonets.exportToFile", [&workers, &networks, &ctx](const rpc::call& c) {
    auto id = require<std::string>(c.params(), "networkID");
    auto options = export_params(c.params(), ctx);
    auto n = networks.get(id);
    if (!n) throw rpc_error(error_code::network_not_found, id);
    // The lookup and the not-found check happen on the dispatching thread. The task gets its own
    // copy of the network, so later store changes do not affect the file it writes.
    rpc::offload(workers, c, [options, n = *n] {
      return write_export(options, serialize_network(n, options.minify));
    });
  });
  routes.add("tavonets.exportAllToFile", [&workers, &networks, &ctx](const rpc::call& c) {
    auto options = export_params(c.params(), ctx);
    auto list = networks.list();
    // An empty store is an error rather than a file holding an empty array.
    if (list.empty()) throw rpc_error(error_code::no_networks);
    rpc::offload(workers, c, [options, list] {
      return write_export(options, serialize_networks(list, options.minify));
    });
  });

  routes.add("tavonets.getNodeInfo", [&identity](const rpc::call& c) {
    // addresses stays empty until a peer listener has called set_listen_addresses.
    c.respond.result({{"peerID", identity.peer_id()}, {"addresses", identity.listen_addresses()}});
  });
}

}  // namespace engine::tavonet
