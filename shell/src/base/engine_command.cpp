/*
 * Derives the engine's environment and command line from the shell's own environment. Inside a
 * bundle (APPIMAGE set to valid UTF-8), the listed loader and toolkit variables are stripped and
 * PATH is restored. build_engine_command then adds the data directory and port arguments and
 * exactly one secret variable.
 */
#include "base/engine_command.hpp"

#include <glib.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace quorvane {
namespace {

constexpr std::array<std::string_view, 14> bundle_variables = {"LD_LIBRARY_PATH",
                                                               "LD_PRELOAD",
                                                               "GDK_PIXBUF_MODULEDIR",
                                                               "GDK_PIXBUF_MODULE_FILE",
                                                               "GSETTINGS_SCHEMA_DIR",
                                                               "GTK_PATH",
                                                               "GTK_EXE_PREFIX",
                                                               "GTK_DATA_PREFIX",
                                                               "GTK_IM_MODULE_FILE",
                                                               "GIO_MODULE_DIR",
                                                               "APPDIR",
                                                               "APPIMAGE",
                                                               "OWD",
                                                               "ARGV0"};

// An entry without '=' counts wholly as its name.
std::string_view name_of(std::string_view entry) {
  return entry.substr(0, entry.find('='));
}

// The value of a variable when it is set to valid UTF-8 text.
std::optional<std::string_view> text_value(std::span<const std::string> env,
                                           std::string_view name) {
  for (const auto& entry : env) {
    auto eq = entry.find('=');
    // Only the first entry with the name counts, and a value that is not valid UTF-8 is treated as
    // unset.
    if (eq == std::string::npos || std::string_view(entry).substr(0, eq) != name) continue;
    std::string_view value = std::string_view(entry).substr(eq + 1);
    if (!g_utf8_validate(value.data(), static_cast<gssize>(value.size()), nullptr))
      return std::nullopt;
    return value;
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> engine_environment(std::span<const std::string> shell_environment) {
  std::vector<std::string> env(shell_environment.begin(), shell_environment.end());
  // Outside a bundle the environment passes through unchanged.
  if (!text_value(shell_environment, "APPIMAGE")) return env;
  // Every entry whose name is listed is removed, whatever its value.
  std::erase_if(env, [](const std::string& entry) {
    return std::ranges::find(bundle_variables, name_of(entry)) != bundle_variables.end();
  });
  // PATH is replaced only when the original path is known; otherwise the inherited PATH stays.
  if (auto original = text_value(shell_environment, "APPIMAGE_ORIGINAL_PATH")) {
    std::erase_if(env, [](const std::string& entry) { return name_of(entry) == "PATH"; });
    env.push_back("PATH=" + std::string(*original));
  }
  return env;
}

engine_command build_engine_command(const std::filesystem::path& program,
                                    const std::string& data_directory, std::uint16_t port,
                                    std::span<const std::string> shell_environment,
                                    const std::string& secret) {
  // E.g. port 8080 and directory /d give the arguments "--datadir /d --port 8080".
  engine_command command{program,
                         {"--datadir", data_directory, "--port", std::to_string(port)},
                         engine_environment(shell_environment)};
  // Any inherited secret entry is removed first, so the engine sees only this launch's value.
  std::erase_if(command.environment,
                [](const std::string& entry) { return name_of(entry) == engine_secret_variable; });
  command.environment.push_back(std::string(engine_secret_variable) + "=" + secret);
  return command;
}

}  // namespace quorvane
