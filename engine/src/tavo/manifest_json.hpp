#pragma once

#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "tavo/manifest.hpp"

namespace engine::tavo {

inline constexpr std::uint64_t max_chunk_size = std::uint64_t{1} << 30;

// Reads and checks one manifest object; throws `tavo_error` naming the first problem found,
// including an `id` that does not match the content.
manifest manifest_from_json(const nlohmann::json& value);
nlohmann::json manifest_to_json(const manifest& m);

// A .tavo or .tavos text: one manifest object or an array of them. One bad entry refuses all.
std::vector<manifest> parse_manifests(std::string_view text);
// Text that must hold exactly one manifest (an array is refused).
manifest parse_single_manifest(std::string_view text);

}  // namespace engine::tavo
