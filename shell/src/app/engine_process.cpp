/*
 * Holds the spawned engine's pid, an optional pidfd and its output pipe ends. `kill_and_wait`
 * kills and reaps the engine. `engine_slot` hands one process from setup to exit behind a mutex.
 */
#include "app/engine_process.hpp"

#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorvane {

engine_process::engine_process(pid_t pid, unique_fd stdout_pipe, unique_fd stderr_pipe)
    : pid_(pid),
      pidfd_(static_cast<int>(syscall(SYS_pidfd_open, pid, 0))),
      stdout_(std::move(stdout_pipe)),
      stderr_(std::move(stderr_pipe)) {}

void engine_process::kill_and_wait() {
  int status = 0;
  // A child already reaped here is not signalled, since its pid may have been reused.
  if (waitpid(pid_, &status, WNOHANG) == pid_) return;
  // Signals through the pidfd when one is held. If there is none, or sending fails, it falls back
  // to `kill` by pid.
  if (!pidfd_ || syscall(SYS_pidfd_send_signal, pidfd_.get(), SIGKILL, nullptr, 0) != 0)
    ::kill(pid_, SIGKILL);
  // Retries only when the wait is interrupted; any other error ends the loop.
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
}

void engine_slot::store(engine_process process) {
  std::lock_guard lock(mutex_);
  process_.emplace(std::move(process));
}

std::optional<engine_process> engine_slot::take() {
  std::lock_guard lock(mutex_);
  // Leaves the slot empty, so a later `take` returns nullopt.
  return std::exchange(process_, std::nullopt);
}

}  // namespace quorvane
