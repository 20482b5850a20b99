#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine::tavo {

// One thread that runs posted jobs in order. Long jobs (hashing, copying) run here rather than
// on the shared worker pool so they never starve short requests. Joins on destruction after
// dropping the jobs not started.
class serial_worker {
 public:
  serial_worker();
  ~serial_worker();
  serial_worker(const serial_worker&) = delete;
  serial_worker& operator=(const serial_worker&) = delete;

  void post(std::function<void()> job);

 private:
  void run(std::stop_token stop);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<std::function<void()>> jobs_;
  std::jthread thread_;
};

}  // namespace engine::tavo
