/*
 * Converts the window-state table to and from JSON, with one object per label holding ten required
 * members.
 */
#include "base/window_state.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

namespace quorvane {
namespace {

// Integers must be in range for their member; a wrapped -1 would make an absurd window.
template <typename T>
void read_integer(const nlohmann::json& entry, const char* member, T& out) {
  const auto& value = entry.at(member);
  // Non-integers such as 1.5 are rejected, and so is -1 for width, which
  // std::in_range<std::uint32_t> refuses.
  if (!value.is_number_integer() || !std::in_range<T>(value.get<std::int64_t>()))
    throw std::out_of_range(std::string("window state member ") + member + " out of range");
  out = static_cast<T>(value.get<std::int64_t>());
}

}  // namespace

window_state_table parse_window_state_table(const std::string& text) {
  // Malformed JSON throws from parse, and window_persistence then discards the whole table.
  auto document = nlohmann::json::parse(text);
  if (!document.is_object()) throw std::invalid_argument("window state is not an object");
  window_state_table table;
  // Every member is required: at throws on a missing one and get_to on a wrong type, so one bad
  // entry rejects the whole file.
  for (const auto& [label, entry] : document.items()) {
    window_state state;
    read_integer(entry, "width", state.width);
    read_integer(entry, "height", state.height);
    read_integer(entry, "x", state.x);
    read_integer(entry, "y", state.y);
    read_integer(entry, "prev_x", state.prev_x);
    read_integer(entry, "prev_y", state.prev_y);
    entry.at("maximized").get_to(state.maximized);
    entry.at("visible").get_to(state.visible);
    entry.at("decorated").get_to(state.decorated);
    entry.at("fullscreen").get_to(state.fullscreen);
    table.emplace(label, state);
  }
  return table;
}

std::string serialize_window_state_table(const window_state_table& table) {
  // ordered_json keeps members in insertion order, and labels come out sorted because the table is
  // a std::map.
  nlohmann::ordered_json document = nlohmann::ordered_json::object();
  for (const auto& [label, state] : table) {
    nlohmann::ordered_json entry;
    entry["width"] = state.width;
    entry["height"] = state.height;
    entry["x"] = state.x;
    entry["y"] = state.y;
    entry["prev_x"] = state.prev_x;
    entry["prev_y"] = state.prev_y;
    entry["maximized"] = state.maximized;
    entry["visible"] = state.visible;
    entry["decorated"] = state.decorated;
    entry["fullscreen"] = state.fullscreen;
    document[label] = std::move(entry);
  }
  return document.dump(2);
}

}  // namespace quorvane
