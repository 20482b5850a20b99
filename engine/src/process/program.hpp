#pragma once

#include <string>
#include <vector>

namespace engine::process {

// Both start argv[0] (looked up in PATH) with exactly these arguments, never through a shell,
// with standard input from /dev/null.

// Does not wait; the child is reaped in the background. Throws std::system_error when it cannot
// be started.
void spawn_detached(const std::vector<std::string>& argv);

// Waits, with standard output to /dev/null. Returns the exit status, or -1 when the program could
// not be started or did not exit normally.
int run_program(const std::vector<std::string>& argv);

}  // namespace engine::process
