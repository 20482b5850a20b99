#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/thread_pool.hpp>
#include <filesystem>

namespace engine {

namespace store {
class database;
}
namespace settings {
class settings_store;
}
namespace rpc {
class event_bus;
}

// What every module gets at start. The io_context runs on one thread and serves RPC and network
// I/O; anything that may take more than a few milliseconds (disk walks, hashing, HTTP fetches)
// runs on `workers` and hands its answer back through a responder or by posting to `io`.
struct engine_context {
  boost::asio::io_context& io;
  boost::asio::thread_pool& workers;  // sized by the setting system.threads (0 = all cores)
  store::database& db;                // state.db in datadir
  settings::settings_store& settings;
  rpc::event_bus& events;
  std::filesystem::path datadir;
  std::filesystem::path home;  // the user's home directory ("~" in client paths)
};

}  // namespace engine
