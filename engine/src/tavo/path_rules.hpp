#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::tavo {

// Why `path` may not name an entry inside a dataset, or nothing when it may: it must be relative,
// use "/" only, and hold no empty, "." or ".." segment and no NUL.
std::optional<std::string> unsafe_path_reason(std::string_view path);

}  // namespace engine::tavo
