#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <cstdint>
#include <memory>
#include <vector>

#include "rpc/handshake_policy.hpp"
#include "rpc/session.hpp"

namespace engine::rpc {

class dispatcher;
class event_bus;

// Accepts WebSocket clients on the loopback interface only: 127.0.0.1 always (failure to bind it
// throws), and [::1] on the same port when the system has IPv6 loopback, since "localhost" may
// resolve there first.
class server {
 public:
  server(boost::asio::io_context& io, std::uint16_t port, const dispatcher& routes, event_bus& bus,
         handshake_policy policy, session_limits limits = {});

  void start();
  void stop();
  std::uint16_t port() const { return port_; }

 private:
  void do_accept(boost::asio::ip::tcp::acceptor& acceptor);

  boost::asio::io_context& io_;
  const dispatcher& routes_;
  event_bus& bus_;
  handshake_policy policy_;
  session_limits limits_;
  std::vector<std::unique_ptr<boost::asio::ip::tcp::acceptor>> acceptors_;
  std::uint16_t port_ = 0;
  std::uint64_t next_connection_ = 1;
};

}  // namespace engine::rpc
