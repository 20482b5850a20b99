/*
 * Tests the helpers that locate and prepare the engine binary: the permission rule, the search
 * order between the shell's directory and the resource directory, and how the resource directory
 * is derived.
 */
#include "base/engine_location.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace quorvane {
namespace {

TEST(EngineLocation, ModeBitsRule) {
  const std::vector<std::pair<mode_t, std::optional<mode_t>>> cases = {
      {0644, 0755},         {0600, 0755},         {0000, 0755},         {0444, 0755},
      {04644, 04755},       {0744, std::nullopt}, {0700, std::nullopt}, {0710, std::nullopt},
      {0601, std::nullopt}, {0755, std::nullopt},
  };
  // nullopt is returned whenever any execute bit is already set. Otherwise the result is 0755 with
  // higher bits kept, so 04644 becomes 04755.
  for (auto [mode, expected] : cases) EXPECT_EQ(runnable_mode(mode), expected) << std::oct << mode;
}

TEST(EngineLocation, BesideTheShellWinsThenResourcesThenBesideAnyway) {
  const std::filesystem::path exe_dir = "/opt/q/bin";
  const std::filesystem::path resources = "/opt/q/lib/quorvane";
  const auto exists_in = [](std::set<std::string> present) {
    return [present](const std::filesystem::path& p) { return present.contains(p.string()); };
  };
  EXPECT_EQ(
      choose_engine(exe_dir, resources,
                    exists_in({"/opt/q/bin/tavo-backend", "/opt/q/lib/quorvane/tavo-backend"})),
      "/opt/q/bin/tavo-backend");
  EXPECT_EQ(choose_engine(exe_dir, resources, exists_in({"/opt/q/lib/quorvane/tavo-backend"})),
            "/opt/q/lib/quorvane/tavo-backend");
  // When neither file exists, the path beside the shell is still returned, with or without a
  // resource directory.
  EXPECT_EQ(choose_engine(exe_dir, resources, exists_in({})), "/opt/q/bin/tavo-backend");
  EXPECT_EQ(choose_engine(exe_dir, std::nullopt, exists_in({})), "/opt/q/bin/tavo-backend");
}

TEST(EngineLocation, ResourceDirectoryForInstalledTreeAndBundle) {
  const auto env = [](std::map<std::string, std::string> values) {
    return [values](const std::string& name) -> std::optional<std::string> {
      auto it = values.find(name);
      return it == values.end() ? std::nullopt : std::optional(it->second);
    };
  };
  // Both cases give lib/quorvane as a sibling of the executable directory's bin.
  EXPECT_EQ(resource_directory("/usr/bin", env({})), "/usr/lib/quorvane");
  EXPECT_EQ(resource_directory("/tmp/.mount_x/usr/bin", env({{"APPDIR", "/tmp/.mount_x"}})),
            "/tmp/.mount_x/usr/lib/quorvane");
}

}  // namespace
}  // namespace quorvane
