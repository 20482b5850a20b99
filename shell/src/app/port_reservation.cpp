/*
 * Picks a free loopback TCP port by binding to port 0 and returning the assigned number as the
 * listener closes.
 */
#include "app/port_reservation.hpp"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

namespace quorvane {

std::uint16_t reserve_loopback_port() {
  namespace ip = boost::asio::ip;
  boost::asio::io_context io;
  ip::tcp::acceptor listener(io, ip::tcp::endpoint(ip::address_v4::loopback(), 0));
  return listener.local_endpoint().port();
}

}  // namespace quorvane
