#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "rpc/error_code.hpp"
#include "rpc/frame_sink.hpp"

namespace engine::rpc {

// Answers one request. Copyable and usable from any thread: the frame is posted to the io thread.
// Only the first answer counts; later ones are ignored. If every copy is destroyed without an
// answer, the request is answered with INTERNAL_ERROR so that no call waits forever.
class responder {
 public:
  responder(boost::asio::any_io_executor io, nlohmann::json id, std::weak_ptr<frame_sink> sink);

  void result(nlohmann::json value) const;
  void error(error_code code, std::string detail = {}) const;
  bool answered() const;

 private:
  struct state;
  std::shared_ptr<state> state_;
};

// The text of a response frame; also used for answers that are sent without a responder.
std::string result_frame(const nlohmann::json& id, const nlohmann::json& value);
std::string error_frame(const nlohmann::json& id, error_code code, const std::string& detail);

}  // namespace engine::rpc
