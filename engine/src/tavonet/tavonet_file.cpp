/*
 * Converts TAVONET file content into network records and back. parse_tavonet unpacks gzip when
 * present, parses the JSON and sets enabled to false on every network it returns. The serializers
 * drop the enabled field from each record and pretty-print unless asked to minify.
 */
#include "tavonet/tavonet_file.hpp"

#include <set>

#include "fs/gzip.hpp"
#include "rpc/rpc_error.hpp"

namespace engine::tavonet {

using nlohmann::json;
using rpc::error_code;
using rpc::rpc_error;

namespace {

json parse_json(std::string_view content) {
  std::string text;
  if (fs::is_gzip(content)) {
    try {
      // Output is capped at 64 MiB; going past the cap raises gzip_error, which is reported as
      // INVALID_JSON.
      text = fs::gzip_decompress(content, 64 * 1024 * 1024);
    } catch (const fs::gzip_error& e) {
      throw rpc_error(error_code::invalid_json, e.what());
    }
    // content now views text, which lives until the function returns.
    content = text;
  }
  try {
    return json::parse(content);
  } catch (const json::parse_error& e) {
    throw rpc_error(error_code::invalid_json, e.what());
  }
}

json file_record(const network& n) {
  auto j = to_json(n);
  j.erase("enabled");
  return j;
}

std::string dump(const json& j, bool minify) {
  // An indent of -1 gives compact output. error_handler_t::replace substitutes invalid UTF-8
  // instead of throwing. The pretty form uses a 2-space indent and ends with a newline.
  return j.dump(minify ? -1 : 2, ' ', false, json::error_handler_t::replace) + (minify ? "" : "\n");
}

}  // namespace

std::vector<network> parse_tavonet(std::string_view content) {
  auto doc = parse_json(content);
  if (doc.is_object()) {
    // A single object is not wrapped in try, so its rpc_error reaches the caller instead of being
    // skipped.
    auto n = network_from_json(doc);
    n.enabled = false;
    return {n};
  }
  if (!doc.is_array())
    throw rpc_error(error_code::no_valid_networks, "expected an object or array");
  std::vector<network> result;
  std::set<std::string> seen;
  for (const auto& item : doc) {
    try {
      auto n = network_from_json(item);
      n.enabled = false;
      // When an id repeats, the first entry is kept and later ones are dropped without being
      // reported.
      if (seen.insert(n.id).second) result.push_back(std::move(n));
    } catch (const rpc_error&) {
      continue;  // a list keeps its good entries
    }
  }
  if (result.empty()) throw rpc_error(error_code::no_valid_networks);
  return result;
}

std::string serialize_network(const network& n, bool minify) {
  return dump(file_record(n), minify);
}

std::string serialize_networks(const std::vector<network>& list, bool minify) {
  json array = json::array();
  for (const auto& n : list) array.push_back(file_record(n));
  return dump(array, minify);
}

}  // namespace engine::tavonet
