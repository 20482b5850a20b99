/*
 * Listens on loopback only, always on IPv4 and also on IPv6 when that works, and starts a session
 * for each accepted socket. The constructor binds the listeners, start begins one accept loop per
 * acceptor, and stop closes them, which ends each loop through operation_aborted.
 */
#include "rpc/server.hpp"

#include <boost/asio/ip/v6_only.hpp>
#include <iostream>

namespace engine::rpc {

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

std::unique_ptr<tcp::acceptor> open_acceptor(asio::io_context& io, const tcp::endpoint& where,
                                             boost::system::error_code& ec) {
  auto acceptor = std::make_unique<tcp::acceptor>(io);
  if (acceptor->open(where.protocol(), ec)) return nullptr;
  // A failure to set this option is not acted on, because bind overwrites ec.
  acceptor->set_option(asio::socket_base::reuse_address(true), ec);
  // v6_only keeps the IPv6 socket from also claiming IPv4 traffic on the same port.
  if (where.protocol() == tcp::v6()) acceptor->set_option(asio::ip::v6_only(true), ec);
  if (acceptor->bind(where, ec)) return nullptr;
  if (acceptor->listen(asio::socket_base::max_listen_connections, ec)) return nullptr;
  return acceptor;
}

}  // namespace

server::server(asio::io_context& io, std::uint16_t port, const dispatcher& routes, event_bus& bus,
               handshake_policy policy, session_limits limits)
    : io_(io), routes_(routes), bus_(bus), policy_(std::move(policy)), limits_(limits) {
  boost::system::error_code ec;
  auto v4 = open_acceptor(io, {asio::ip::address_v4::loopback(), port}, ec);
  if (!v4) throw boost::system::system_error(ec, "listen on 127.0.0.1:" + std::to_string(port));
  // With port 0 the system picks a free port. Reading it back lets the IPv6 listener use the same
  // number.
  port_ = v4->local_endpoint().port();
  acceptors_.push_back(std::move(v4));
  // A failed IPv6 listen is not an error; the server then runs on IPv4 alone.
  if (auto v6 = open_acceptor(io, {asio::ip::address_v6::loopback(), port_}, ec))
    acceptors_.push_back(std::move(v6));
}

void server::start() {
  for (auto& acceptor : acceptors_) do_accept(*acceptor);
}

void server::stop() {
  for (auto& acceptor : acceptors_) {
    boost::system::error_code ignored;
    acceptor->close(ignored);
  }
}

void server::do_accept(tcp::acceptor& acceptor) {
  acceptor.async_accept([this, &acceptor](boost::system::error_code ec, tcp::socket socket) {
    // Closing the acceptor in stop ends the loop here without arming another accept.
    if (ec == asio::error::operation_aborted) return;
    if (ec) {
      std::cerr << "accept: " << ec.message() << "\n";
    } else {
      // Each accepted connection takes the next value of the counter as its connection id.
      std::make_shared<session>(std::move(socket), next_connection_++, routes_, bus_, policy_,
                                limits_)
          ->start();
    }
    // The accept is re-armed after both errors and successes, so one failed accept does not stop
    // listening.
    do_accept(acceptor);
  });
}

}  // namespace engine::rpc
