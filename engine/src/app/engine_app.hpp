#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/thread_pool.hpp>
#include <memory>
#include <string>

#include "app/options.hpp"
#include "engine_context.hpp"
#include "rpc/dispatcher.hpp"
#include "rpc/event_bus.hpp"
#include "rpc/server.hpp"
#include "settings/settings_store.hpp"
#include "store/database.hpp"
#include "system/status_monitor.hpp"
#include "tavonet/network_store.hpp"
#include "tavonet/node_identity.hpp"

namespace engine::app {

// Owns every long-lived part of the engine, wires the modules' handlers and runs the io thread.
class engine_app {
 public:
  engine_app(const options& opts, std::string secret);
  ~engine_app();

  // Runs until quit, SIGINT or SIGTERM.
  void run();
  void stop();

 private:
  void register_handlers();

  boost::asio::io_context io_;
  std::filesystem::path datadir_;
  store::database db_;
  std::filesystem::path home_;
  settings::settings_store settings_;
  boost::asio::thread_pool workers_;
  rpc::event_bus events_;
  rpc::dispatcher routes_;
  engine_context ctx_;
  tavonet::network_store networks_;
  tavonet::node_identity identity_;
  system::status_monitor monitor_;
  std::unique_ptr<rpc::server> server_;
  boost::asio::signal_set signals_;
};

}  // namespace engine::app
