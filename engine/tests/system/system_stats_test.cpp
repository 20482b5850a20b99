/*
 * Tests the parsers for kernel text from /proc, fed strings directly so no real system files are
 * read. parse_meminfo and parse_proc_stat return an optional-like result that is empty when
 * required fields are missing or inconsistent, and parse_has_default_route takes the IPv4 and IPv6
 * route tables as two separate texts.
 */
#include "system/system_stats.hpp"

#include <gtest/gtest.h>

namespace engine::system {
namespace {

TEST(SystemStats, ReadsMemoryFromMeminfo) {
  auto memory = parse_meminfo(
      "MemTotal:       16000000 kB\nMemFree:         1000000 kB\nMemAvailable:    6000000 kB\n");
  ASSERT_TRUE(memory);
  // Meminfo values are in kB, so each one is multiplied by 1024 to give bytes.
  EXPECT_EQ(memory->total, 16000000ull * 1024);
  // Used is total minus available: 16000000 - 6000000 = 10000000 kB; MemFree plays no part.
  EXPECT_EQ(memory->used, 10000000ull * 1024);
  EXPECT_FALSE(parse_meminfo("MemTotal: 10 kB\n"));
  // The key must match exactly, so "XMemTotal" does not supply MemTotal and the result is refused.
  EXPECT_FALSE(parse_meminfo("XMemTotal: 10 kB\nMemAvailable: 5 kB\n"));
  // Available memory larger than total is inconsistent and is refused rather than giving a
  // wrapped-around used value.
  EXPECT_FALSE(parse_meminfo("MemTotal: 10 kB\nMemAvailable: 50 kB\n"));
}

TEST(SystemStats, ReadsTheAggregateCpuLine) {
  // Only the aggregate "cpu " line is read; the per-core cpu0 line is ignored.
  auto times = parse_proc_stat("cpu  100 5 50 800 20 3 2 0 0 0\ncpu0 1 2 3 4\n");
  ASSERT_TRUE(times);
  EXPECT_EQ(times->total, 980u);
  // Total 980 is the sum of all fields, and busy 160 is 980 minus the idle 800 and the iowait 20.
  EXPECT_EQ(times->busy, 160u);
  EXPECT_FALSE(parse_proc_stat("cpu0 1 2 3 4\n"));
  // A cpu line with only two fields is too short to read.
  EXPECT_FALSE(parse_proc_stat("cpu  1 2\n"));
}

// Each default case is tested once on its own side, with the other table empty or header-only, so
// either table alone is enough.
TEST(SystemStats, FindsADefaultRoute) {
  const std::string header =
      "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
  const std::string v4_default =
      header + "eth0\t00000000\t0101A8C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
  const std::string v4_local =
      header + "eth0\t0001A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
  const std::string v6_default =
      "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
      "fe800000000000000000000000000001 00000400 00000001 00000000 00450003 eth0\n";
  const std::string v6_unreachable =
      "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
      "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200 lo\n";
  // The IPv6 text is empty here, so the result rests on the IPv4 row alone.
  EXPECT_TRUE(parse_has_default_route(v4_default, ""));
  EXPECT_TRUE(parse_has_default_route(header, v6_default));
  // Neither a route with a nonzero destination and mask nor the zero-length route on lo with
  // different flags and metric counts as a default.
  EXPECT_FALSE(parse_has_default_route(v4_local, v6_unreachable));
  EXPECT_FALSE(parse_has_default_route("", ""));
}

}  // namespace
}  // namespace engine::system
