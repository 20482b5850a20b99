#pragma once

namespace engine {
struct engine_context;
namespace rpc {
class dispatcher;
}
}  // namespace engine

namespace engine::fs {

// fs.info, fs.list, fs.readText, fs.readCompressed, fs.writeText, fs.writeCompressed, fs.exists,
// fs.mkdir, fs.rename, fs.delete, fs.open. Everything but fs.info runs on the worker pool.
void register_fs_handlers(rpc::dispatcher& routes, engine_context& ctx);

}  // namespace engine::fs
