/*
 * Exposes the process environment as a lookup function and as a list of NAME=value entries.
 */
#include "base/environment.hpp"

#include <cstdlib>

extern char** environ;

namespace quorvane {

env_lookup process_environment() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  };
}

std::vector<std::string> process_environment_entries() {
  std::vector<std::string> entries;
  // environ ends with a null pointer, and entries are copied in their stored order.
  for (char** entry = environ; *entry; ++entry) entries.emplace_back(*entry);
  return entries;
}

}  // namespace quorvane
