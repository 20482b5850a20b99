/*
 * Splits a file descriptor's stream into lines through stdio getline, passing each line to a
 * callback.
 */
#include "base/line_reader.hpp"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace quorvane {
namespace {

struct file_closer {
  void operator()(FILE* file) const { std::fclose(file); }
};
struct free_deleter {
  void operator()(char* memory) const { std::free(memory); }
};

}  // namespace

void read_lines(unique_fd fd, const std::function<void(std::string line)>& on_line) {
  std::unique_ptr<FILE, file_closer> stream(fdopen(fd.get(), "r"));
  if (!stream) return;
  // The FILE now owns the descriptor; when fdopen fails, unique_fd still closes it.
  fd.release();
  std::setvbuf(stream.get(), nullptr, _IOFBF, 8192);

  char* raw = nullptr;
  std::size_t capacity = 0;
  ssize_t length;
  while ((length = getline(&raw, &capacity, stream.get())) >= 0) {
    // The byte count from getline is used, so embedded NUL bytes stay in the line.
    std::string line(raw, static_cast<std::size_t>(length));
    if (line.ends_with('\n')) {
      line.pop_back();
      if (line.ends_with('\r')) line.pop_back();
    }
    on_line(std::move(line));
  }
  std::unique_ptr<char, free_deleter> buffer(raw);
}

}  // namespace quorvane
