/*
 * Builds every long-lived part of the engine, registers each module's RPC handlers into one
 * dispatcher, then runs the single io_context thread until stop is called. The initializer order
 * follows member declaration order, and it matters. ctx_ takes references to io_, workers_, db_,
 * settings_ and events_, and monitor_ uses ctx_ and networks_, so each of these must already
 * exist. run arms the signal handler and starts the server and monitor before io_.run blocks.
 * stop, called from a signal or from a system handler, ends that run.
 */
#include "app/engine_app.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <thread>

#include "app/unimplemented_handlers.hpp"
#include "fs/fs_handlers.hpp"
#include "rpc/event_handlers.hpp"
#include "settings/default_settings.hpp"
#include "settings/settings_handlers.hpp"
#include "system/system_handlers.hpp"
#include "tavonet/tavonet_handlers.hpp"

#ifdef ENGINE_WITH_TAVO
#include "tavo/tavo_handlers.hpp"
#endif

namespace engine::app {

namespace {

// HOME when it is an absolute path, else the user database's entry, else "/".
std::filesystem::path home_directory() {
  // A relative or empty HOME is ignored, so the result is always an absolute path.
  if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
  if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir && *user->pw_dir == '/')
    return user->pw_dir;
  return "/";
}

std::filesystem::path prepare_datadir(const std::filesystem::path& dir) {
  // Creates missing parents too; a failure throws out of the engine_app constructor.
  std::filesystem::create_directories(dir);
  return std::filesystem::absolute(dir);
}

std::size_t worker_count(const settings::settings_store& settings) {
  auto wanted = settings.get("system.threads").get<long long>();
  if (wanted > 0) return static_cast<std::size_t>(wanted);
  // hardware_concurrency may report 0, hence the floor of one. For example, system.threads 0 on a
  // host where it reports 8 gives 8 workers.
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

engine_app::engine_app(const options& opts, std::string secret)
    : datadir_(prepare_datadir(opts.datadir)),
      db_(datadir_ / "state.db"),
      home_(home_directory()),
      settings_(db_, settings::default_settings(home_, datadir_)),
      workers_(worker_count(settings_)),
      events_(io_.get_executor()),
      ctx_{io_, workers_, db_, settings_, events_, datadir_, home_},
      networks_(db_),
      identity_(db_),
      monitor_(ctx_, networks_),
      signals_(io_, SIGINT, SIGTERM) {
  register_handlers();
  server_ = std::make_unique<rpc::server>(io_, opts.port, routes_, events_,
                                          rpc::handshake_policy(std::move(secret)));
}

engine_app::~engine_app() {
  // The destructor body runs before any member is destroyed. Stopping and joining here means no
  // pool thread is still running while the server, monitor and stores declared after workers_ are
  // torn down.
  workers_.stop();
  workers_.join();
}

void engine_app::register_handlers() {
  rpc::register_event_handlers(routes_, events_);
  settings::register_settings_handlers(routes_, ctx_);
  fs::register_fs_handlers(routes_, ctx_);
  tavonet::register_tavonet_handlers(routes_, ctx_, networks_, identity_);
  system::register_system_handlers(routes_, ctx_, [this] { stop(); });
#ifdef ENGINE_WITH_TAVO
  register_tavo_handlers(routes_, ctx_);
#endif
  // Registered last, so it only fills in method names that no module above claimed.
  register_unimplemented_handlers(routes_);
}

void engine_app::run() {
  signals_.async_wait([this](boost::system::error_code ec, int) {
    if (!ec) stop();
  });
  server_->start();
  monitor_.start();
  std::cout << "tavo-backend listening on 127.0.0.1:" << server_->port() << std::endl;
  io_.run();
}

void engine_app::stop() {
  server_->stop();
  io_.stop();
}

}  // namespace engine::app
