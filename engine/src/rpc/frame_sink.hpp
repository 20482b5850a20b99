#pragma once

#include <memory>
#include <string>

namespace engine::rpc {

// One connection's outgoing side. Called on the io thread only.
class frame_sink {
 public:
  virtual ~frame_sink() = default;
  // A response: always queued (the connection stops reading while its queue is full).
  virtual void send_response(std::shared_ptr<const std::string> frame) = 0;
  // An event: dropped when the connection's queue is full, so a slow client never holds anybody up.
  virtual void send_event(std::shared_ptr<const std::string> frame) = 0;
};

}  // namespace engine::rpc
