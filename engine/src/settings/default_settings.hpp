#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

namespace engine::settings {

// The full settings tree with its default values. Directory defaults depend on the user's home
// and the engine's data directory.
nlohmann::json default_settings(const std::filesystem::path& home,
                                const std::filesystem::path& datadir);

}  // namespace engine::settings
