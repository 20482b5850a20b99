#pragma once

#include <sys/types.h>

#include <mutex>
#include <optional>

#include "base/unique_fd.hpp"

namespace quorvane {

// The running engine: its process id, a process file descriptor where the kernel offers one, and
// the read ends of its output pipes until the pumps take them.
class engine_process {
 public:
  engine_process(pid_t pid, unique_fd stdout_pipe, unique_fd stderr_pipe);

  unique_fd take_stdout() { return std::move(stdout_); }
  unique_fd take_stderr() { return std::move(stderr_); }

  // SIGKILL unless it has already ended, then reaps it. Errors are ignored: nothing can be done.
  void kill_and_wait();

 private:
  pid_t pid_;
  unique_fd pidfd_;
  unique_fd stdout_;
  unique_fd stderr_;
};

// The shared slot for the engine: filled once by the setup step, emptied once at exit.
class engine_slot {
 public:
  void store(engine_process process);
  std::optional<engine_process> take();

 private:
  std::mutex mutex_;
  std::optional<engine_process> process_;
};

}  // namespace quorvane
