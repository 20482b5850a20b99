#pragma once

#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

#include "rpc/call.hpp"
#include "rpc/rpc_error.hpp"

namespace engine::rpc {

// Answers `c` with the result of `work()` run on the worker pool, so that blocking work (disk,
// network) never holds up the io thread. An `rpc_error` thrown by `work` becomes its error
// answer; any other exception INTERNAL_ERROR.
template <class Work>
void offload(boost::asio::thread_pool& workers, const call& c, Work work) {
  boost::asio::post(workers, [respond = c.respond, work = std::move(work)]() mutable {
    try {
      respond.result(nlohmann::json(work()));
    } catch (const rpc_error& e) {
      respond.error(e.code, e.detail);
    } catch (const nlohmann::json::exception& e) {
      respond.error(error_code::invalid_input_type, e.what());
    } catch (const std::exception& e) {
      respond.error(error_code::internal_error, e.what());
    }
  });
}

}  // namespace engine::rpc
