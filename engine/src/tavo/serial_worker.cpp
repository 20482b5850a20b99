/*
 * Runs posted jobs one at a time, in post order, on a single jthread. A stop ends the loop only
 * once the queue is empty, because the stop-aware wait still returns true while jobs remain.
 */
#include "tavo/serial_worker.hpp"

namespace engine::tavo {

serial_worker::serial_worker() : thread_([this](std::stop_token stop) { run(stop); }) {}

serial_worker::~serial_worker() {
  thread_.request_stop();
  thread_.join();
}

void serial_worker::post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void serial_worker::run(std::stop_token stop) {
  while (true) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      if (!wake_.wait(lock, stop, [this] { return !jobs_.empty(); })) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // The job runs outside the lock, so post never waits for a running job.
    job();
  }
}

}  // namespace engine::tavo
