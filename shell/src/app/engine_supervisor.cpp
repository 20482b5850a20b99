/*
 * Finds the engine binary next to the running executable or in a resource directory, and makes it
 * executable when `runnable_mode` asks for it. It then spawns the engine with the built command
 * and environment. Standard input always comes from /dev/null. Output goes to pipes in debug mode,
 * where detached threads relay each line to the pages through the event hub, and to /dev/null
 * otherwise. Most failures end the process through `fatal`; the data directory reports its errors
 * as `setup_error`.
 */
#include "app/engine_supervisor.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "app/fatal.hpp"
#include "base/engine_command.hpp"
#include "base/engine_location.hpp"
#include "base/environment.hpp"
#include "base/line_reader.hpp"
#include "base/xdg_dirs.hpp"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

fs::path locate_engine() {
  std::error_code ec;
  // The running binary's path; the engine is looked for relative to its directory.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) fatal("Failed to get current exe path", ec.message());
  const fs::path dir = exe.parent_path();
  if (!exe.has_parent_path()) fatal("Failed to get exe parent dir");
  return choose_engine(dir, resource_directory(dir, process_environment()),
                       [](const fs::path& candidate) {
                         // A candidate counts as present when `stat` succeeds on it.
                         struct stat info {};
                         return ::stat(candidate.c_str(), &info) == 0;
                       });
}

void make_runnable(const fs::path& engine) {
  struct stat info {};
  if (::stat(engine.c_str(), &info) != 0) return;
  // The mode is changed only when `runnable_mode` returns one; if `stat` fails, the file is left
  // as it is.
  if (auto mode = runnable_mode(info.st_mode & 07777)) ::chmod(engine.c_str(), *mode);
}

// The pointers point into the strings' buffers, so the vector must stay alive and unresized until
// spawning. The trailing null ends the array as exec-style calls require.
std::vector<char*> c_strings(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (auto& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

struct pipe_pair {
  unique_fd read;
  unique_fd write;
};

pipe_pair make_pipe() {
  int fds[2];
  // Close-on-exec keeps both ends out of every spawned program. The `dup2` actions give the engine
  // its own copies as stdout and stderr without that flag.
  if (pipe2(fds, O_CLOEXEC) != 0) fatal("Failed to spawn backend", std::strerror(errno));
  return {unique_fd(fds[0]), unique_fd(fds[1])};
}

// posix_spawn's file actions, released with their destroy call.
class spawn_actions {
 public:
  spawn_actions() { posix_spawn_file_actions_init(&actions_); }
  ~spawn_actions() { posix_spawn_file_actions_destroy(&actions_); }
  spawn_actions(const spawn_actions&) = delete;
  spawn_actions& operator=(const spawn_actions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

}  // namespace

fs::path prepare_data_directory() {
  auto dir = data_directory(process_environment());
  // Caught by the activate handler and reported as a setup failure.
  if (!dir) throw setup_error("unknown path");
  std::error_code ec;
  fs::create_directories(*dir, ec);
  if (ec) throw setup_error(ec.message());
  return *dir;
}

engine_process start_engine(const launch_context& launch, const fs::path& data_dir,
                            const std::string& secret) {
  const fs::path engine = locate_engine();
  make_runnable(engine);
  auto command = build_engine_command(engine, data_dir.string(), launch.port,
                                      process_environment_entries(), secret);

  // `argv[0]` is the program path, followed by the built arguments.
  std::vector<std::string> argv{command.program.string()};
  argv.insert(argv.end(), command.arguments.begin(), command.arguments.end());
  auto argv_ptrs = c_strings(argv);
  auto env_ptrs = c_strings(command.environment);

  spawn_actions actions;
  posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pipe_pair out, err;
  // In the non-debug branch, `out` and `err` stay empty, so the engine process holds no readable
  // pipes. The parent's write ends close when `out` and `err` go out of scope on return, so the
  // readers see end-of-file once the engine exits.
  if (launch.debug) {
    out = make_pipe();
    err = make_pipe();
    posix_spawn_file_actions_adddup2(actions.get(), out.write.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(actions.get(), err.write.get(), STDERR_FILENO);
  } else {
    posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  pid_t pid = 0;
  int error =
      posix_spawn(&pid, engine.c_str(), actions.get(), nullptr, argv_ptrs.data(), env_ptrs.data());
  // `posix_spawn` returns its error number instead of setting errno.
  if (error != 0) fatal("Failed to spawn backend", std::strerror(error));
  return engine_process(pid, std::move(out.read), std::move(err.read));
}

void start_output_pumps(engine_process& engine, const std::shared_ptr<event_hub>& hub) {
  const auto start = [&hub](unique_fd fd, std::string event) {
    // Each thread owns its read end and a copy of the hub pointer, so the hub stays alive for as
    // long as the thread reads.
    std::thread([fd = std::move(fd), event = std::move(event), hub]() mutable {
      read_lines(std::move(fd), [&](std::string line) { hub->post(event, std::move(line)); });
    }).detach();
  };
  // `std::thread` throws `system_error` when it cannot start a thread.
  try {
    start(engine.take_stdout(), "backend-stdout");
    start(engine.take_stderr(), "backend-stderr");
  } catch (const std::system_error& error) {
    fatal("failed to spawn thread", error.what());
  }
}

}  // namespace quorvane
