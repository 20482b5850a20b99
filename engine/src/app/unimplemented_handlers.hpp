#pragma once

namespace engine::rpc {
class dispatcher;
}

namespace engine::app {

// Operations of the catalogue that nothing in this engine implements yet answer NOT_IMPLEMENTED
// with the reason, instead of UNKNOWN_METHOD or a made-up result. Registered last, only for the
// names no module took.
void register_unimplemented_handlers(rpc::dispatcher& routes);

}  // namespace engine::app
