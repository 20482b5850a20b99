#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace quorvane {

inline constexpr const char* engine_secret_variable = "QUORVANE_ENGINE_SECRET";

// Program, arguments and environment of one engine start; spawned directly, never through a shell.
struct engine_command {
  std::filesystem::path program;
  std::vector<std::string> arguments;    // without the program name
  std::vector<std::string> environment;  // "NAME=value" entries
};

// The shell's environment as the engine gets it: inside a bundle (APPIMAGE set) the bundle's
// loader and toolkit variables are removed and PATH comes from APPIMAGE_ORIGINAL_PATH.
std::vector<std::string> engine_environment(std::span<const std::string> shell_environment);

engine_command build_engine_command(const std::filesystem::path& program,
                                    const std::string& data_directory, std::uint16_t port,
                                    std::span<const std::string> shell_environment,
                                    const std::string& secret);

}  // namespace quorvane
