#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace engine::tavo {

// Calls `tick` every `period` on its own thread until destroyed, then once more, so progress is
// reported a few times a second however fast the work goes, and its final state always.
class progress_ticker {
 public:
  progress_ticker(std::chrono::milliseconds period, std::function<void()> tick);
  ~progress_ticker();
  progress_ticker(const progress_ticker&) = delete;
  progress_ticker& operator=(const progress_ticker&) = delete;

 private:
  std::function<void()> tick_;
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::jthread thread_;
};

inline constexpr std::chrono::milliseconds progress_period{250};

}  // namespace engine::tavo
