/*
 * Checks that run_chunks splits files into fixed-size chunks and reports each chunk's digest
 * exactly once, whatever the thread count. Five files are written, three of them empty, and run
 * with chunk size 4 and sha256 on 1, 3 and 16 threads. The callback results are gathered into a
 * map keyed by file index and chunk index, which must equal the same expected map every time.
 */
#include "tavo/chunk_runner.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>

#include "tavo/chunk_digest.hpp"

namespace fs = std::filesystem;

namespace engine::tavo {
namespace {

// Empty files before, between and after the others must not shift which chunk is which.
TEST(ChunkRunner, VisitsEveryChunkOnceWhateverTheThreadCount) {
  const fs::path dir = fs::temp_directory_path() / ("tavo-runner-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::pair<const char*, std::string> files[] = {
      {"e1", ""}, {"a", "abcdefghij"}, {"e2", ""}, {"b", "0123"}, {"e3", ""}};
  std::vector<chunk_source> sources;
  for (const auto& [name, content] : files) {
    std::ofstream(dir / name) << content;
    // Each source gives the directory, the file name and the size of the content just written.
    sources.push_back({dir, name, content.size()});
  }
  chunk_digest digest(checksum_algo::sha256);
  auto chunk_hex = [&](const std::string& text) {
    return digest.hex(std::as_bytes(std::span(text)));
  };
  // Keys are (index into sources, chunk index): "a" is index 1 and 10 bytes split into 4+4+2, "b"
  // is index 3 with one full chunk, and the empty files 0, 2 and 4 give no chunks at all.
  const std::map<std::pair<std::size_t, std::uint64_t>, std::string> expected = {
      {{1, 0}, chunk_hex("abcd")},
      {{1, 1}, chunk_hex("efgh")},
      {{1, 2}, chunk_hex("ij")},
      {{3, 0}, chunk_hex("0123")}};

  // 16 threads is more than the four chunks, so some threads get no work.
  for (unsigned threads : {1u, 3u, 16u}) {
    std::mutex mutex;
    std::map<std::pair<std::size_t, std::uint64_t>, std::string> seen;
    const bool finished =
        run_chunks(sources, {checksum_algo::sha256, 4, threads, nullptr},
                   [&](file_index f, chunk_index c, const chunk_result& r) {
                     // The callback can run on several threads at once, so the shared map is
                     // guarded.
                     std::lock_guard lock(mutex);
                     // emplace returns false for a pair already seen, which flags a chunk reported
                     // twice; a result with no value is recorded as empty text, so it cannot match
                     // a digest.
                     EXPECT_TRUE(seen.emplace(std::pair(f.value, c.value), r.value_or("")).second);
                   });
    // run_chunks returns true here because nothing asks it to stop.
    EXPECT_TRUE(finished);
    EXPECT_EQ(seen, expected) << threads << " threads";
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace engine::tavo
