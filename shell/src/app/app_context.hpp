#pragma once

#include <string>

#include "web/asset_store.hpp"

namespace quorvane {

// The configuration the shell carries and the embedded UI, built once before the event loop.
struct app_context {
  std::string name;
  std::string version;
  std::string identifier;
  asset_store assets;
};

// Builds the context on a thread with an 8 MiB stack and waits for it. Ends the process with the
// start-up messages when the thread cannot be created or the build fails on it.
app_context build_app_context();

}  // namespace quorvane
