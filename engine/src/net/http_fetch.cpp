/*
 * Fetches a URL body with libcurl under limits on size, time and redirects, and turns every
 * failure into an rpc_error HTTP_ERROR. http_fetch sets up one easy handle whose write callback
 * appends into a sink. After the transfer, the sink's overflow flag, the curl result code and the
 * final status decide which error, if any, is reported.
 */
#include "net/http_fetch.hpp"

#include <curl/curl.h>

#include <cstdlib>
#include <memory>

#include "rpc/rpc_error.hpp"

namespace engine::net {

namespace {

struct curl_deleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

struct sink {
  std::string body;
  std::size_t cap;
  bool overflow = false;
};

// Curl calls this for each chunk, and size*count is the chunk length. With a cap of 10 and 8 bytes
// held, a 3-byte chunk sets overflow and returns 0 rather than storing part of it.
std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto& target = *static_cast<sink*>(user);
  std::size_t n = size * count;
  if (target.body.size() + n > target.cap) {
    target.overflow = true;
    return 0;  // makes curl stop with CURLE_WRITE_ERROR
  }
  target.body.append(data, n);
  return n;
}

// Loopback never goes through a proxy (the user's proxy cannot reach this machine's services);
// everything else follows the environment.
std::string no_proxy_list() {
  std::string list = "localhost,127.0.0.1,::1";
  // Uppercase NO_PROXY wins when both are set; an empty value counts as unset.
  for (const char* name : {"NO_PROXY", "no_proxy"})
    if (const char* value = std::getenv(name); value && *value) return list + "," + value;
  return list;
}

[[noreturn]] void fail(std::string detail) {
  throw rpc::rpc_error(rpc::error_code::http_error, std::move(detail));
}

}  // namespace

std::string http_fetch(const std::string& url, const fetch_limits& limits) {
  if (!url.starts_with("http://") && !url.starts_with("https://"))
    fail("only http and https URLs can be fetched");
  std::unique_ptr<CURL, curl_deleter> handle(curl_easy_init());
  if (!handle) fail("could not start an HTTP client");
  CURL* h = handle.get();
  sink received{{}, limits.max_bytes};
  char message[CURL_ERROR_SIZE] = {};
  auto no_proxy = no_proxy_list();
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, limits.max_redirects);
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.timeout.count()));
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_NOPROXY, no_proxy.c_str());
  // An empty string makes curl advertise every encoding it supports and decode the body, so the
  // cap applies to decoded bytes.
  curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
  // This rejects early when the server announces a larger size. The write callback still catches
  // bodies that have no length or a false one.
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.max_bytes));
  curl_easy_setopt(h, CURLOPT_USERAGENT, "tavo-backend");
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &received);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, message);

  CURLcode rc = curl_easy_perform(h);
  // This is checked before rc because an overflow also ends the transfer with CURLE_WRITE_ERROR,
  // which would otherwise be reported as a generic failure.
  if (received.overflow || rc == CURLE_FILESIZE_EXCEEDED)
    fail("response larger than " + std::to_string(limits.max_bytes) + " bytes");
  // The error buffer holds curl's more specific message when it filled one; otherwise the generic
  // text for the code is used.
  if (rc != CURLE_OK) fail(*message ? message : curl_easy_strerror(rc));
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  // This is the code of the last response received after redirects were followed; only 400 and
  // above count as failure.
  if (status >= 400) fail("server answered " + std::to_string(status));
  return std::move(received.body);
}

}  // namespace engine::net
