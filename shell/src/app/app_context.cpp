/*
 * Builds the application context on a dedicated thread with an 8 MiB stack and blocks until that
 * thread finishes. A `context_job` is shared with the thread: the thread fills either the result
 * or the captured exception, and the caller reads it only after `pthread_join`. Failure to create
 * the thread, or a build that throws or produces nothing, ends the process through `fatal`.
 */
#include "app/app_context.hpp"

#include <pthread.h>

#include <cstring>
#include <exception>
#include <optional>

#include "app/fatal.hpp"
#include "base/xdg_dirs.hpp"

namespace quorvane {
namespace {

constexpr std::size_t context_stack_size = 8 * 1024 * 1024;

// Written only by the worker thread and read only after the join, which orders the two accesses
// without a lock.
struct context_job {
  std::optional<app_context> result;
  std::exception_ptr failure;
};

void* build_on_thread(void* data) {
  auto* job = static_cast<context_job*>(data);
  try {
    job->result.emplace(
        app_context{"quorvane", "0.0.1", app_identifier, asset_store(embedded_assets)});
  } catch (...) {
    // The exception is stored instead of being allowed to leave the thread's start routine, so the
    // caller can describe it after the join.
    job->failure = std::current_exception();
  }
  return nullptr;
}

std::string describe(const std::exception_ptr& failure) {
  // Reached when the result is empty even though no exception was recorded.
  if (!failure) return "no context was built";
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

app_context build_app_context() {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  context_job job;
  pthread_t thread;
  int error = pthread_attr_setstacksize(&attributes, context_stack_size);
  // The thread is created only if the stack size was accepted; an error from either call reaches
  // the check below.
  if (error == 0) error = pthread_create(&thread, &attributes, build_on_thread, &job);
  pthread_attr_destroy(&attributes);
  if (error != 0) fatal("unable to create thread with 8MiB stack", std::strerror(error));
  pthread_join(thread, nullptr);
  if (job.failure || !job.result)
    fatal("The generated application context failed during creation", describe(job.failure), 101);
  return std::move(*job.result);
}

}  // namespace quorvane
