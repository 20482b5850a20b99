/*
 * Tests the dispatcher. Each request gets exactly one response frame, whatever the handler does; a
 * response can come from another thread; and a method cannot be registered twice. Responses pass
 * through the io_context, so frames() runs it before reading the sink.
 */
#include "rpc/dispatcher.hpp"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <thread>

#include "rpc/rpc_error.hpp"

namespace engine::rpc {
namespace {

// Collects the frames a connection would send.
class recording_sink : public frame_sink {
 public:
  // Responses and events land in one list, parsed so that comparisons are made on JSON values.
  void send_response(std::shared_ptr<const std::string> frame) override {
    frames.push_back(nlohmann::json::parse(*frame));
  }
  void send_event(std::shared_ptr<const std::string> frame) override {
    frames.push_back(nlohmann::json::parse(*frame));
  }
  std::vector<nlohmann::json> frames;
};

class Dispatcher : public ::testing::Test {
 protected:
  // Builds a call with empty params and a responder bound to the io_context's executor and the
  // sink, then dispatches synchronously.
  void run(const std::string& method, nlohmann::json id = "r1") {
    call c(std::make_shared<const nlohmann::json>(nlohmann::json::object()),
           responder(io_.get_executor(), std::move(id), sink_), client_info{});
    routes_.dispatch(method, c);
  }
  std::vector<nlohmann::json> frames() {
    // restart is needed because the previous run() left the io_context stopped; run then drains
    // the queued sends.
    io_.restart();
    io_.run();
    return sink_->frames;
  }

  boost::asio::io_context io_;
  std::shared_ptr<recording_sink> sink_ = std::make_shared<recording_sink>();
  dispatcher routes_;
};

TEST_F(Dispatcher, AnswersEveryRequestExactlyOnce) {
  routes_.add("ok", [](const call& c) { c.respond.result(42); });
  routes_.add("twice", [](const call& c) {
    c.respond.result(1);
    c.respond.error(error_code::internal_error, "late");
    c.respond.result(2);
  });
  routes_.add("throws", [](const call&) { throw rpc_error(error_code::fs_not_found, "/x"); });
  routes_.add("answers-then-throws", [](const call& c) {
    c.respond.result("first");
    throw std::runtime_error("after");
  });
  routes_.add("crashes", [](const call&) { throw std::runtime_error("boom"); });
  routes_.add("forgets", [](const call&) {});
  // The first answer wins and later results or errors are dropped. A thrown rpc_error gives its
  // code and detail, any other exception gives INTERNAL_ERROR with its message, and a throw after
  // answering is ignored. A handler that never answers gets "request was not answered", and an
  // unknown name gets UNKNOWN_METHOD.
  const std::pair<std::string, nlohmann::json> cases[] = {
      {"ok", {{"id", "r1"}, {"result", 42}}},
      {"twice", {{"id", "r1"}, {"result", 1}}},
      {"throws", {{"id", "r1"}, {"error", "FS_NOT_FOUND"}, {"errorDetail", "/x"}}},
      {"answers-then-throws", {{"id", "r1"}, {"result", "first"}}},
      {"crashes", {{"id", "r1"}, {"error", "INTERNAL_ERROR"}, {"errorDetail", "boom"}}},
      {"forgets",
       {{"id", "r1"}, {"error", "INTERNAL_ERROR"}, {"errorDetail", "request was not answered"}}},
      {"missing", {{"id", "r1"}, {"error", "UNKNOWN_METHOD"}, {"errorDetail", "missing"}}},
  };
  for (const auto& [method, expected] : cases) {
    // Cleared for each case, so each method must produce exactly one frame.
    sink_->frames.clear();
    run(method);
    EXPECT_EQ(frames(), std::vector<nlohmann::json>{expected}) << method;
  }
}

TEST_F(Dispatcher, AnswersLaterFromAnotherThread) {
  std::thread worker;
  routes_.add("later", [&worker](const call& c) {
    // The thread holds a copy of the call, so answering after the handler has returned still
    // counts as the one answer.
    worker = std::thread([c] { c.respond.result("done"); });
  });
  run("later", 7);
  // Joined before frames(), so the response is already queued when the io_context runs.
  worker.join();
  EXPECT_EQ(frames(), (std::vector<nlohmann::json>{{{"id", 7}, {"result", "done"}}}));
}

TEST_F(Dispatcher, RefusesTheSameMethodTwice) {
  routes_.add("m", [](const call&) {});
  EXPECT_THROW(routes_.add("m", [](const call&) {}), std::logic_error);
}

}  // namespace
}  // namespace engine::rpc
