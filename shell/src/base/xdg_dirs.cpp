/*
 * Resolves the user's home, data and config directories by the XDG base directory rules, with the
 * user database as a fallback for home.
 */
#include "base/xdg_dirs.hpp"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace quorvane {
namespace {

std::optional<std::filesystem::path> user_database_home() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when there is no limit, and 16384 bytes are used then.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // Any lookup error or missing entry yields nothing.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
      !found->pw_dir)
    return std::nullopt;
  return std::filesystem::path(found->pw_dir);
}

std::optional<std::filesystem::path> base_directory(const env_lookup& env, const char* variable,
                                                    const char* home_relative) {
  // An unset or relative variable falls back to the home path; e.g. HOME=/home/u gives
  // /home/u/.local/share.
  if (auto value = env(variable); value && value->starts_with('/')) return *value;
  auto home = home_directory(env);
  if (!home) return std::nullopt;
  return *home / home_relative;
}

}  // namespace

std::optional<std::filesystem::path> home_directory(const env_lookup& env) {
  // A set HOME is used as is, even when empty.
  if (auto home = env("HOME")) return std::filesystem::path(*home);
  return user_database_home();
}

std::optional<std::filesystem::path> data_directory(const env_lookup& env) {
  auto base = base_directory(env, "XDG_DATA_HOME", ".local/share");
  if (!base) return std::nullopt;
  return *base / app_identifier;
}

std::optional<std::filesystem::path> config_directory(const env_lookup& env) {
  auto base = base_directory(env, "XDG_CONFIG_HOME", ".config");
  if (!base) return std::nullopt;
  return *base / app_identifier;
}

}  // namespace quorvane
