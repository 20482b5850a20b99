#include "tavo/data_mover.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tavo/manifest_id.hpp"

namespace fs = std::filesystem;

namespace engine::tavo {
namespace {

// A journalled move cut short at some point: which files already reached the target, and
// whether the copy had been marked complete. Recovery must leave every file in one directory.
struct cut_short {
  const char* what;
  bool copying;
  bool copied;
  int files_at_target;  // of three, in manifest order; the rest are still at the source
  bool part_at_target;  // a half-written copy lies beside them
  bool expect_target;
};

class RecoverMove : public testing::TestWithParam<cut_short> {
 protected:
  void SetUp() override {
    base_ = fs::temp_directory_path() / ("tavo-recover-" + std::to_string(::getpid()));
    fs::remove_all(base_);
    m_.chunk_size = 4;
    m_.directories = {{"set"}, {"set/sub"}};
    for (const char* path : {"set/a", "set/sub/b", "set/sub/c"}) m_.files.push_back({path, 1, {}});
    m_.id = derive_id(m_);
  }
  void TearDown() override { fs::remove_all(base_); }

  static void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  fs::path base_;
  manifest m_;
};

TEST_P(RecoverMove, LeavesEveryFileInTheDirectoryItReturns) {
  const cut_short& c = GetParam();
  const fs::path source = base_ / "from", target = base_ / "to";
  for (int i = 0; i < 3; ++i) {
    const auto& path = m_.files[static_cast<std::size_t>(i)].path;
    if (i < c.files_at_target) {
      write(target / path, path);
      if (!c.copying) continue;  // a rename leaves nothing behind
    }
    write(source / path, path);
  }
  if (c.part_at_target) write(target / (m_.files[2].path + ".tavo-part"), "hal");
  write(source / "set/unrelated", "stays");

  const fs::path result = recover_move(m_, {m_.id, source, target, c.copying, c.copied});

  EXPECT_EQ(result, c.expect_target ? target : source) << c.what;
  const fs::path other = c.expect_target ? source : target;
  for (const auto& f : m_.files) {
    EXPECT_TRUE(fs::exists(result / f.path)) << c.what << ": " << f.path;
    EXPECT_FALSE(fs::exists(other / f.path)) << c.what << ": " << f.path;
  }
  EXPECT_FALSE(fs::exists(target / "set/sub/c.tavo-part")) << c.what;
  EXPECT_TRUE(fs::exists(source / "set/unrelated")) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    CutShort, RecoverMove,
    testing::Values(cut_short{"rename, none moved", false, false, 0, false, true},
                    cut_short{"rename, one moved", false, false, 1, false, true},
                    cut_short{"rename, all moved", false, false, 3, false, true},
                    cut_short{"copy, one copied, one half", true, false, 1, true, false},
                    cut_short{"copy, all copied, not marked", true, false, 3, false, false},
                    cut_short{"copy, marked copied", true, true, 3, false, true}));

}  // namespace
}  // namespace engine::tavo
