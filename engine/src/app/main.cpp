#include <sodium.h>

#include <cstdlib>
#include <exception>
#include <iostream>

#include "app/engine_app.hpp"
#include "app/options.hpp"

namespace {

// The shell hands the connection secret through the environment; take it out at once so that no
// program the engine starts inherits it.
std::string take_secret() {
  const char* value = std::getenv("QUORVANE_ENGINE_SECRET");
  std::string secret = value ? value : "";
  unsetenv("QUORVANE_ENGINE_SECRET");
  return secret;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto opts = engine::app::parse_options({argv + 1, static_cast<std::size_t>(argc - 1)}, error);
  if (!opts) {
    std::cerr << "tavo-backend: " << error
              << "\nusage: tavo-backend --datadir <dir> --port <port>\n";
    return 2;
  }
  if (sodium_init() < 0) {
    std::cerr << "tavo-backend: libsodium failed to initialise\n";
    return 1;
  }
  try {
    engine::app::engine_app app(*opts, take_secret());
    app.run();
  } catch (const std::exception& e) {
    std::cerr << "tavo-backend: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
