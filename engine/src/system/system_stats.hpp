#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine::system {

struct usage {
  std::uint64_t used = 0;
  std::uint64_t total = 0;
};

// Memory in use (total minus available) from the text of /proc/meminfo.
std::optional<usage> parse_meminfo(std::string_view text);
std::optional<usage> read_memory();

// The file system holding `path` (or its nearest existing ancestor).
std::optional<usage> read_storage(std::filesystem::path path);

struct cpu_times {
  std::uint64_t busy = 0;
  std::uint64_t total = 0;
};

// The aggregate "cpu" line of /proc/stat.
std::optional<cpu_times> parse_proc_stat(std::string_view text);

// CPU use in percent between two readings of /proc/stat; the first call has nothing to compare
// with and returns nullopt.
class cpu_meter {
 public:
  std::optional<double> sample();

 private:
  std::optional<cpu_times> last_;
};

// Whether the routing tables (/proc/net/route, /proc/net/ipv6_route) hold a default route: the
// machine can at least try to reach the internet. Looks at local state only, sends nothing.
bool parse_has_default_route(std::string_view ipv4_routes, std::string_view ipv6_routes);
bool has_default_route();

}  // namespace engine::system
