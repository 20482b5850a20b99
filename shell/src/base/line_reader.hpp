#pragma once

#include <functional>
#include <string>

#include "base/unique_fd.hpp"

namespace quorvane {

// Reads `fd` line by line through an 8192-byte buffer until end of stream or a read error, handing
// each line to `on_line` without its "\n" and a "\r" right before it; a last line without "\n" is
// handed over too. Closes the descriptor when done.
void read_lines(unique_fd fd, const std::function<void(std::string line)>& on_line);

}  // namespace quorvane
