/*
 * Derives a dataset id as the SHA-256 of a canonical JSON text of its content. Two manifests that
 * list the same entries in a different order, or that differ only in id or creation time,
 * therefore get the same id.
 */
#include "tavo/manifest_id.hpp"

#include <algorithm>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <span>

#include "tavo/chunk_digest.hpp"

namespace engine::tavo {
namespace {

template <typename Entry, typename ToJson>
nlohmann::json sorted_entries(const std::vector<Entry>& entries, ToJson to_json) {
  // Sorts pointers rather than entries, by path, so the output does not depend on listing order
  // and no entry is copied.
  std::vector<const Entry*> order;
  for (const auto& e : entries) order.push_back(&e);
  std::ranges::sort(order, {}, [](const Entry* e) { return e->path; });
  auto list = nlohmann::json::array();
  for (const Entry* e : order) list.push_back(to_json(*e));
  return list;
}

}  // namespace

std::string canonical_content(const manifest& m) {
  // nlohmann's default object keeps keys sorted, which gives the canonical key order.
  nlohmann::json content{
      {"name", m.name},
      {"description", m.description},
      {"chunkSize", m.chunk_size},
      {"checksumAlgo", algo_name(m.algo)},
      {"files",
       sorted_entries(
           m.files,
           [](const manifest_file& f) {
             return nlohmann::json{{"path", f.path}, {"size", f.size}, {"checksums", f.checksums}};
           })},
      {"directories", sorted_entries(m.directories,
                                     [](const manifest_directory& d) {
                                       return nlohmann::json{{"path", d.path}};
                                     })},
      {"links", sorted_entries(m.links,
                               [](const manifest_link& l) {
                                 return nlohmann::json{{"path", l.path}, {"target", l.target}};
                               })},
  };
  // Compact dump: no spaces or newlines enter the hashed text.
  return content.dump();
}

std::string derive_id(const manifest& m) {
  const std::string text = canonical_content(m);
  // Hashes the bytes of the text as they are, so any change to a field name or value changes the
  // id.
  return chunk_digest(checksum_algo::sha256).hex(std::as_bytes(std::span(text)));
}

}  // namespace engine::tavo
