#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::fs {

// A path from a client as the engine uses it: "~" and "~/…" expand to `home`; anything else must
// be absolute (so that no path can pass for a command-line option) and free of NUL. Throws
// rpc_error FS_INVALID otherwise.
std::filesystem::path client_path(std::string_view text, const std::filesystem::path& home);

// A new name for an entry in its own directory: not empty, not "." or "..", without "/" or NUL.
// Throws rpc_error FS_INVALID (or FS_NAME_TOO_LONG) otherwise.
void check_bare_name(std::string_view name);

}  // namespace engine::fs
