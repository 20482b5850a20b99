/*
 * Implements the one-time answer to a request. Every responder copy shares one state, whose atomic
 * flag lets only the first result or error through and whose destructor sends INTERNAL_ERROR when
 * no copy answered. Frames are built on the calling thread and posted to the io executor, where
 * the sink sends them if its connection still exists.
 */
#include "rpc/responder.hpp"

#include <atomic>
#include <boost/asio/post.hpp>

namespace engine::rpc {

namespace {

void deliver(const boost::asio::any_io_executor& io, const std::weak_ptr<frame_sink>& sink,
             std::string frame) {
  auto text = std::make_shared<const std::string>(std::move(frame));
  // The weak sink is locked on the io thread, so a connection closed in the meantime simply drops
  // the frame.
  boost::asio::post(io, [sink, text] {
    if (auto target = sink.lock()) target->send_response(text);
  });
}

}  // namespace

struct responder::state {
  state(boost::asio::any_io_executor io, nlohmann::json id, std::weak_ptr<frame_sink> sink)
      : io(std::move(io)), id(std::move(id)), sink(std::move(sink)) {}

  ~state() {
    // This runs when the last copy is destroyed. The exchange makes it yield to any answer that
    // already claimed the flag.
    if (!done.exchange(true))
      deliver(io, sink, error_frame(id, error_code::internal_error, "request was not answered"));
  }

  // exchange returns the old value, so among concurrent callers exactly one sees false and goes on
  // to answer.
  bool claim() { return !done.exchange(true); }

  boost::asio::any_io_executor io;
  nlohmann::json id;
  std::weak_ptr<frame_sink> sink;
  std::atomic<bool> done{false};
};

responder::responder(boost::asio::any_io_executor io, nlohmann::json id,
                     std::weak_ptr<frame_sink> sink)
    : state_(std::make_shared<state>(std::move(io), std::move(id), std::move(sink))) {}

void responder::result(nlohmann::json value) const {
  // The frame is built only after the claim succeeds, so a late duplicate costs nothing.
  if (state_->claim()) deliver(state_->io, state_->sink, result_frame(state_->id, value));
}

void responder::error(error_code code, std::string detail) const {
  if (state_->claim()) deliver(state_->io, state_->sink, error_frame(state_->id, code, detail));
}

bool responder::answered() const {
  return state_->done.load();
}

std::string result_frame(const nlohmann::json& id, const nlohmann::json& value) {
  return nlohmann::json{{"id", id}, {"result", value}}.dump(
      -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string error_frame(const nlohmann::json& id, error_code code, const std::string& detail) {
  nlohmann::json frame{{"id", id}, {"error", to_string(code)}};
  // An empty detail omits errorDetail entirely rather than sending an empty string.
  if (!detail.empty()) frame["errorDetail"] = detail;
  return frame.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine::rpc
