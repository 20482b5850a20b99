#pragma once

#include <nlohmann/json.hpp>

#include "tavo/tavo_repository.hpp"

namespace engine::tavo {

// The TAVO record of `tavos.get` and `tavos:add`.
nlohmann::json record_detail(const tavo_record& r);

}  // namespace engine::tavo
