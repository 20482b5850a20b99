/*
 * Keeps the node's network records in one database table, with one JSON record per row and a
 * position column that fixes the list order. Reads run through db_.run and writes through
 * db_.transact. The helpers find, insert and next_position take the connection that those wrappers
 * pass in, so each lookup-then-write happens inside a single transaction. When a write reports a
 * change, changed() calls the listeners registered with on_change, in the order they were added.
 */
#include "tavonet/network_store.hpp"

#include <set>

#include "rpc/rpc_error.hpp"
#include "store/database.hpp"

namespace engine::tavonet {

using nlohmann::json;

namespace {

// Column 0 is the record text. If the stored text is not a valid network, whatever json::parse or
// network_from_json throws passes straight through.
network from_row(const store::statement& row) {
  return network_from_json(json::parse(row.text(0)));
}

std::optional<network> find(store::connection& c, const std::string& id) {
  auto query = c.prepare("SELECT record FROM tavonets WHERE id = ?");
  query.bind(1, id);
  // id is the primary key, so there is at most one row; a false step() means no network has that
  // id.
  if (!query.step()) return std::nullopt;
  return from_row(query);
}

void insert(store::connection& c, const network& n, std::int64_t position) {
  c.prepare("INSERT INTO tavonets (id, position, record) VALUES (?, ?, ?)")
      .bind_all(n.id, position, to_json(n).dump())
      .run();
}

// COALESCE turns the NULL maximum of an empty table into 0, so the first network gets position 1.
// Each later add goes after the current maximum, so removals leave gaps but never reorder the
// list.
std::int64_t next_position(store::connection& c) {
  auto query = c.prepare("SELECT COALESCE(MAX(position), 0) + 1 FROM tavonets");
  query.step();
  return query.int64(0);
}

}  // namespace

network_store::network_store(store::database& db) : db_(db) {
  db_.migrate("tavonets", {"CREATE TABLE tavonets (id TEXT PRIMARY KEY, position INTEGER NOT "
                           "NULL, record TEXT NOT NULL) STRICT"});
}

std::vector<network> network_store::list() const {
  return db_.run([](store::connection& c) {
    std::vector<network> result;
    auto query = c.prepare("SELECT record FROM tavonets ORDER BY position");
    while (query.step()) result.push_back(from_row(query));
    return result;
  });
}

std::optional<network> network_store::get(const std::string& id) const {
  return db_.run([&](store::connection& c) { return find(c, id); });
}

bool network_store::exists(const std::string& id) const {
  return get(id).has_value();
}

bool network_store::add(network& n) {
  bool added = db_.transact([&](store::connection& c) {
    if (n.id.empty()) {
      // The id is regenerated until it is free. The loop runs inside the transaction, so the check
      // and the insert see the same table.
      do n.id = generate_network_id();
      while (find(c, n.id));
    } else if (find(c, n.id)) {
      return false;
    }
    // The position is read in the same transaction as the insert, so two concurrent adds cannot
    // both take the same maximum.
    insert(c, n, next_position(c));
    return true;
  });
  // Listeners run only after transact has returned, that is after the commit, and only when a row
  // was actually written.
  if (added) changed();
  return added;
}

bool network_store::update(const network& n) {
  bool updated = db_.transact([&](store::connection& c) {
    auto statement = c.prepare("UPDATE tavonets SET record = ? WHERE id = ?");
    statement.bind_all(to_json(n).dump(), n.id).run();
    // changes() counts the rows the UPDATE touched; zero means no row had n.id and nothing was
    // written.
    return c.changes() > 0;
  });
  if (updated) changed();
  return updated;
}

bool network_store::remove(const std::string& id) {
  bool removed = db_.transact([&](store::connection& c) {
    c.prepare("DELETE FROM tavonets WHERE id = ?").bind_all(id).run();
    return c.changes() > 0;
  });
  if (removed) changed();
  return removed;
}

void network_store::replace(const std::vector<network>& list) {
  // Duplicates are checked before the transaction, so a bad list throws while the table is still
  // untouched.
  std::set<std::string> ids;
  for (const auto& n : list)
    if (!ids.insert(n.id).second)
      throw rpc::rpc_error(rpc::error_code::network_invalid, "networkID repeated: " + n.id);
  db_.transact([&](store::connection& c) {
    // Every row is deleted, then the list is reinserted with positions 1..N in list order. For
    // example, [b, a] gives b position 1 and a position 2.
    c.exec("DELETE FROM tavonets");
    std::int64_t position = 0;
    for (const auto& n : list) insert(c, n, ++position);
  });
  // Fires even when the list is empty, because the table was cleared.
  changed();
}

std::optional<network> network_store::set_enabled(const std::string& id, bool enabled) {
  auto result = db_.transact([&](store::connection& c) {
    auto n = find(c, id);
    // Hands back find's empty optional unchanged, which keeps the lambda's return type
    // std::optional<network>.
    if (!n) return n;
    n->enabled = enabled;
    c.prepare("UPDATE tavonets SET record = ? WHERE id = ?").bind_all(to_json(*n).dump(), id).run();
    return n;
  });
  if (result) changed();
  return result;
}

void network_store::on_change(std::function<void()> listener) {
  listeners_.push_back(std::move(listener));
}

void network_store::changed() const {
  // Listeners are called synchronously on the thread that made the change.
  for (const auto& listener : listeners_) listener();
}

}  // namespace engine::tavonet
