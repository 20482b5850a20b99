/*
 * Holds the settings as a defaults tree overlaid with user values. Each row of the settings table
 * stores one leaf: its dotted path and the value as JSON text. Construction migrates the table and
 * loads the rows, skipping any that no longer match a leaf of the defaults. set validates against
 * the defaults, writes every leaf in one transaction, then updates tree_, and notifies listeners
 * outside the lock; reset deletes every row.
 */
#include "settings/settings_store.hpp"

#include <iostream>

#include "rpc/rpc_error.hpp"
#include "store/database.hpp"

namespace engine::settings {

using nlohmann::json;
using rpc::error_code;
using rpc::rpc_error;

namespace {

std::string_view kind(const json& v) {
  if (v.is_boolean()) return "a boolean";
  if (v.is_string()) return "a string";
  // Integer is tested before number so that an integer default reads "an integer".
  if (v.is_number_integer()) return "an integer";
  if (v.is_number()) return "a number";
  if (v.is_object()) return "an object";
  if (v.is_array()) return "an array";
  return "null";
}

// An integer default accepts only integers, and a floating default accepts any number. Example:
// default 1.5 takes 2, default 2 rejects 2.5; other types must match exactly.
bool same_kind(const json& fallback, const json& value) {
  if (fallback.is_number_integer()) return value.is_number_integer();
  if (fallback.is_number()) return value.is_number();
  return fallback.type() == value.type();
}

std::string join(const std::string& path, const std::string& key) {
  return path.empty() ? key : path + "." + key;
}

// Checks `value` against the defaults at `path` and lists the leaves it sets.
void collect_leaves(const std::string& path, const json& fallback, const json& value,
                    std::vector<std::pair<std::string, json>>& leaves) {
  if (!fallback.is_object()) {
    if (!same_kind(fallback, value))
      throw rpc_error(error_code::invalid_setting_value,
                      path + " must be " + std::string(kind(fallback)));
    leaves.emplace_back(path, value);
    return;
  }
  if (!value.is_object())
    throw rpc_error(error_code::invalid_setting_value, path + " must be an object");
  // Only the keys that are given are set, so a partial object leaves its siblings alone; an
  // unknown key throws before anything is written.
  for (const auto& [key, member] : value.items()) {
    if (!fallback.contains(key)) throw rpc_error(error_code::unknown_setting, join(path, key));
    collect_leaves(join(path, key), fallback.at(key), member, leaves);
  }
}

}  // namespace

// Example: "a.b" gives /a/b; "", ".a", "a..b" and "a." give nullopt, the last because the segment
// left after the final dot is empty.
std::optional<json::json_pointer> dotted_pointer(std::string_view path) {
  if (path.empty()) return std::nullopt;
  json::json_pointer pointer;
  while (true) {
    auto dot = path.find('.');
    auto segment = path.substr(0, dot);
    if (segment.empty()) return std::nullopt;
    pointer /= std::string(segment);
    if (dot == std::string_view::npos) return pointer;
    path.remove_prefix(dot + 1);
  }
}

settings_store::settings_store(store::database& db, json defaults)
    : db_(db), defaults_(std::move(defaults)), tree_(defaults_) {
  // The migration runs first so that the SELECT below finds the table.
  db_.migrate("settings",
              {"CREATE TABLE settings (path TEXT PRIMARY KEY, value TEXT NOT NULL) STRICT"});
  db_.run([&](store::connection& c) {
    auto rows = c.prepare("SELECT path, value FROM settings");
    while (rows.step()) {
      auto path = rows.text(0);
      auto pointer = dotted_pointer(path);
      auto value = json::parse(rows.text(1), nullptr, false);
      // Rows from an older engine whose path or type no longer fits are left out of the tree.
      if (!pointer || value.is_discarded() || !defaults_.contains(*pointer) ||
          defaults_.at(*pointer).is_object() || !same_kind(defaults_.at(*pointer), value)) {
        std::cerr << "settings: ignoring stored value for " << path << "\n";
        continue;
      }
      tree_[*pointer] = value;
    }
  });
}

json settings_store::tree() const {
  std::lock_guard lock(mutex_);
  return tree_;
}

json settings_store::get(std::string_view path) const {
  auto pointer = dotted_pointer(path);
  std::lock_guard lock(mutex_);
  if (!pointer || !tree_.contains(*pointer))
    throw rpc_error(error_code::unknown_setting, std::string(path));
  return tree_.at(*pointer);
}

void settings_store::set(std::string_view path, const json& value) {
  // Every check that can throw runs before the lock and the transaction, so a rejected value
  // writes nothing.
  auto pointer = dotted_pointer(path);
  if (!pointer || !defaults_.contains(*pointer))
    throw rpc_error(error_code::unknown_setting, std::string(path));
  std::vector<std::pair<std::string, json>> leaves;
  collect_leaves(std::string(path), defaults_.at(*pointer), value, leaves);
  {
    // The transaction runs under mutex_, so concurrent sets reach disk and tree_ in the same
    // order, and tree_ changes only after the commit succeeds.
    std::lock_guard lock(mutex_);
    db_.transact([&](store::connection& c) {
      auto upsert = c.prepare("INSERT OR REPLACE INTO settings (path, value) VALUES (?, ?)");
      for (const auto& [leaf, leaf_value] : leaves) {
        upsert.bind_all(leaf, leaf_value.dump());
        upsert.run();
        upsert.reset();
      }
    });
    for (const auto& [leaf, leaf_value] : leaves) tree_[*dotted_pointer(leaf)] = leaf_value;
  }
  // Called after the lock is released, since mutex_ is not recursive and a listener may call get.
  notify(std::string(path));
}

void settings_store::reset() {
  {
    std::lock_guard lock(mutex_);
    db_.transact([](store::connection& c) { c.exec("DELETE FROM settings"); });
    tree_ = defaults_;
  }
  notify("");
}

void settings_store::on_change(listener l) {
  std::lock_guard lock(mutex_);
  listeners_.push_back(std::move(l));
}

void settings_store::notify(const std::string& path) {
  std::vector<listener> targets;
  {
    std::lock_guard lock(mutex_);
    // Copying the listeners lets targets run unlocked while another thread adds a listener.
    targets = listeners_;
  }
  for (const auto& target : targets) target(path);
}

}  // namespace engine::settings
