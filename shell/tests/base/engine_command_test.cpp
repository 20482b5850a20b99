/*
 * Tests how the engine's environment and command line are built from the shell's environment. When
 * APPIMAGE is present as text, the bundle's loader and toolkit variables are removed and PATH
 * comes from APPIMAGE_ORIGINAL_PATH if that is text; otherwise they pass through. The command is
 * the program plus --datadir and --port, and the launch secret appears only in the environment.
 */
#include "base/engine_command.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace quorvane {
namespace {

// These are variables a bundle sets for itself. APPIMAGE is left out of the seeded environment and
// added per case as the bundle switch.
const std::vector<std::string> bundle_variables = {"LD_LIBRARY_PATH",
                                                   "LD_PRELOAD",
                                                   "GDK_PIXBUF_MODULEDIR",
                                                   "GDK_PIXBUF_MODULE_FILE",
                                                   "GSETTINGS_SCHEMA_DIR",
                                                   "GTK_PATH",
                                                   "GTK_EXE_PREFIX",
                                                   "GTK_DATA_PREFIX",
                                                   "GTK_IM_MODULE_FILE",
                                                   "GIO_MODULE_DIR",
                                                   "APPDIR",
                                                   "APPIMAGE",
                                                   "OWD",
                                                   "ARGV0"};

std::vector<std::string> with_bundle_variables(std::vector<std::string> env) {
  for (const auto& name : bundle_variables)
    if (name != "APPIMAGE") env.push_back(name + "=/bundle/" + name);
  return env;
}

// Also fails the test if a name occurs twice, so a replaced or scrubbed variable must not leave a
// duplicate behind.
std::optional<std::string> value_of(const std::vector<std::string>& env, const std::string& name) {
  std::optional<std::string> found;
  for (const auto& entry : env)
    if (entry.starts_with(name + "=")) {
      EXPECT_FALSE(found) << name << " appears twice";
      found = entry.substr(name.size() + 1);
    }
  return found;
}

struct scrub_case {
  std::string name;
  std::vector<std::string> extra;
  bool scrubbed;
  std::string path;
};

TEST(EngineCommand, EnvironmentScrub) {
  // An APPIMAGE value that is not valid UTF-8 counts as absent, so nothing is scrubbed. An
  // original path that is not text is ignored, and PATH stays /usr/bin.
  const std::vector<scrub_case> cases = {
      {"no bundle", {}, false, "/usr/bin"},
      {"no bundle ignores original path", {"APPIMAGE_ORIGINAL_PATH=/orig"}, false, "/usr/bin"},
      {"bundle", {"APPIMAGE=/a.AppImage"}, true, "/usr/bin"},
      {"bundle with original path",
       {"APPIMAGE=/a.AppImage", "APPIMAGE_ORIGINAL_PATH=/orig:/bin"},
       true,
       "/orig:/bin"},
      {"empty APPIMAGE counts as set", {"APPIMAGE="}, true, "/usr/bin"},
      {"APPIMAGE not text",
       {"APPIMAGE=\xff\xfe", "APPIMAGE_ORIGINAL_PATH=/orig"},
       false,
       "/usr/bin"},
      {"original path not text", {"APPIMAGE=/a", "APPIMAGE_ORIGINAL_PATH=\xff"}, true, "/usr/bin"},
  };
  for (const auto& c : cases) {
    // KEEP=a=b checks that only the first '=' separates name from value.
    auto shell_env = with_bundle_variables({"PATH=/usr/bin", "HOME=/home/ann", "KEEP=a=b"});
    shell_env.insert(shell_env.end(), c.extra.begin(), c.extra.end());
    const auto env = engine_environment(shell_env);
    for (const auto& name : bundle_variables) {
      if (name == "APPIMAGE") continue;
      EXPECT_EQ(value_of(env, name).has_value(), !c.scrubbed) << c.name << ": " << name;
    }
    EXPECT_EQ(value_of(env, "PATH"), c.path) << c.name;
    EXPECT_EQ(value_of(env, "HOME"), "/home/ann") << c.name;
    EXPECT_EQ(value_of(env, "KEEP"), "a=b") << c.name;
  }
}

TEST(EngineCommand, FourArgumentsAndTheSecretOnlyInTheEnvironment) {
  const std::vector<std::pair<std::uint16_t, std::string>> ports = {
      {1, "1"}, {8080, "8080"}, {65535, "65535"}, {41234, "41234"}};
  for (const auto& [port, text] : ports) {
    // The stale secret in the shell environment must give way to the new one, and value_of would
    // flag a leftover duplicate.
    const std::vector<std::string> shell_env = {"PATH=/bin", "QUORVANE_ENGINE_SECRET=stale"};
    const auto command =
        build_engine_command("/opt/tavo-backend", "/home/ann/data dir", port, shell_env, "s3cr3t");
    EXPECT_EQ(command.program, "/opt/tavo-backend");
    // There are exactly four arguments. The data directory containing a space stays a single
    // argument, and the port is its decimal text.
    EXPECT_EQ(command.arguments,
              (std::vector<std::string>{"--datadir", "/home/ann/data dir", "--port", text}));
    EXPECT_EQ(value_of(command.environment, "QUORVANE_ENGINE_SECRET"), "s3cr3t");
    EXPECT_EQ(value_of(command.environment, "PATH"), "/bin");
  }
}

}  // namespace
}  // namespace quorvane
