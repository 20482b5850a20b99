/*
 * Reads .tavo/.tavos text from disk or memory, unpacking it when it is gzip, and writes files so
 * that a reader sees either the old content or the complete new content. write_file_atomically
 * fills a uniquely named hidden temporary in the target's directory, syncs and closes it, then
 * renames it over the target. Errors are reported against the target path through
 * throw_fs_failure.
 */
#include "tavo/manifest_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <system_error>

#include "fs/gzip.hpp"
#include "tavo/fs_failure.hpp"
#include "tavo/manifest_json.hpp"
#include "tavo/tavo_error.hpp"
#include "util/unique_fd.hpp"

namespace engine::tavo {
namespace {

using util::unique_fd;

// The temporary sits in the target's directory so the final rename stays on one file system; the
// random suffix keeps concurrent writers apart.
std::filesystem::path temp_beside(const std::filesystem::path& file) {
  std::random_device random;
  return file.parent_path() /
         ("." + file.filename().string() + ".part-" + std::to_string(random()));
}

void write_all(int fd, const std::string& data, const std::filesystem::path& file) {
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    // Retries an interrupted call and loops on short writes until every byte is out.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw_fs_failure(errno, file);
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

std::string read_manifest_text(const std::filesystem::path& file) {
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  if (ec) throw_fs_failure(ec.value(), file);
  // The size is checked before reading, so an oversized file is refused without loading it; gzip
  // text gets the same cap when inflated.
  if (size > max_manifest_file_size) throw tavo_error(tavo_errc::invalid_format, "file too large");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw_fs_failure(errno, file);
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return unpack_manifest_text(std::move(data));
}

std::string unpack_manifest_text(std::string data) {
  if (!fs::is_gzip(data)) return data;
  try {
    return fs::gzip_decompress(data, max_manifest_file_size);
  } catch (const fs::gzip_error& e) {
    throw tavo_error(tavo_errc::invalid_format, e.what());
  }
}

std::string manifests_text(const std::vector<manifest>& list, bool as_list, bool minify) {
  nlohmann::json value = nlohmann::json::array();
  for (const auto& m : list) value.push_back(manifest_to_json(m));
  // With as_list false only the first manifest is written; at() throws on an empty list.
  if (!as_list) value = value.at(0);
  return value.dump(minify ? -1 : 2);
}

void write_file_atomically(const std::filesystem::path& file, const std::string& content,
                           bool compress) {
  const std::string data = compress ? fs::gzip_compress(content) : content;
  const auto temp = temp_beside(file);
  // O_EXCL makes a clashing temporary name fail instead of writing into an existing file.
  unique_fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (fd.get() < 0) throw_fs_failure(errno, file);
  try {
    write_all(fd.get(), data, file);
    // Syncing before the rename keeps a crash from leaving the target name on unwritten data.
    if (::fsync(fd.get()) != 0) throw_fs_failure(errno, file);
    if (::close(fd.release()) != 0) throw_fs_failure(errno, file);
    if (::rename(temp.c_str(), file.c_str()) != 0) throw_fs_failure(errno, file);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
}

}  // namespace engine::tavo
