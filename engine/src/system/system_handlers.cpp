/*
 * Registers RPC routes for memory and storage use, relay statistics, and for ending the engine or
 * the device. Memory is read directly in the handler, while storage is read on ctx.workers through
 * rpc::offload. The quit, restart and shutdown routes answer true first and only then stop the
 * engine through a 200 ms timer on ctx.io. Restart and shutdown run their device commands on the
 * worker pool and then post that stop back to ctx.io.
 */
#include "system/system_handlers.hpp"

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <iostream>
#include <memory>

#include "engine_context.hpp"
#include "process/program.hpp"
#include "rpc/dispatcher.hpp"
#include "rpc/offload.hpp"
#include "settings/settings_store.hpp"
#include "system/status_monitor.hpp"
#include "system/system_stats.hpp"

namespace engine::system {

using nlohmann::json;

namespace {

// Gives the answer time to leave before the engine goes away.
void stop_soon(engine_context& ctx, const std::function<void()>& stop_engine) {
  // The lambda holds a copy of the shared_ptr, which keeps the timer alive until it fires. The
  // error code is ignored, so even a cancelled wait still stops the engine.
  auto timer = std::make_shared<boost::asio::steady_timer>(ctx.io, std::chrono::milliseconds(200));
  timer->async_wait([timer, stop_engine](const boost::system::error_code&) { stop_engine(); });
}

// The device commands the shell uses, tried in the same order, each as an argument list.
void power_command(const char* systemctl_verb, const char* shutdown_flag) {
  // Each command is tried only when the one before it returned a nonzero status.
  if (process::run_program({"systemctl", systemctl_verb}) == 0) return;
  if (process::run_program({"shutdown", shutdown_flag, "now"}) == 0) return;
  if (process::run_program({"sudo", "-n", "shutdown", shutdown_flag, "now"}) == 0) return;
  std::cerr << "tavo-backend: the device could not be " << systemctl_verb << "ed\n";
}

}  // namespace

void register_system_handlers(rpc::dispatcher& routes, engine_context& ctx,
                              std::function<void()> stop_engine) {
  routes.add("system.ram", [](const rpc::call& c) {
    auto memory = read_memory();
    if (!memory) throw rpc::rpc_error(rpc::error_code::internal_error, "memory use unavailable");
    c.respond.result(to_json(*memory));
  });
  routes.add("system.storage", [&ctx](const rpc::call& c) {
    // The download path is read on the calling thread and copied into the worker lambda by value.
    auto dir = ctx.settings.get("storage.downloadPath").get<std::string>();
    rpc::offload(ctx.workers, c, [dir] {
      auto storage = read_storage(dir);
      if (!storage) throw rpc::rpc_error(rpc::error_code::fs_error, dir);
      return to_json(*storage);
    });
  });
  routes.add("relay.stats", [](const rpc::call& c) { c.respond.result(relay_stats()); });

  routes.add("quit", [&ctx, stop_engine](const rpc::call& c) {
    c.respond.result(true);
    stop_soon(ctx, stop_engine);
  });
  // Builds one handler per verb and flag pair. Both arguments are string literals, so the captured
  // pointers stay valid for as long as the handlers exist.
  auto power = [&ctx, stop_engine](const char* verb, const char* flag) {
    return [&ctx, stop_engine, verb, flag](const rpc::call& c) {
      c.respond.result(true);
      boost::asio::post(ctx.workers, [&ctx, stop_engine, verb, flag] {
        power_command(verb, flag);
        // The engine is stopped whether or not any power command succeeded.
        boost::asio::post(ctx.io, [&ctx, stop_engine] { stop_soon(ctx, stop_engine); });
      });
    };
  };
  routes.add("restart", power("reboot", "-r"));
  routes.add("shutdown", power("poweroff", "-h"));
}

}  // namespace engine::system
