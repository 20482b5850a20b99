/*
 * Starts external programs with posix_spawnp, with standard input from /dev/null and, for
 * run_program, standard output discarded. start builds the null-terminated argument array and the
 * file actions. wait_for reaps the child and maps its status, either on a detached thread
 * (spawn_detached) or inline (run_program).
 */
#include "process/program.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <system_error>
#include <thread>

extern char** environ;

namespace engine::process {

namespace {

class file_actions {
 public:
  file_actions() { posix_spawn_file_actions_init(&actions_); }
  ~file_actions() { posix_spawn_file_actions_destroy(&actions_); }
  file_actions(const file_actions&) = delete;
  file_actions& operator=(const file_actions&) = delete;

  void null(int fd, int flags) {
    posix_spawn_file_actions_addopen(&actions_, fd, "/dev/null", flags, 0);
  }
  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

pid_t start(const std::vector<std::string>& argv, bool quiet) {
  std::vector<char*> args;
  // These pointers borrow argv's strings, which stay alive for the whole spawn call.
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  file_actions files;
  files.null(0, O_RDONLY);
  if (quiet) files.null(1, O_WRONLY);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], files.get(), nullptr, args.data(), environ);
  // posix_spawnp returns the error number instead of setting errno, so rc feeds system_error
  // directly.
  if (rc != 0) throw std::system_error(rc, std::generic_category(), argv.front());
  return pid;
}

int wait_for(pid_t pid) {
  int status = 0;
  // The wait is retried on EINTR so a signal does not leave the child unreaped. A child ended by a
  // signal also yields -1.
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

void spawn_detached(const std::vector<std::string>& argv) {
  pid_t pid = start(argv, false);
  // The detached thread only reaps the child so it does not linger as a zombie; its exit status is
  // dropped.
  std::thread([pid] { wait_for(pid); }).detach();
}

int run_program(const std::vector<std::string>& argv) {
  try {
    return wait_for(start(argv, true));
  } catch (const std::system_error&) {
    return -1;
  }
}

}  // namespace engine::process
