/*
 * Runs one WebSocket client connection from the HTTP upgrade to close. The upgrade request is read
 * under a 30-second deadline and judged by the handshake policy. Messages are then read in chunks
 * of up to 64 KiB, assembled into message_, and each finished one is parsed as a JSON request and
 * routed through the dispatcher. Answers and events share one queue that is written a frame at a
 * time; queued_bytes_ tracks its size so that above limits_.queue_bytes events are dropped and
 * reading pauses until on_write drains it. Every async handler holds shared_from_this, so the
 * session lives while any operation is pending.
 */
#include "rpc/session.hpp"

#include <boost/asio/dispatch.hpp>
#include <chrono>
#include <iostream>
#include <regex>

#include "rpc/dispatcher.hpp"
#include "rpc/event_bus.hpp"
#include "rpc/handshake_policy.hpp"

namespace engine::rpc {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using nlohmann::json;

namespace {

// Covers only reading the upgrade request; on_http_read clears it before the WebSocket's own
// timeouts take over.
constexpr auto handshake_timeout = std::chrono::seconds(30);
// Upper bound per async_read_some, so one large message arrives over many on_read calls.
constexpr std::size_t read_chunk = 64 * 1024;
// How much of an oversized message is kept, which is enough for leading_id to find an id at its
// start.
constexpr std::size_t kept_prefix = 512;

// Returns nullopt for an absent header so the policy can tell missing from empty; the view points
// into req and is valid only while req is.
std::optional<std::string_view> header(const http::request<http::empty_body>& req,
                                       http::field field) {
  auto found = req.find(field);
  if (found == req.end()) return std::nullopt;
  return std::string_view(found->value().data(), found->value().size());
}

// A refused oversized frame still deserves an answer the client can match: recover the id when
// it is the frame's first member, as every client of ours sends it.
json leading_id(const std::string& prefix) {
  // Matches only when "id" is the first key. Example: a prefix starting {"id": 7, "method" yields
  // 7, while {"method":"x","id":7} yields null.
  static const std::regex pattern(R"re(^\s*\{\s*"id"\s*:\s*("[^"\\]{0,200}"|-?[0-9]{1,20}))re");
  std::smatch match;
  if (!std::regex_search(prefix, match, pattern)) return nullptr;
  // Parsed without exceptions, so text that fails to parse gives a discarded value instead of
  // throwing.
  return json::parse(match[1].str(), nullptr, false);
}

}  // namespace

// If remote_endpoint fails because the peer is already gone, loopback and address are left unset
// here.
session::session(boost::asio::ip::tcp::socket socket, std::uint64_t id, const dispatcher& routes,
                 event_bus& bus, const handshake_policy& policy, session_limits limits)
    : ws_(std::move(socket)), routes_(routes), bus_(bus), policy_(policy), limits_(limits) {
  client_.connection = id;
  beast::error_code ec;
  auto remote = ws_.next_layer().socket().remote_endpoint(ec);
  if (!ec) {
    client_.loopback = remote.address().is_loopback();
    client_.address = remote.address().to_string();
  }
}

// The 16 KiB header limit bounds what an unauthenticated peer can make the parser buffer.
void session::start() {
  parser_.emplace();
  parser_->header_limit(16 * 1024);
  ws_.next_layer().expires_after(handshake_timeout);
  http::async_read(ws_.next_layer(), buffer_, *parser_,
                   beast::bind_front_handler(&session::on_http_read, shared_from_this()));
}

// A request that is not an upgrade gets 426, and a policy rejection gets 403 carrying the policy's
// reason.
void session::on_http_read(beast::error_code ec, std::size_t) {
  if (ec) return fail(ec, "handshake read");
  const auto& req = parser_->get();
  if (!websocket::is_upgrade(req))
    return refuse(http::status::upgrade_required, "WebSocket upgrade required");
  auto verdict = policy_.check(header(req, http::field::origin),
                               header(req, http::field::sec_websocket_protocol));
  if (!verdict.accepted) return refuse(http::status::forbidden, verdict.reason);

  // Without this, the 30-second handshake deadline would still close an open, healthy connection.
  ws_.next_layer().expires_never();
  ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
  ws_.set_option(websocket::stream_base::decorator(
      [protocol = verdict.protocol](websocket::response_type& res) {
        res.set(http::field::server, "tavo-backend");
        if (!protocol.empty()) res.set(http::field::sec_websocket_protocol, protocol);
      }));
  ws_.read_message_max(0);  // the frame limit is enforced in on_read, with an answer
  // Passing the already-parsed request keeps Beast from reading the handshake a second time.
  ws_.async_accept(req, beast::bind_front_handler(&session::on_accept, shared_from_this()));
}

// The response is HTTP/1.1; the shared_ptr captured by the handler keeps it alive until the write
// finishes, then the send side is shut down and any write error is ignored.
void session::refuse(http::status status, std::string reason) {
  auto res = std::make_shared<http::response<http::string_body>>(status, 11);
  res->set(http::field::content_type, "text/plain");
  res->set(http::field::connection, "close");
  res->body() = reason + "\n";
  res->prepare_payload();
  http::async_write(ws_.next_layer(), *res,
                    [self = shared_from_this(), res](beast::error_code, std::size_t) {
                      beast::error_code ignored;
                      self->ws_.next_layer().socket().shutdown(
                          boost::asio::ip::tcp::socket::shutdown_send, ignored);
                    });
}

void session::on_accept(beast::error_code ec) {
  if (ec) return fail(ec, "accept");
  // The bus gets a weak pointer, so being subscribed does not keep a closed session alive.
  bus_.attach(client_.connection, weak_from_this());
  buffer_.clear();
  do_read();
}

void session::do_read() {
  // Back-pressure: with no read pending, no new requests arrive to add answers. on_write restarts
  // reading once the queue drains.
  if (queued_bytes_ > limits_.queue_bytes) {
    read_paused_ = true;
    return;
  }
  ws_.async_read_some(buffer_, read_chunk,
                      beast::bind_front_handler(&session::on_read, shared_from_this()));
}

void session::on_read(beast::error_code ec, std::size_t) {
  if (ec) return fail(ec, "read");
  auto data = buffer_.cdata();
  std::string_view chunk(static_cast<const char*>(data.data()), data.size());
  // Example: max_frame 100, an empty message_ and a 300-byte chunk set oversize_, and then only
  // the first 300 bytes, all under kept_prefix, are kept for leading_id.
  if (!oversize_ && message_.size() + chunk.size() > limits_.max_frame) {
    oversize_ = true;
    message_.resize(std::min(message_.size(), kept_prefix));
  }
  if (!oversize_)
    message_.append(chunk);
  else if (message_.size() < kept_prefix)
    message_.append(chunk.substr(0, kept_prefix - message_.size()));
  // The whole chunk is consumed whether kept or not, so the buffer never grows past one chunk.
  buffer_.consume(buffer_.size());
  if (ws_.is_message_done()) handle_message();
  do_read();
}

void session::handle_message() {
  // An oversized message gets PARSE_ERROR with its recovered id, and the state is reset for the
  // next message.
  if (oversize_) {
    send_response(std::make_shared<const std::string>(
        error_frame(leading_id(message_), error_code::parse_error,
                    "frame larger than " + std::to_string(limits_.max_frame) + " bytes")));
  } else {
    handle_request(message_);
  }
  message_.clear();
  oversize_ = false;
}

void session::handle_request(const std::string& text) {
  auto answer = [this](const json& id, error_code code, std::string detail) {
    send_response(std::make_shared<const std::string>(error_frame(id, code, detail)));
  };
  auto request = json::parse(text, nullptr, false);
  if (request.is_discarded()) return answer(nullptr, error_code::parse_error, "not valid JSON");
  if (!request.is_object())
    return answer(nullptr, error_code::parse_error, "a request must be a JSON object");
  // The id is taken before the method is checked, so method and params errors still carry it.
  json id = request.contains("id") ? request["id"] : json(nullptr);
  auto method = request.find("method");
  if (method == request.end() || !method->is_string() ||
      method->get_ref<const std::string&>().empty())
    return answer(id, error_code::method_required, {});
  auto params = request.find("params");
  if (params != request.end() && !params->is_null() && !params->is_object())
    return answer(id, error_code::parse_error, "params must be an object");
  // Absent or null params become an empty object; the shared const json lets the call outlive this
  // function.
  auto owned = std::make_shared<const json>(
      params != request.end() && params->is_object() ? std::move(*params) : json::object());
  call c(owned, responder(ws_.get_executor(), id, weak_from_this()), client_);
  routes_.dispatch(method->get<std::string>(), c);
}

// Answers are queued even over the byte limit; only events are dropped.
void session::send_response(std::shared_ptr<const std::string> frame) {
  enqueue(std::move(frame));
}

void session::send_event(std::shared_ptr<const std::string> frame) {
  if (queued_bytes_ > limits_.queue_bytes) return;
  enqueue(std::move(frame));
}

void session::enqueue(std::shared_ptr<const std::string> frame) {
  // After fail nothing is queued. Starting a write only when none is in flight keeps Beast's rule
  // of one async_write at a time.
  if (closed_) return;
  queued_bytes_ += frame->size();
  queue_.push_back(std::move(frame));
  if (!writing_) write_next();
}

void session::write_next() {
  writing_ = true;
  ws_.text(true);
  // The frame stays at the front of the queue until on_write, so the buffer stays valid during the
  // write.
  ws_.async_write(boost::asio::buffer(*queue_.front()),
                  beast::bind_front_handler(&session::on_write, shared_from_this()));
}

void session::on_write(beast::error_code ec, std::size_t) {
  writing_ = false;
  if (ec) return fail(ec, "write");
  queued_bytes_ -= queue_.front()->size();
  queue_.pop_front();
  if (!queue_.empty()) write_next();
  // Example: with a limit of 8 MiB, reading paused at 9 MiB resumes once queued_bytes_ falls to 8
  // MiB or below.
  if (read_paused_ && queued_bytes_ <= limits_.queue_bytes) {
    read_paused_ = false;
    do_read();
  }
}

void session::fail(beast::error_code ec, const char* what) {
  // closed_ makes the detach happen once even when several pending operations fail; ordinary
  // closes and timeouts are not logged.
  if (!closed_) bus_.detach(client_.connection);
  closed_ = true;
  queue_.clear();
  queued_bytes_ = 0;
  if (ec == websocket::error::closed || ec == boost::asio::error::operation_aborted ||
      ec == boost::asio::error::eof || ec == boost::asio::error::connection_reset ||
      ec == http::error::end_of_stream || ec == beast::error::timeout)
    return;
  std::cerr << "connection " << client_.connection << ": " << what << ": " << ec.message() << "\n";
}

}  // namespace engine::rpc
