/*
 * Exercises create_manifest, verify_data, delete_data and walk_tree on a small dataset. The
 * dataset has two multi-chunk files, an empty file, an empty directory, and two symlinks, one of
 * them leading out to a sibling "outside" directory. Manifests are created with chunk size 4 and
 * sha256, and their paths are relative to the parent of the input, so they start with "data/".
 * Verification is summed up as one count of good chunks per manifest file, in manifest order.
 * Together the tests check that links are recorded but never followed, that failures map to
 * tavo_errc codes, and that damage is found at chunk level.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tavo/data_deleter.hpp"
#include "tavo/data_verifier.hpp"
#include "tavo/manifest_id.hpp"
#include "tavo/manifest_json.hpp"
#include "tavo/tavo_creator.hpp"
#include "tavo/tavo_error.hpp"
#include "tavo/tree_walker.hpp"

namespace fs = std::filesystem;

namespace engine::tavo {
namespace {

// Creates missing parent directories and writes in binary mode, so the bytes on disk are exactly
// the given content.
void write(const fs::path& file, const std::string& content) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
}

// A dataset directory beside an unrelated "outside" directory that links point into.
class DataOps : public testing::Test {
 protected:
  void SetUp() override {
    // The test name in the path keeps each test's tree apart from the others.
    base_ =
        fs::temp_directory_path() / ("tavo-ops-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base_);
    data_ = base_ / "data";
    write(data_ / "a.bin", std::string(10, 'a'));  // chunks of 4: 3
    write(data_ / "sub/b.txt", "hello world!");    // 3 chunks
    // A zero-size file has no chunks, so its verified count is always 0.
    write(data_ / "sub/deeper/empty", "");
    fs::create_directories(data_ / "emptydir");
    write(base_ / "outside/keep.txt", "keep");
    // The relative target leads out of data into the sibling outside directory.
    fs::create_symlink("../outside", data_ / "escape");
    fs::create_symlink("a.bin", data_ / "sub/alias");
  }
  void TearDown() override { fs::remove_all(base_); }

  // The stop flag stays false and progress reports are discarded; threads defaults to 2 so that
  // one test can compare against a single-threaded run.
  created_tavo create(unsigned threads = 2) {
    std::atomic<bool> stop{false};
    return create_manifest({data_, "Name", "Desc", 4, checksum_algo::sha256, threads}, stop,
                           [](const nlohmann::json&) {});
  }

  // base_ is the root because manifest paths begin with "data/"; value() assumes verification
  // returned bitmaps.
  std::vector<std::uint64_t> verified_counts(const manifest& m) {
    std::atomic<bool> stop{false};
    auto bitmaps = verify_data(m, base_, 3, stop, [](const std::string&, std::uint64_t) {});
    std::vector<std::uint64_t> counts;
    for (const auto& b : bitmaps.value()) counts.push_back(b.count());
    return counts;
  }

  fs::path base_, data_;
};

TEST_F(DataOps, CreateRecordsLinksWithoutFollowingThem) {
  const created_tavo t = create();
  // The directory is the parent of the input, which keeps the dataset's own name inside each path.
  EXPECT_EQ(t.directory, base_);
  // Only regular files count: a.bin, b.txt and the empty file; links are kept apart and nothing
  // under outside is reached.
  ASSERT_EQ(t.m.files.size(), 3u);
  EXPECT_EQ(t.m.files[0].path, "data/a.bin");
  EXPECT_EQ(t.m.files[1].path, "data/sub/b.txt");
  // 12 bytes in chunks of 4 gives 3 checksums.
  EXPECT_EQ(t.m.files[1].checksums.size(), 3u);
  EXPECT_EQ(t.m.directories.front().path, "data");
  // Both links are recorded, escape before sub/alias, with the target stored as the link's own
  // text.
  ASSERT_EQ(t.m.links.size(), 2u);
  EXPECT_EQ(t.m.links[0].path, "data/escape");
  EXPECT_EQ(t.m.links[0].target, "../outside");
  for (const auto& f : t.m.files) EXPECT_EQ(f.path.find("keep"), std::string::npos);
  EXPECT_EQ(t.m.id, derive_id(t.m));
  // The manifest written out is accepted by the reader, id and all.
  EXPECT_EQ(manifest_from_json(manifest_to_json(t.m)).id, t.m.id);
  // The thread count does not change the result.
  EXPECT_EQ(create(1).m.files[1].checksums, t.m.files[1].checksums);
}

TEST_F(DataOps, CreateRefusesWhatItCannotDescribe) {
  // Returns the tavo_errc thrown by create_manifest, or nullopt if the creation succeeded.
  auto code = [](const fs::path& input) -> std::optional<tavo_errc> {
    std::atomic<bool> stop{false};
    try {
      create_manifest({input, "", "", 4, checksum_algo::sha256, 1}, stop,
                      [](const nlohmann::json&) {});
    } catch (const tavo_error& e) {
      return e.code();
    }
    return std::nullopt;
  };
  EXPECT_EQ(code(data_ / "emptydir"), tavo_errc::directory_empty);
  EXPECT_EQ(code(base_ / "missing"), tavo_errc::io_not_found);
  // A device node is neither a regular file nor a directory, so it cannot be described.
  EXPECT_EQ(code("/dev/null"), tavo_errc::invalid_input_type);
  // A backslash in a file name is a form a manifest path may not hold, so the whole tree is
  // refused.
  write(data_ / "bad\\name", "x");
  EXPECT_EQ(code(data_), tavo_errc::invalid_format);
}

TEST_F(DataOps, CreateStopsWhenAsked) {
  // The stop flag is set before the call, so creation must throw create_cancelled instead of
  // returning.
  std::atomic<bool> stop{true};
  try {
    create_manifest({data_, "", "", 4, checksum_algo::sha256, 1}, stop,
                    [](const nlohmann::json&) {});
    ADD_FAILURE() << "not cancelled";
  } catch (const tavo_error& e) {
    EXPECT_EQ(e.code(), tavo_errc::create_cancelled);
  }
}

TEST_F(DataOps, VerifyFindsExactlyTheDamagedChunks) {
  const manifest m = create().m;
  // a.bin and b.txt each have 3 good chunks; the empty file has none.
  EXPECT_EQ(verified_counts(m), (std::vector<std::uint64_t>{3, 3, 0}));

  {  // second chunk of a.bin
    std::fstream f(data_ / "a.bin", std::ios::in | std::ios::out | std::ios::binary);
    // Offset 5 falls in bytes 4 to 7, which is chunk 1 at chunk size 4.
    f.seekp(5);
    f.put('X');
  }
  fs::resize_file(data_ / "sub/b.txt", 9);  // last chunk short
  std::atomic<bool> stop{false};
  auto bitmaps = verify_data(m, base_, 2, stop, [](const std::string&, std::uint64_t) {}).value();
  EXPECT_TRUE(bitmaps[0].test(0));
  EXPECT_FALSE(bitmaps[0].test(1));
  EXPECT_TRUE(bitmaps[0].test(2));
  // Cutting b.txt to 9 bytes leaves chunks 0 and 1 (bytes 0 to 7) whole, while chunk 2 keeps 1
  // byte of its 4 and fails.
  EXPECT_EQ(bitmaps[1].count(), 2u);
  EXPECT_FALSE(bitmaps[1].test(2));

  fs::remove(data_ / "a.bin");
  // A missing file gives 0 good chunks rather than an error, and the other files are still
  // counted.
  EXPECT_EQ(verified_counts(m), (std::vector<std::uint64_t>{0, 2, 0}));
}

TEST_F(DataOps, VerifyNeverReadsThroughALink) {
  const manifest m = create().m;
  // The same bytes, but reached through a directory link: not this dataset's data.
  fs::rename(data_ / "sub", base_ / "outside/sub");
  fs::create_symlink("../outside/sub", data_ / "sub");
  // b.txt now lies behind a directory link and counts 0, though its bytes are unchanged.
  EXPECT_EQ(verified_counts(m), (std::vector<std::uint64_t>{3, 0, 0}));
  fs::remove(data_ / "sub");
  fs::rename(base_ / "outside/sub", data_ / "sub");
  // Putting the real directory back restores the count, so the 0 came from the link, not from the
  // bytes.
  EXPECT_EQ(verified_counts(m), (std::vector<std::uint64_t>{3, 3, 0}));
}

TEST_F(DataOps, DeleteRemovesOnlyListedEntriesAndNeverFollowsLinks) {
  const manifest m = create().m;
  // This file is not in the manifest, so it must survive the deletion.
  write(data_ / "sub/unrelated.txt", "mine");
  // A directory swapped for a link after creation must not lead the deleter outside.
  fs::rename(data_ / "sub/deeper", base_ / "moved-deeper");
  fs::create_symlink(base_ / "moved-deeper", data_ / "sub/deeper");

  delete_data(m, base_);

  EXPECT_FALSE(fs::exists(data_ / "a.bin"));
  EXPECT_FALSE(fs::exists(data_ / "sub/b.txt"));
  // is_symlink is used because exists would follow the link to its target.
  EXPECT_FALSE(fs::is_symlink(data_ / "escape"));
  EXPECT_FALSE(fs::exists(data_ / "emptydir"));
  EXPECT_TRUE(fs::exists(data_ / "sub/unrelated.txt"));
  EXPECT_TRUE(fs::exists(base_ / "outside/keep.txt"));
  // The deleter did not go through the swapped-in link, so the file now outside the dataset
  // remains.
  EXPECT_TRUE(fs::exists(base_ / "moved-deeper/empty"));
  EXPECT_TRUE(fs::exists(data_));  // still holds sub/unrelated.txt
  fs::remove(data_ / "sub/unrelated.txt");
  fs::remove(data_ / "sub/deeper");
  // With the unlisted file and the planted link gone, a second run can remove data itself.
  delete_data(m, base_);
  EXPECT_FALSE(fs::exists(data_));
  EXPECT_TRUE(fs::exists(base_ / "outside/keep.txt"));
}

TEST_F(DataOps, ALinkGivenAsInputIsCreatedFromWhereItLeads) {
  // The input is a link to data_, not data_ itself.
  fs::create_symlink(data_, base_ / "shortcut");
  std::atomic<bool> stop{false};
  const created_tavo t = create_manifest({base_ / "shortcut", "", "", 4, checksum_algo::sha256, 1},
                                         stop, [](const nlohmann::json&) {});
  // The directory is taken from where the link leads, so paths still start with "data/" and
  // verification under base_ finds the real files.
  EXPECT_EQ(t.directory, base_);
  EXPECT_EQ(t.m.files.at(0).path, "data/a.bin");
  EXPECT_EQ(verified_counts(t.m), (std::vector<std::uint64_t>{3, 3, 0}));
}

TEST(TreeWalker, SingleFileIsRelativeToItsDirectory) {
  const auto dir = fs::temp_directory_path() / ("tavo-walk-" + std::to_string(::getpid()));
  write(dir / "one.txt", "1");
  // For a single file, the root is its parent directory and the only path is the bare file name.
  const walked_tree tree = walk_tree(dir / "one.txt");
  EXPECT_EQ(tree.root, dir);
  ASSERT_EQ(tree.files.size(), 1u);
  EXPECT_EQ(tree.files[0].path, "one.txt");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace engine::tavo
