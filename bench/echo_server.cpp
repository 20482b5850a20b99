// The reference for bench/engine-rpc: a minimal Boost.Beast WebSocket server on 127.0.0.1 that
// sends every message back unchanged, one io_context thread, like the engine.
// Usage: bench-echo-server <port>   (0 picks a free port; the chosen one is printed)
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <cstdlib>
#include <iostream>
#include <memory>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using asio::ip::tcp;

// Each accepted connection gets one session, kept alive only by the shared_ptr copies bound into
// its pending handler. When a handler returns on an error without starting another operation, the
// last copy goes and the session closes.
class echo_session : public std::enable_shared_from_this<echo_session> {
 public:
  explicit echo_session(tcp::socket socket) : ws_(std::move(socket)) {}

  void start() {
    ws_.async_accept(beast::bind_front_handler(&echo_session::on_accept, shared_from_this()));
  }

 private:
  void on_accept(beast::error_code ec) {
    if (ec) return;
    do_read();
  }
  void do_read() {
    ws_.async_read(buffer_, beast::bind_front_handler(&echo_session::on_read, shared_from_this()));
  }
  void on_read(beast::error_code ec, std::size_t) {
    if (ec) return;
    // Echo in the frame type that was received, so text stays text and binary stays binary.
    ws_.text(ws_.got_text());
    ws_.async_write(buffer_.data(),
                    beast::bind_front_handler(&echo_session::on_write, shared_from_this()));
  }
  void on_write(beast::error_code ec, std::size_t) {
    if (ec) return;
    // Clears the echoed message only after the write completes, because async_write reads from
    // buffer_; the next read then starts with an empty buffer.
    buffer_.consume(buffer_.size());
    do_read();
  }

  websocket::stream<beast::tcp_stream> ws_;
  beast::flat_buffer buffer_;
};

void do_accept(tcp::acceptor& acceptor) {
  acceptor.async_accept([&acceptor](beast::error_code ec, tcp::socket socket) {
    if (!ec) std::make_shared<echo_session>(std::move(socket))->start();
    // Accepting again runs whether or not this accept failed, so one failed accept does not end
    // the server.
    do_accept(acceptor);
  });
}

int main(int argc, char** argv) {
  // A missing or non-numeric argument gives port 0, because atoi yields 0; the system then picks a
  // free port.
  auto port = static_cast<unsigned short>(argc > 1 ? std::atoi(argv[1]) : 0);
  asio::io_context io;
  tcp::acceptor acceptor(io, {asio::ip::address_v4::loopback(), port});
  std::cout << "listening on 127.0.0.1:" << acceptor.local_endpoint().port() << std::endl;
  do_accept(acceptor);
  io.run();
}
