/*
 * Tests settings_store against a real store::database file in a fresh temporary directory for each
 * test. The tests check that values survive closing and reopening the store, that stored rows
 * which no longer match the defaults are dropped, that change callbacks fire only after successful
 * changes, and how dotted_pointer turns dotted paths into pointers. Each store is built from
 * default_settings with a home path and the test directory, so defaults such as the download path
 * derive from that home path.
 */
#include "settings/settings_store.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "rpc/rpc_error.hpp"
#include "settings/default_settings.hpp"
#include "store/database.hpp"

namespace engine::settings {
namespace {

class SettingsStore : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep concurrent runs and separate tests off one
    // database file, and remove_all clears anything a crashed earlier run left behind.
    dir_ = std::filesystem::temp_directory_path() /
           ("settings-test-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_;
};

// The inner scope destroys the store and the database before the second pair opens, so every value
// read afterwards must come from the file.
TEST_F(SettingsStore, ValuesOutliveTheStore) {
  {
    store::database db(dir_ / "state.db");
    settings_store settings(db, default_settings("/home/u", dir_));
    settings.set("audio.volume", 33);
    settings.set("ui.footerWidgets", {{"cpu", true}});
  }
  store::database db(dir_ / "state.db");
  settings_store settings(db, default_settings("/home/u", dir_));
  EXPECT_EQ(settings.get("audio.volume"), 33);
  EXPECT_EQ(settings.get("ui.footerWidgets.cpu"), true);
  // Only cpu was set in the object, yet clock reads true, so keys missing from a stored object
  // keep their default value.
  EXPECT_EQ(settings.get("ui.footerWidgets.clock"), true);
  // The download path is built from the "/home/u" home passed to default_settings, not stored by
  // the test.
  EXPECT_EQ(settings.get("storage.downloadPath"), "/home/u/Downloads");
}

TEST_F(SettingsStore, StoredValuesThatNoLongerFitAreIgnored) {
  {
    store::database db(dir_ / "state.db");
    // The table is created and filled before any settings_store opens the file, so the store meets
    // these rows on its first load.
    db.migrate("settings", {"CREATE TABLE settings (path TEXT PRIMARY KEY, value TEXT NOT NULL) "
                            "STRICT"});
    db.run([](store::connection& c) {
      c.exec(R"(INSERT INTO settings VALUES ('audio.volume', '"loud"'), ('gone.path', '1'),
                ('ui', '{}'), ('language', 'not json'), ('ui.cursorSize', '"large"'))");
    });
  }
  store::database db(dir_ / "state.db");
  settings_store settings(db, default_settings("/h", dir_));
  // A stored string where a number belongs falls back to the default 50, and non-JSON text for
  // language falls back to "en"; only the well-formed cursor size survives.
  EXPECT_EQ(settings.get("audio.volume"), 50);
  EXPECT_EQ(settings.get("language"), "en");
  EXPECT_EQ(settings.get("ui.cursorSize"), "large");
  // Neither the unknown "gone.path" nor the whole-object "ui" row adds keys, so the tree has
  // exactly as many entries as the defaults.
  EXPECT_EQ(settings.tree().size(), settings.defaults().size());
}

TEST_F(SettingsStore, NotifiesAfterChanges) {
  store::database db(dir_ / "state.db");
  settings_store settings(db, default_settings("/h", dir_));
  std::vector<std::string> seen;
  // The callback receives the changed path, or an empty string for a reset.
  settings.on_change([&](const std::string& path) { seen.push_back(path); });
  settings.set("network.incomingPort", 9100);
  // A rejected value throws rpc_error and must not produce a notification, so only two entries
  // appear in the list.
  EXPECT_THROW(settings.set("network.incomingPort", "x"), rpc::rpc_error);
  settings.reset();
  EXPECT_EQ(seen, (std::vector<std::string>{"network.incomingPort", ""}));
  // After reset the port is back at its default of 9090, not the 9100 set earlier.
  EXPECT_EQ(settings.get("network.incomingPort"), 9090);
}

TEST(DottedPointer, SplitsOnDots) {
  EXPECT_EQ(dotted_pointer("a.b.c")->to_string(), "/a/b/c");
  // A slash and a tilde inside a segment are escaped as ~1 and ~0 under JSON Pointer rules, so
  // they cannot split or corrupt a segment.
  EXPECT_EQ(dotted_pointer("a/b~c")->to_string(), "/a~1b~0c");
  // An empty path and any leading, trailing or doubled dot leave an empty segment, and each of
  // these yields no pointer.
  for (auto bad : {"", ".", "a.", ".a", "a..b"}) EXPECT_FALSE(dotted_pointer(bad)) << bad;
}

}  // namespace
}  // namespace engine::settings
