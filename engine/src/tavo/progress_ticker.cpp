/*
 * Ticks from a jthread whose wait always returns false, so it wakes only on timeout or stop; the
 * destructor joins before one last tick.
 */
#include "tavo/progress_ticker.hpp"

namespace engine::tavo {

progress_ticker::progress_ticker(std::chrono::milliseconds period, std::function<void()> tick)
    : tick_(std::move(tick)), thread_([this, period](std::stop_token stop) {
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, stop, period, [] { return false; })) {
          if (stop.stop_requested()) break;
          tick_();
        }
      }) {}

progress_ticker::~progress_ticker() {
  thread_.request_stop();
  thread_.join();
  tick_();
}

}  // namespace engine::tavo
