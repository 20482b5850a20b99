/*
 * Finds the resource directory and the engine binary, and computes a runnable file mode.
 */
#include "base/engine_location.hpp"

namespace quorvane {

std::optional<std::filesystem::path> resource_directory(const std::filesystem::path& exe_dir,
                                                        const env_lookup& env) {
  // An empty APPDIR counts as unset.
  if (auto appdir = env("APPDIR"); appdir && !appdir->empty())
    return std::filesystem::path(*appdir) / "usr/lib/quorvane";
  if (exe_dir.empty()) return std::nullopt;
  // E.g. /opt/q/bin gives /opt/q/lib/quorvane.
  return (exe_dir / "../lib/quorvane").lexically_normal();
}

std::filesystem::path choose_engine(
    const std::filesystem::path& exe_dir, const std::optional<std::filesystem::path>& resources,
    const std::function<bool(const std::filesystem::path&)>& exists) {
  auto beside = exe_dir / engine_file_name;
  if (exists(beside)) return beside;
  if (resources) {
    auto bundled = *resources / engine_file_name;
    if (exists(bundled)) return bundled;
  }
  return beside;
}

std::optional<mode_t> runnable_mode(mode_t mode) {
  // Any of the three execute bits means no change; 0644 gives 0755 and 0666 gives 0777.
  if (mode & 0111) return std::nullopt;
  return mode | 0755;
}

}  // namespace quorvane
