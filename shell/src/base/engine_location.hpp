#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "base/environment.hpp"

namespace quorvane {

inline constexpr const char* engine_file_name = "tavo-backend";

// Where the installed package keeps its resource files: $APPDIR/usr/lib/quorvane inside a bundle,
// ../lib/quorvane next to the executable's directory otherwise.
std::optional<std::filesystem::path> resource_directory(const std::filesystem::path& exe_dir,
                                                        const env_lookup& env);

// The engine beside the executable wins; the resource directory's copy is used only when the first
// is missing; when both are missing the first is returned and starting it fails.
std::filesystem::path choose_engine(
    const std::filesystem::path& exe_dir, const std::optional<std::filesystem::path>& resources,
    const std::function<bool(const std::filesystem::path&)>& exists);

// The mode that makes a file runnable, or nothing when an execute bit is already set.
std::optional<mode_t> runnable_mode(mode_t mode);

}  // namespace quorvane
