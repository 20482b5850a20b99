/*
 * Runs dataset verifications one at a time on a serial worker. Waiting ids sit in a deque and the
 * running one in current_, both under one mutex. enqueue adds an id and posts a run_next, which
 * takes the front id and runs verify_data against the catalogue's record. stop and stop_all drop
 * waiting ids and flag the running one through stop_current_. Results go back through
 * set_verified, and each step is announced.
 */
#include "tavo/verify_queue.hpp"

#include <algorithm>

#include "tavo/data_verifier.hpp"
#include "tavo/tavo_wire_error.hpp"

namespace engine::tavo {

verify_queue::verify_queue(tavo_catalogue& catalogue, event_sink events)
    : catalogue_(catalogue), events_(std::move(events)) {}

verify_queue::~verify_queue() {
  stop_current_ = true;
}

void verify_queue::enqueue(const std::string& id) {
  {
    std::lock_guard lock(mutex_);
    // An id already waiting or running is not queued twice.
    if (current_ == id || std::ranges::find(pending_, id) != pending_.end()) return;
    pending_.push_back(id);
  }
  announce(id, {{"queued", true}});
  // Each posted run_next takes at most one id, and posts never fall short of waiting ids, so every
  // waiting id is reached.
  worker_.post([this] { run_next(); });
}

void verify_queue::stop(const std::string& id) {
  bool dropped = false;
  {
    std::lock_guard lock(mutex_);
    if (current_ == id) stop_current_ = true;
    auto it = std::ranges::find(pending_, id);
    if (it != pending_.end()) {
      pending_.erase(it);
      dropped = true;
    }
  }
  // A running verification announces its own reset once verify_data stops.
  if (dropped) announce(id, {{"reset", true}});
}

void verify_queue::stop_all() {
  std::deque<std::string> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(pending_);
    if (current_) stop_current_ = true;
  }
  for (const auto& id : dropped) announce(id, {{"reset", true}});
}

std::optional<std::string> verify_queue::current() const {
  std::lock_guard lock(mutex_);
  return current_;
}

std::vector<std::string> verify_queue::pending() const {
  std::lock_guard lock(mutex_);
  return {pending_.begin(), pending_.end()};
}

void verify_queue::run_next() {
  std::string id;
  {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) return;
    id = pending_.front();
    pending_.pop_front();
    current_ = id;
    // Cleared for each new id, so a stop aimed at the previous one does not carry over.
    stop_current_ = false;
  }
  verify(id);
  std::lock_guard lock(mutex_);
  current_.reset();
}

void verify_queue::verify(const std::string& id) {
  auto record = catalogue_.find(id);
  // A record removed while waiting is dropped without any event.
  if (!record) return;
  announce(id, {{"started", true}});
  auto result = verify_data(record->m, record->directory, 0, stop_current_,
                            [&](const std::string& path, std::uint64_t verified) {
                              announce(id, {{"filePath", path}, {"verifiedChunks", verified}});
                            });
  // No result means the run was stopped, and the record's bitmaps are left as they were.
  if (!result) {
    announce(id, {{"reset", true}});
    return;
  }
  // A directory that is gone entirely is worth telling apart from data not downloaded yet.
  std::error_code ec;
  if (!std::filesystem::is_directory(record->directory, ec)) {
    // The stored error is io_not_found's wire text, with the directory as its detail.
    catalogue_.set_verified(id, std::move(*result), wire_text(tavo_errc::io_not_found),
                            record->directory.string());
  } else {
    catalogue_.set_verified(id, std::move(*result));
  }
  announce(id, {{"done", true}});
}

void verify_queue::announce(const std::string& id, nlohmann::json fields) const {
  fields["tavoID"] = id;
  events_("tavos:verify", fields);
}

}  // namespace engine::tavo
