#pragma once

#include <filesystem>
#include <optional>

#include "base/environment.hpp"

namespace quorvane {

inline constexpr const char* app_identifier = "org.maltrevo.quorvane";

// HOME, or the user database entry when HOME is not set.
std::optional<std::filesystem::path> home_directory(const env_lookup& env);

// The engine's data directory: $XDG_DATA_HOME (only when absolute) or ~/.local/share, plus the
// application identifier.
std::optional<std::filesystem::path> data_directory(const env_lookup& env);

// The directory of the window-state file: $XDG_CONFIG_HOME (only when absolute) or ~/.config, plus
// the application identifier.
std::optional<std::filesystem::path> config_directory(const env_lookup& env);

}  // namespace quorvane
