#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/engine_process.hpp"
#include "app/launch_context.hpp"
#include "web/event_hub.hpp"

namespace quorvane {

// A setup failure, reported as "Failed to setup app: error encountered during setup hook: ...".
struct setup_error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Resolves the engine's data directory and creates it with all missing parents.
std::filesystem::path prepare_data_directory();

// Locates the engine, makes it runnable and starts it with the data directory and port; the
// secret travels in its environment only. Start-up failures end the process.
engine_process start_engine(const launch_context& launch, const std::filesystem::path& data_dir,
                            const std::string& secret);

// In debug mode: one detached thread per output stream relaying each line to the pages.
void start_output_pumps(engine_process& engine, const std::shared_ptr<event_hub>& hub);

}  // namespace quorvane
