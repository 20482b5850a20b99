/*
 * Reads the debug switch from the arguments, reserves a loopback port, builds the application
 * context and runs the application until it exits, returning its status. Each failing step ends
 * the process through `fatal` with its own message. The port is reserved before the context is
 * built, and both are fixed before the event loop starts.
 */
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "app/app_context.hpp"
#include "app/application.hpp"
#include "app/fatal.hpp"
#include "app/port_reservation.hpp"
#include "base/debug_switch.hpp"

int main(int argc, char** argv) {
  using namespace quorvane;
  const std::vector<std::string> arguments(argv, argv + argc);
  launch_context launch{.debug = has_debug_switch(arguments)};
  try {
    launch.port = reserve_loopback_port();
  } catch (const std::exception& error) {
    fatal("Failed to find free port", error.what());
  }
  app_context context = build_app_context();
  try {
    application app(launch, std::move(context));
    return app.run();
  } catch (const std::exception& error) {
    fatal("Error while building application", error.what());
  }
}
