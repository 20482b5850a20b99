#pragma once

#include <cstdint>

namespace quorvane {

// Binds a listener to 127.0.0.1:0, reads the port the system chose and closes it again at once.
// Throws boost::system::system_error when the bind fails.
std::uint16_t reserve_loopback_port();

}  // namespace quorvane
