#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

// Reads one variable of an environment; lets path rules run against a table in tests.
using env_lookup = std::function<std::optional<std::string>(const std::string& name)>;

// The process's own environment.
env_lookup process_environment();

// The process's own environment as "NAME=value" entries.
std::vector<std::string> process_environment_entries();

}  // namespace quorvane
