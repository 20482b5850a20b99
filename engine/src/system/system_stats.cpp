/*
 * Reads memory, storage, CPU and routing state from /proc and statvfs, keeping the parsers apart
 * from the file reads so they work on plain text. Each reader slurps its file and passes the text
 * to the matching parse_ function. Input that cannot be parsed gives nullopt, or false for routes.
 * cpu_meter keeps the previous /proc/stat reading so that each sample is measured against the last
 * one.
 */
#include "system/system_stats.hpp"

#include <sys/statvfs.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace engine::system {

namespace {

std::string slurp(const char* path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A key is accepted only at the start of the text or right after a newline, so a match in the
// middle of a line is skipped. The number after the key is read with leading spaces skipped; the
// file gives it in kB.
std::optional<std::uint64_t> meminfo_kib(std::string_view text, std::string_view key) {
  auto at = text.find(key);
  while (at != std::string_view::npos && at != 0 && text[at - 1] != '\n')
    at = text.find(key, at + 1);
  if (at == std::string_view::npos) return std::nullopt;
  std::istringstream line(std::string(text.substr(at + key.size())));
  std::uint64_t value = 0;
  if (!(line >> value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<usage> parse_meminfo(std::string_view text) {
  auto total = meminfo_kib(text, "MemTotal:");
  auto available = meminfo_kib(text, "MemAvailable:");
  // If available were above total, the subtraction would wrap around.
  if (!total || !available || *available > *total) return std::nullopt;
  // For example, MemTotal 8000000 and MemAvailable 6000000 give used = 2000000 * 1024 and total =
  // 8000000 * 1024 bytes.
  return usage{(*total - *available) * 1024, *total * 1024};
}

std::optional<usage> read_memory() {
  return parse_meminfo(slurp("/proc/meminfo"));
}

std::optional<usage> read_storage(std::filesystem::path path) {
  std::error_code ec;
  while (!std::filesystem::exists(path, ec) && path.has_relative_path()) path = path.parent_path();
  struct statvfs info {};
  if (::statvfs(path.c_str(), &info) != 0) return std::nullopt;
  // f_blocks is counted in units of f_frsize. Free space uses f_bfree, which includes blocks
  // reserved for the superuser.
  std::uint64_t total = static_cast<std::uint64_t>(info.f_blocks) * info.f_frsize;
  std::uint64_t free = static_cast<std::uint64_t>(info.f_bfree) * info.f_frsize;
  return usage{total - free, total};
}

std::optional<cpu_times> parse_proc_stat(std::string_view text) {
  if (!text.starts_with("cpu ")) return std::nullopt;
  std::istringstream line(std::string(text.substr(4, text.find('\n'))));
  std::vector<std::uint64_t> fields;
  for (std::uint64_t value; line >> value;) fields.push_back(value);
  if (fields.size() < 4) return std::nullopt;
  cpu_times times;
  // Sums at most the first eight counters and ignores any fields beyond them.
  for (std::size_t i = 0; i < fields.size() && i < 8; ++i) times.total += fields[i];
  // Idle time is the fourth field plus the fifth field when it is present; everything else in the
  // total counts as busy.
  std::uint64_t idle = fields[3] + (fields.size() > 4 ? fields[4] : 0);  // idle + iowait
  times.busy = times.total - idle;
  return times;
}

std::optional<double> cpu_meter::sample() {
  auto now = parse_proc_stat(slurp("/proc/stat"));
  if (!now) return std::nullopt;
  auto previous = std::exchange(last_, now);
  // Returns nullopt on the first call and whenever the total has not advanced, which also rules
  // out dividing by zero.
  if (!previous || now->total <= previous->total) return std::nullopt;
  // Worked example: busy going from 1000 to 1150 while total goes from 5000 to 5500 gives 100 *
  // 150 / 500 = 30%. The min keeps a busy count that went backwards from wrapping.
  double busy = static_cast<double>(now->busy - std::min(now->busy, previous->busy));
  return 100.0 * busy / static_cast<double>(now->total - previous->total);
}

bool parse_has_default_route(std::string_view ipv4_routes, std::string_view ipv6_routes) {
  std::istringstream v4{std::string(ipv4_routes)};
  std::string line;
  // Only the IPv4 file is read with a header line; the IPv6 loop parses every line.
  std::getline(v4, line);  // header
  while (std::getline(v4, line)) {
    std::istringstream fields(line);
    std::string iface, destination, gateway, flags, refcnt, use, metric, mask;
    // Fields are hex, so a destination and mask of all zeros mark a default route. Routes on lo
    // are ignored.
    if (fields >> iface >> destination >> gateway >> flags >> refcnt >> use >> metric >> mask &&
        iface != "lo" && destination == "00000000" && mask == "00000000")
      return true;
  }
  std::istringstream v6{std::string(ipv6_routes)};
  while (std::getline(v6, line)) {
    std::istringstream fields(line);
    std::string destination, prefix, source, source_prefix, next_hop, metric, refcnt, use, flags,
        iface;
    // An IPv6 default route needs prefix length 00, an all-zero destination and a next hop that is
    // not all zeros, on any interface except lo.
    if (fields >> destination >> prefix >> source >> source_prefix >> next_hop >> metric >>
            refcnt >> use >> flags >> iface &&
        iface != "lo" && prefix == "00" && destination == std::string(32, '0') &&
        next_hop != std::string(32, '0'))
      return true;
  }
  return false;
}

bool has_default_route() {
  return parse_has_default_route(slurp("/proc/net/route"), slurp("/proc/net/ipv6_route"));
}

}  // namespace engine::system
