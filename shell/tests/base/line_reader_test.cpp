/*
 * Feeds bytes through a pipe into read_lines and checks how they are split. Lines end at \n, one
 * \r directly before it is dropped, an unterminated tail is still delivered, and all other bytes
 * pass through unchanged.
 */
#include "base/line_reader.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

namespace quorvane {
namespace {

std::vector<std::string> lines_of(const std::string& written) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  unique_fd read_end(fds[0]);
  unique_fd write_end(fds[1]);
  // Writing on a separate thread keeps a large write from blocking before reading starts, and
  // resetting write_end gives the reader its end of file.
  std::thread writer([&] {
    EXPECT_EQ(write(write_end.get(), written.data(), written.size()), ssize_t(written.size()));
    write_end.reset();
  });
  std::vector<std::string> lines;
  read_lines(std::move(read_end), [&](std::string line) { lines.push_back(std::move(line)); });
  writer.join();
  return lines;
}

TEST(LineReader, SplitsLikeTheEngineWroteThem) {
  using lines = std::vector<std::string>;
  // "two cr\r\r\n" keeps one \r, so only the \r right before \n is removed.
  const std::vector<std::pair<std::string, lines>> cases = {
      {"", {}},
      {"one\n", {"one"}},
      {"crlf\r\n", {"crlf"}},
      {"\n", {""}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"unterminated", {"unterminated"}},
      {"a\nlast", {"a", "last"}},
      {"cr inside\r here\n", {"cr inside\r here"}},
      {"two cr\r\r\n", {"two cr\r"}},
      {"\x1b[1;31mERROR\x1b[0m\n", {"\x1b[1;31mERROR\x1b[0m"}},
      {std::string("nul\0byte\n", 9), {std::string("nul\0byte", 8)}},
      {"bad \xff utf8\n", {"bad \xff utf8"}},
      {std::string(20000, 'x') + "\n", {std::string(20000, 'x')}},
  };
  for (const auto& [written, expected] : cases) EXPECT_EQ(lines_of(written), expected) << written;
}

}  // namespace
}  // namespace quorvane
