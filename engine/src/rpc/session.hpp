#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "rpc/call.hpp"
#include "rpc/frame_sink.hpp"

namespace engine::rpc {

class dispatcher;
class event_bus;
class handshake_policy;

struct session_limits {
  std::size_t max_frame = 32 * 1024 * 1024;   // larger requests are refused with PARSE_ERROR
  std::size_t queue_bytes = 8 * 1024 * 1024;  // above this: events dropped, reading paused
};

// One WebSocket connection: checks the handshake, reads request frames one after the other,
// hands them to the dispatcher and writes the queued answers and events, one write in flight.
// Lives on the io thread.
class session : public frame_sink, public std::enable_shared_from_this<session> {
 public:
  session(boost::asio::ip::tcp::socket socket, std::uint64_t id, const dispatcher& routes,
          event_bus& bus, const handshake_policy& policy, session_limits limits);

  void start();
  void send_response(std::shared_ptr<const std::string> frame) override;
  void send_event(std::shared_ptr<const std::string> frame) override;

 private:
  void on_http_read(boost::beast::error_code ec, std::size_t n);
  void refuse(boost::beast::http::status status, std::string reason);
  void on_accept(boost::beast::error_code ec);
  void do_read();
  void on_read(boost::beast::error_code ec, std::size_t n);
  void handle_message();
  void handle_request(const std::string& text);
  void enqueue(std::shared_ptr<const std::string> frame);
  void write_next();
  void on_write(boost::beast::error_code ec, std::size_t n);
  void fail(boost::beast::error_code ec, const char* what);

  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  const dispatcher& routes_;
  event_bus& bus_;
  const handshake_policy& policy_;
  session_limits limits_;
  client_info client_;

  boost::beast::flat_buffer buffer_;
  std::optional<boost::beast::http::request_parser<boost::beast::http::empty_body>> parser_;
  std::string message_;
  bool oversize_ = false;

  std::deque<std::shared_ptr<const std::string>> queue_;
  std::size_t queued_bytes_ = 0;
  bool writing_ = false;
  bool read_paused_ = false;
  bool closed_ = false;
};

}  // namespace engine::rpc
