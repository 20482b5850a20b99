#pragma once

namespace engine {
struct engine_context;
namespace rpc {
class dispatcher;
}
}  // namespace engine

namespace engine::tavonet {

class network_store;
class node_identity;

// tavonets.* for the network records, their files and this node's identity. Peer operations are
// not registered here.
void register_tavonet_handlers(rpc::dispatcher& routes, engine_context& ctx,
                               network_store& networks, node_identity& identity);

}  // namespace engine::tavonet
