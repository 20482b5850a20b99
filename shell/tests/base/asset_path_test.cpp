/*
 * Tests resolve_asset against a fixed key set. It covers removal of the query and fragment,
 * percent decoding, trailing slashes, and the fallback chain from name to name.html to
 * name/index.html to index.html, with one log line per failed step. It also checks the content
 * type chosen for each extension.
 */
#include "base/asset_path.hpp"

#include <gtest/gtest.h>

#include <set>

namespace quorvane {
namespace {

// std::less<> makes the set transparent, so contains() accepts the string_view keys that
// resolve_asset passes.
const std::set<std::string, std::less<>> keys = {
    "/index.html",   "/debug.html",      "/favicon.svg",     "/langs/en.json",
    "/img/back.svg", "/docs/index.html", "/caf\xc3\xa9.svg", "/a b.json"};

asset_resolution resolve(std::string_view uri,
                         const std::set<std::string, std::less<>>& table = keys) {
  // The lookup callback is resolve_asset's only view of the table, which lets tests swap the key
  // set.
  return resolve_asset(uri, [&](std::string_view key) { return table.contains(key); });
}

struct resolve_case {
  std::string uri;
  std::optional<std::string> key;
  std::size_t fallbacks;
};

TEST(AssetPath, ResolveTable) {
  // fallbacks counts failed steps. /debug fails once before /debug.html, /docs fails twice before
  // /docs/index.html, and an unknown path fails three times and lands on /index.html. %zz ends at
  // the index the same way.
  const std::vector<resolve_case> cases = {
      {"quorvane://localhost/", "/index.html", 0},
      {"quorvane://localhost", "/index.html", 0},
      {"/", "/index.html", 0},
      {"", "/index.html", 0},
      {"quorvane://localhost/index.html", "/index.html", 0},
      {"quorvane://localhost/index.html?x=1", "/index.html", 0},
      {"quorvane://localhost/index.html#top", "/index.html", 0},
      {"quorvane://localhost/index.html?a#b/c", "/index.html", 0},
      {"quorvane://localhost/langs/en.json", "/langs/en.json", 0},
      {"quorvane://localhost/img/back.svg/", "/img/back.svg", 0},
      {"quorvane://localhost/debug", "/debug.html", 1},
      {"quorvane://localhost/debug/", "/debug.html", 1},
      {"quorvane://localhost/docs", "/docs/index.html", 2},
      {"quorvane://localhost/settings/network", "/index.html", 3},
      {"quorvane://localhost/caf%C3%A9.svg", "/caf\xc3\xa9.svg", 0},
      {"quorvane://localhost/a%20b.json", "/a b.json", 0},
      {"quorvane://localhost/%zz", "/index.html", 3},
      {"quorvane://localhost/favicon.svg?v=2#x", "/favicon.svg", 0},
  };
  for (const auto& c : cases) {
    const auto result = resolve(c.uri);
    EXPECT_EQ(result.key, c.key) << c.uri;
    EXPECT_EQ(result.fallback_log.size(), c.fallbacks) << c.uri;
  }
}

TEST(AssetPath, FallbackLogNamesEachStep) {
  const auto result = resolve("quorvane://localhost/nope");
  EXPECT_EQ(result.key, "/index.html");
  EXPECT_EQ(result.fallback_log, (std::vector<std::string>{
                                     "Asset `nope` not found; fallback to nope.html",
                                     "Asset `nope.html` not found; fallback to nope/index.html",
                                     "Asset `nope/index.html` not found; fallback to index.html",
                                 }));
}

TEST(AssetPath, InvalidUtf8BecomesReplacementCharacter) {
  const auto result = resolve("quorvane://localhost/%FFx");
  // %FF decodes to a byte that is not valid UTF-8, so path holds the three-byte replacement
  // character followed by x.
  EXPECT_EQ(result.path, "\xef\xbf\xbdx");
}

TEST(AssetPath, WithoutIndexNothingAnswers) {
  // With no /index.html, all three steps run and key stays empty, while path still reports the
  // decoded request.
  const auto result = resolve("quorvane://localhost/missing", {"/debug.html"});
  EXPECT_FALSE(result.key);
  EXPECT_EQ(result.path, "missing");
  EXPECT_EQ(result.fallback_log.size(), 3u);
}

TEST(AssetPath, ContentTypes) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/index.html", "text/html"},
      {"/assets/index-abc.js", "text/javascript"},
      {"/assets/index-abc.css", "text/css"},
      {"/img/back.svg", "image/svg+xml"},
      {"/langs/cs.json", "application/json"},
      {"/fonts/u.woff2", "font/woff2"},
      {"/blob.bin", "application/octet-stream"},
  };
  for (const auto& [key, type] : cases) EXPECT_EQ(content_type_for(key), type) << key;
}

}  // namespace
}  // namespace quorvane
