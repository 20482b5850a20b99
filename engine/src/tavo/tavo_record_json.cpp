/*
 * Builds the JSON detail of one stored dataset. It gives per-file chunk totals and verified
 * counts, their sum for the whole dataset, the directories and links, and the manifest's name and
 * description only when they are set.
 */
#include "tavo/tavo_record_json.hpp"

namespace engine::tavo {

nlohmann::json record_detail(const tavo_record& r) {
  auto files = nlohmann::json::array();
  std::uint64_t verified_sum = 0;
  for (std::size_t i = 0; i < r.m.files.size(); ++i) {
    const auto& f = r.m.files[i];
    // A file without a bitmap counts as 0 verified rather than indexing past r.verified. For
    // example, 3 files with 2 bitmaps give the third file 0.
    const std::uint64_t verified = i < r.verified.size() ? r.verified[i].count() : 0;
    verified_sum += verified;
    files.push_back({{"path", f.path},
                     {"size", f.size},
                     {"totalChunks", f.checksums.size()},
                     {"verifiedChunks", verified}});
  }
  auto directories = nlohmann::json::array();
  for (const auto& d : r.m.directories) directories.push_back({{"path", d.path}});
  auto links = nlohmann::json::array();
  for (const auto& l : r.m.links) links.push_back({{"path", l.path}, {"target", l.target}});
  // verifiedChunks is the sum built in the loop above; totalSize and totalChunks come from the
  // manifest helpers.
  nlohmann::json detail{{"id", r.m.id},
                        {"created", r.m.created},
                        {"checksumAlgo", algo_name(r.m.algo)},
                        {"directory", r.directory.string()},
                        {"totalSize", total_size(r.m)},
                        {"chunkSize", r.m.chunk_size},
                        {"totalChunks", total_chunks(r.m)},
                        {"verifiedChunks", verified_sum},
                        {"totalUploadedBytes", 0},
                        {"totalDownloadedBytes", 0},
                        {"files", std::move(files)},
                        {"directories", std::move(directories)},
                        {"links", std::move(links)}};
  // Both are optional in the record: a screen shows its own placeholder when they are absent.
  if (!r.m.name.empty()) detail["name"] = r.m.name;
  if (!r.m.description.empty()) detail["description"] = r.m.description;
  return detail;
}

}  // namespace engine::tavo
