/*
 * Tests how the data and config directories are derived. An absolute XDG_DATA_HOME or
 * XDG_CONFIG_HOME is used directly, a relative or empty one falls back to the defaults under home,
 * and each variable is judged on its own.
 */
#include "base/xdg_dirs.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace quorvane {
namespace {

// The lambda owns its copy of the map, so the lookup stays valid after table returns.
env_lookup table(std::map<std::string, std::string> values) {
  return [values = std::move(values)](const std::string& name) -> std::optional<std::string> {
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
}

struct dir_case {
  std::map<std::string, std::string> env;
  std::string data;
  std::string config;
};

TEST(XdgDirs, AbsoluteXdgHomesWinRelativeOnesFallBackToHome) {
  // The last case sets only XDG_DATA_HOME, so config still falls back to HOME.
  const std::vector<dir_case> cases = {
      {{{"HOME", "/home/ann"}},
       "/home/ann/.local/share/org.maltrevo.quorvane",
       "/home/ann/.config/org.maltrevo.quorvane"},
      {{{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data"}, {"XDG_CONFIG_HOME", "/cfg"}},
       "/data/org.maltrevo.quorvane",
       "/cfg/org.maltrevo.quorvane"},
      {{{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", "./cfg"}},
       "/home/ann/.local/share/org.maltrevo.quorvane",
       "/home/ann/.config/org.maltrevo.quorvane"},
      {{{"HOME", "/home/ann"}, {"XDG_DATA_HOME", ""}, {"XDG_CONFIG_HOME", ""}},
       "/home/ann/.local/share/org.maltrevo.quorvane",
       "/home/ann/.config/org.maltrevo.quorvane"},
      {{{"XDG_DATA_HOME", "/only-data"}, {"HOME", "/h"}},
       "/only-data/org.maltrevo.quorvane",
       "/h/.config/org.maltrevo.quorvane"},
  };
  for (const auto& c : cases) {
    auto env = table(c.env);
    EXPECT_EQ(data_directory(env), std::filesystem::path(c.data));
    EXPECT_EQ(config_directory(env), std::filesystem::path(c.config));
  }
}

TEST(XdgDirs, WithoutHomeTheUserDatabaseAnswers) {
  // With an empty environment, home_directory still returns an absolute path, and data_directory
  // appends .local/share and the application directory to it.
  auto home = home_directory(table({}));
  ASSERT_TRUE(home);
  EXPECT_TRUE(home->is_absolute());
  EXPECT_EQ(data_directory(table({})), *home / ".local/share/org.maltrevo.quorvane");
}

}  // namespace
}  // namespace quorvane
