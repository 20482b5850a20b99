/*
 * Tests tavo_repository and tavo_catalogue against a real database file. The fixture keeps the
 * database and the repository in unique_ptrs so that reopen can drop both and open the same file
 * again, much as after a restart. Tests write through one instance and read through the next,
 * checking records, verified bitmaps, error codes, move journals and catalogue removal.
 */
#include "tavo/tavo_repository.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "store/database.hpp"
#include "tavo/manifest_id.hpp"
#include "tavo/tavo_catalogue.hpp"
#include "tavo/tavo_error.hpp"

namespace fs = std::filesystem;

namespace engine::tavo {
namespace {

class TavoRepository : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tavo-repo-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    reopen();
  }
  void TearDown() override {
    // The repository is built from *db_, so it is released before the database it uses.
    repo_.reset();
    db_.reset();
    fs::remove_all(dir_);
  }

  // A new connection on the same file, as after a restart.
  void reopen() {
    // Same order as in TearDown: assigning db_ destroys the old database, which the old repository
    // still refers to.
    repo_.reset();
    db_ = std::make_unique<store::database>(dir_ / "state.db");
    repo_ = std::make_unique<tavo_repository>(*db_);
  }

  static tavo_record record(const std::string& name) {
    tavo_record r;
    r.m.name = name;
    r.m.created = "2026-01-01T00:00:00.000Z";
    // 19 bytes at chunk size 2 needs 10 chunks, hence ten checksums and a 10-bit bitmap; the empty
    // file gets a 0-bit bitmap.
    r.m.chunk_size = 2;
    r.m.files = {{"d/a", 19, std::vector<std::string>(10, std::string(64, 'a'))},
                 {"d/empty", 0, {}}};
    r.m.directories = {{"d"}};
    r.m.id = derive_id(r.m);
    r.directory = "/data/in";
    r.added_at = 42;
    r.upload_enabled = true;
    r.verified = {chunk_bitmap(10), chunk_bitmap(0)};
    r.verified[0].set(0);
    r.verified[0].set(9);
    return r;
  }

  fs::path dir_;
  std::unique_ptr<store::database> db_;
  std::unique_ptr<tavo_repository> repo_;
};

TEST_F(TavoRepository, KeepsRecordsBitmapsAndErrorsAcrossARestart) {
  const tavo_record original = record("one");
  repo_->insert(original, false);
  chunk_bitmap later(10);
  // Bits 0, 3, 6 and 9 are set, so after reload the count is 4, bit 9 is set and bit 8 is clear.
  for (std::uint64_t i = 0; i < 10; i += 3) later.set(i);
  // Saving the bitmaps also stores an error code, which must come back after the reload.
  repo_->save_verified(original.m.id, {later, chunk_bitmap(0)}, "IO_NOT_FOUND", "/data/in");
  reopen();

  const auto all = repo_->load_all();
  ASSERT_EQ(all.size(), 1u);
  const tavo_record& back = all[0];
  EXPECT_EQ(back.m.id, original.m.id);
  EXPECT_EQ(back.directory, original.directory);
  EXPECT_EQ(back.added_at, 42);
  EXPECT_TRUE(back.upload_enabled);
  // download_enabled was never set, so it reads back as false.
  EXPECT_FALSE(back.download_enabled);
  EXPECT_EQ(back.error_code, "IO_NOT_FOUND");
  ASSERT_EQ(back.verified.size(), 2u);
  EXPECT_EQ(back.verified[0].count(), 4u);
  EXPECT_TRUE(back.verified[0].test(9));
  EXPECT_FALSE(back.verified[0].test(8));
  // A zero-length bitmap must round-trip as empty, not be dropped.
  EXPECT_EQ(back.verified[1].size(), 0u);
}

TEST_F(TavoRepository, SkipsADamagedRowInsteadOfFailingToStart) {
  repo_->insert(record("good"), false);
  repo_->insert(record("bad"), false);
  // Replaces the stored manifest with JSON that fails to parse as a manifest, so loading must skip
  // that row.
  db_->run([](store::connection& c) {
    c.exec("UPDATE tavo_records SET manifest = '{\"id\": 1}' WHERE manifest LIKE '%\"bad\"%'");
  });
  reopen();
  const auto all = repo_->load_all();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].m.name, "good");
}

TEST_F(TavoRepository, JournalledMoveEndsInOneStep) {
  const tavo_record r = record("moving");
  repo_->insert(r, false);
  // Fields: id, source, target, copying and copied; mark_copied then sets copied to true.
  repo_->begin_move({r.m.id, "/from", "/to", true, false});
  repo_->mark_copied(r.m.id);
  reopen();
  auto pending = repo_->pending_moves();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].target, "/to");
  EXPECT_TRUE(pending[0].copying);
  EXPECT_TRUE(pending[0].copied);

  // finishing clears the journal entry and records the new directory, and both must survive a
  // reopen.
  repo_->finish_move(r.m.id, "/to");
  reopen();
  EXPECT_TRUE(repo_->pending_moves().empty());
  EXPECT_EQ(repo_->load_all().at(0).directory, "/to");
}

TEST_F(TavoRepository, CatalogueRefusesDuplicatesAndRemovesWithBitmaps) {
  tavo_catalogue catalogue(*repo_);
  // load reads existing records before any add.
  catalogue.load();
  const tavo_record r = record("dup");
  catalogue.add(r, false);
  try {
    // false means a second add of the same id is refused with already_exists.
    catalogue.add(r, false);
    ADD_FAILURE() << "duplicate accepted";
  } catch (const tavo_error& e) {
    EXPECT_EQ(e.code(), tavo_errc::already_exists);
  }
  tavo_record replacement = r;
  replacement.directory = "/elsewhere";
  // true replaces the record instead, so there is still one entry, now with the new directory.
  catalogue.add(replacement, true);
  EXPECT_EQ(catalogue.find(r.m.id)->directory, "/elsewhere");
  EXPECT_EQ(catalogue.summaries().size(), 1u);

  EXPECT_TRUE(catalogue.remove(r.m.id));
  // A second remove finds nothing and returns false.
  EXPECT_FALSE(catalogue.remove(r.m.id));
  reopen();
  EXPECT_TRUE(repo_->load_all().empty());
  // Counting tavo_verified rows directly checks that removal also deleted the record's bitmaps.
  const auto orphans = db_->run([](store::connection& c) {
    auto q = c.prepare("SELECT COUNT(*) FROM tavo_verified");
    q.step();
    return q.int64(0);
  });
  EXPECT_EQ(orphans, 0);
}

}  // namespace
}  // namespace engine::tavo
