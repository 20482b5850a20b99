/*
 * Converts manifests between JSON and the in-memory struct and refuses anything malformed with a
 * tavo_error. manifest_from_json reads the header fields first, because file entries need the
 * chunk size and algorithm to check their checksums. It then reads each entry list, checks the
 * layout of all paths together, and compares the stored id with derive_id last, so a structural
 * error is reported before an id mismatch. parse_manifests and parse_single_manifest wrap it for
 * whole texts.
 */
#include "tavo/manifest_json.hpp"

#include <set>

#include "tavo/manifest_id.hpp"
#include "tavo/path_rules.hpp"
#include "tavo/tavo_error.hpp"

namespace engine::tavo {
namespace {

using nlohmann::json;

[[noreturn]] void invalid(const std::string& detail) {
  throw tavo_error(tavo_errc::invalid_format, detail);
}

// Absent and null both read as empty text; any other non-string value is refused.
std::string optional_text(const json& obj, const char* key) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return {};
  if (!it->is_string()) invalid(std::string(key) + " is not a string");
  return it->get<std::string>();
}

std::string required_text(const json& obj, const char* key, tavo_errc missing) {
  auto it = obj.find(key);
  // Missing, non-string and empty values all raise the caller's error code with no detail.
  if (it == obj.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
    throw tavo_error(missing);
  }
  return it->get<std::string>();
}

const json& entry_list(const json& obj, const char* key) {
  // Static so the returned reference stays valid after the call when the key is absent.
  static const json empty = json::array();
  auto it = obj.find(key);
  if (it == obj.end()) return empty;
  if (!it->is_array()) invalid(std::string(key) + " is not an array");
  return *it;
}

std::string entry_path(const json& entry, const char* list) {
  if (!entry.is_object()) invalid(std::string(list) + " entry is not an object");
  auto it = entry.find("path");
  if (it == entry.end() || !it->is_string()) invalid(std::string(list) + " entry without path");
  std::string path = it->get<std::string>();
  // Each path must pass unsafe_path_reason, and the reason it gives becomes the error detail.
  if (auto reason = unsafe_path_reason(path)) invalid(*reason + ": " + path);
  return path;
}

bool is_lower_hex(const std::string& text) {
  return text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

manifest_file read_file(const json& entry, std::uint64_t chunk_size, checksum_algo algo) {
  manifest_file file;
  file.path = entry_path(entry, "files");
  auto size = entry.find("size");
  // Only an unsigned JSON integer is accepted, so negative or fractional sizes are refused.
  if (size == entry.end() || !size->is_number_unsigned())
    invalid("file without size: " + file.path);
  file.size = size->get<std::uint64_t>();
  auto sums = entry.find("checksums");
  if (sums == entry.end() || !sums->is_array()) invalid("file without checksums: " + file.path);
  // For example, size 10 with chunkSize 4 needs 3 checksums, and an empty file needs none.
  if (sums->size() != chunk_count(file.size, chunk_size)) {
    invalid("wrong number of checksums: " + file.path);
  }
  // Two hex characters per digest byte, so a 32-byte SHA-256 digest needs 64.
  const std::size_t hex_size = digest_size(algo) * 2;
  for (const auto& sum : *sums) {
    if (!sum.is_string() || sum.get_ref<const std::string&>().size() != hex_size ||
        !is_lower_hex(sum.get_ref<const std::string&>())) {
      invalid("malformed checksum: " + file.path);
    }
    file.checksums.push_back(sum.get<std::string>());
  }
  return file;
}

manifest_link read_link(const json& entry) {
  manifest_link link;
  link.path = entry_path(entry, "links");
  auto target = entry.find("target");
  // The target must be non-empty and free of NUL; it is not held to the entry path rules.
  if (target == entry.end() || !target->is_string() ||
      target->get_ref<const std::string&>().empty() ||
      target->get_ref<const std::string&>().find('\0') != std::string::npos) {
    invalid("link without usable target: " + link.path);
  }
  link.target = target->get<std::string>();
  return link;
}

// Every path names one entry, and nothing lies below a file or a link: a writer could otherwise
// be led through a link out of the dataset's directory.
void check_layout(const manifest& m) {
  std::set<std::string> seen;
  // One set covers all three kinds, so a file and a directory with the same path also clash.
  auto claim = [&](const std::string& path) {
    if (!seen.insert(path).second) invalid("duplicate path: " + path);
  };
  for (const auto& f : m.files) claim(f.path);
  for (const auto& d : m.directories) claim(d.path);
  for (const auto& l : m.links) claim(l.path);
  std::set<std::string> leaves;
  for (const auto& f : m.files) leaves.insert(f.path);
  for (const auto& l : m.links) leaves.insert(l.path);
  // Every prefix ending at a slash is tested: for a/b/c that is a and a/b. Directories may have
  // entries below them.
  for (const auto& path : seen) {
    for (auto slash = path.find('/'); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
      if (leaves.contains(path.substr(0, slash))) invalid("entry below a file or link: " + path);
    }
  }
}

std::uint64_t read_chunk_size(const json& obj) {
  auto it = obj.find("chunkSize");
  if (it == obj.end() || !it->is_number_unsigned()) throw tavo_error(tavo_errc::invalid_chunk_size);
  auto size = it->get<std::uint64_t>();
  // The accepted range is 1 to max_chunk_size (1 GiB); zero would give every file zero chunks.
  if (size == 0 || size > max_chunk_size) throw tavo_error(tavo_errc::invalid_chunk_size);
  return size;
}

checksum_algo read_algo(const json& obj) {
  auto it = obj.find("checksumAlgo");
  // An absent or non-string value reaches parse_algo as empty text, and a refused name is carried
  // in the error.
  std::string name = it != obj.end() && it->is_string() ? it->get<std::string>() : "";
  auto algo = parse_algo(name);
  if (!algo) throw tavo_error(tavo_errc::unsupported_checksum, name);
  return *algo;
}

}  // namespace

manifest manifest_from_json(const json& value) {
  if (!value.is_object()) invalid("not an object");
  manifest m;
  m.id = required_text(value, "id", tavo_errc::missing_id);
  m.created = required_text(value, "created", tavo_errc::missing_created);
  m.chunk_size = read_chunk_size(value);
  m.algo = read_algo(value);
  m.name = optional_text(value, "name");
  m.description = optional_text(value, "description");
  for (const auto& e : entry_list(value, "files"))
    m.files.push_back(read_file(e, m.chunk_size, m.algo));
  for (const auto& e : entry_list(value, "directories")) {
    m.directories.push_back({entry_path(e, "directories")});
  }
  for (const auto& e : entry_list(value, "links")) m.links.push_back(read_link(e));
  check_layout(m);
  // The ids are compared as exact text, so an id written in upper-case hex does not match.
  if (derive_id(m) != m.id) invalid("id does not match the content");
  return m;
}

// Writes entries in their stored order rather than the sorted canonical order, and includes id and
// created.
json manifest_to_json(const manifest& m) {
  json files = json::array();
  for (const auto& f : m.files) {
    files.push_back({{"path", f.path}, {"size", f.size}, {"checksums", f.checksums}});
  }
  json directories = json::array();
  for (const auto& d : m.directories) directories.push_back({{"path", d.path}});
  json links = json::array();
  for (const auto& l : m.links) links.push_back({{"path", l.path}, {"target", l.target}});
  return {{"id", m.id},
          {"name", m.name},
          {"description", m.description},
          {"created", m.created},
          {"chunkSize", m.chunk_size},
          {"checksumAlgo", algo_name(m.algo)},
          {"files", std::move(files)},
          {"directories", std::move(directories)},
          {"links", std::move(links)}};
}

std::vector<manifest> parse_manifests(std::string_view text) {
  // Parsing without exceptions yields a discarded value for bad JSON, which is then reported as
  // invalid_json.
  json value = json::parse(text, nullptr, false);
  if (value.is_discarded()) throw tavo_error(tavo_errc::invalid_json, "not valid JSON");
  std::vector<manifest> list;
  if (!value.is_array()) {
    list.push_back(manifest_from_json(value));
    return list;
  }
  // Each element must be a valid manifest; an empty array yields an empty list.
  for (const auto& entry : value) list.push_back(manifest_from_json(entry));
  return list;
}

manifest parse_single_manifest(std::string_view text) {
  json value = json::parse(text, nullptr, false);
  if (value.is_discarded()) throw tavo_error(tavo_errc::invalid_json, "not valid JSON");
  if (value.is_array()) throw tavo_error(tavo_errc::unexpected_array);
  return manifest_from_json(value);
}

}  // namespace engine::tavo
