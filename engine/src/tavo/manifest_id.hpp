#pragma once

#include <string>

#include "tavo/manifest.hpp"

namespace engine::tavo {

// The content-defining fields in canonical form: compact JSON with sorted keys, entries sorted
// by path, `id` and `created` left out.
std::string canonical_content(const manifest& m);
// Lower-case hex SHA-256 of `canonical_content`.
std::string derive_id(const manifest& m);

}  // namespace engine::tavo
