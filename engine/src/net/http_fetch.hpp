#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace engine::net {

struct fetch_limits {
  std::size_t max_bytes = 32 * 1024 * 1024;  // body after content decoding
  std::chrono::milliseconds timeout = std::chrono::seconds(30);
  long max_redirects = 5;
};

// GETs an http:// or https:// URL and returns the body. Blocking: call it on the worker pool,
// never on the io thread. Every failure (other scheme, unreachable host, status >= 400, too many
// redirects, body over the cap, time-out) throws rpc_error HTTP_ERROR with a readable detail.
std::string http_fetch(const std::string& url, const fetch_limits& limits = {});

}  // namespace engine::net
