/*
 * Moves a dataset's files, links and directories to another directory: by rename when source and
 * target share a device, and otherwise by a copy that is verified. move_data records the move in
 * the journal before touching any data and reports progress as JSON events. On failure it undoes
 * what it did and clears the journal entry. recover_move uses a journal entry to complete or roll
 * back a move that was interrupted. The source data is deleted only after every file is at the
 * target.
 */
#include "tavo/data_mover.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <vector>

#include "tavo/chunk_digest.hpp"
#include "tavo/data_deleter.hpp"
#include "tavo/fs_failure.hpp"
#include "tavo/open_beneath.hpp"
#include "tavo/progress_ticker.hpp"
#include "tavo/tavo_error.hpp"
#include "util/unique_fd.hpp"

namespace fs = std::filesystem;

namespace engine::tavo {
namespace {

using util::unique_fd;

constexpr std::size_t copy_block = 1 << 20;
// Appended to a target file's name while it is being copied; undo_copy removes these part files.
const std::string part_suffix = ".tavo-part";

bool lexists(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

bool is_real_directory(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Uses stat, which follows links, so a target given as a link is compared by the device it points
// to. A path that is missing throws.
dev_t device_of(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) throw_fs_failure(errno, path);
  return st.st_dev;
}

// Creates the root first, then each listed directory that is not already a real directory. If a
// component on the way is a link, it refuses instead of creating directories through it.
void make_directories(const manifest& m, const fs::path& root) {
  std::error_code ec;
  fs::create_directories(root, ec);
  if (ec) throw_fs_failure(ec.value(), root);
  for (const auto& d : m.directories) {
    const auto path = root / d.path;
    // Uses lstat, so a link to a directory does not count as a directory here.
    if (is_real_directory(path)) continue;
    if (!reachable_without_links(root, d.path))
      throw tavo_error(tavo_errc::fs_already_exists, path);
    fs::create_directories(path, ec);
    if (ec) throw_fs_failure(ec.value(), path);
  }
}

void make_parent(const fs::path& root, const std::string& relative) {
  const auto parent = (root / relative).parent_path();
  if (is_real_directory(parent)) return;
  std::error_code ec;
  fs::create_directories(parent, ec);
  if (ec) throw_fs_failure(ec.value(), parent);
}

// A listed file or link already at the target, even a dangling link, aborts the move before
// anything is moved. This lets undo_copy remove every listed entry knowing none of them existed
// before.
void refuse_occupied(const manifest& m, const fs::path& target) {
  auto check = [&](const std::string& relative) {
    if (lexists(target / relative) || !reachable_without_links(target, relative)) {
      throw tavo_error(tavo_errc::fs_already_exists, (target / relative).string());
    }
  };
  for (const auto& f : m.files) check(f.path);
  for (const auto& l : m.links) check(l.path);
}

nlohmann::json file_list(const manifest& m) {
  auto files = nlohmann::json::array();
  for (const auto& f : m.files) files.push_back({{"path", f.path}, {"size", f.size}});
  // The first event of a move; totalBytes comes from total_size of the manifest.
  return {{"type", "file-list"}, {"totalBytes", total_size(m)}, {"files", std::move(files)}};
}

void rename_entry(const fs::path& source, const fs::path& target, const std::string& relative) {
  const auto from = source / relative;
  // An entry missing from the source, or reachable only through a link, is skipped rather than
  // treated as an error.
  if (!lexists(from) || !reachable_without_links(source, relative)) return;
  make_parent(target, relative);
  if (::rename(from.c_str(), (target / relative).c_str()) != 0) throw_fs_failure(errno, from);
}

void rename_all(const manifest& m, const fs::path& source, const fs::path& target,
                const move_progress& progress) {
  std::uint64_t completed = 0;
  for (const auto& f : m.files) {
    rename_entry(source, target, f.path);
    // completedBytes grows by the manifest size of each file whether or not rename_entry found it.
    completed += f.size;
    progress({{"type", "file"}, {"path", f.path}, {"completedBytes", completed}});
  }
  for (const auto& l : m.links) rename_entry(source, target, l.path);
}

// Copies one file to `<target>.tavo-part`, syncs it, reads it back to check it against what was
// read from the source, then gives it its name.
class file_copier {
 public:
  // The copy uses two BLAKE2b digests: one over the bytes read from the source and one over the
  // bytes read back from the part file.
  explicit file_copier(std::atomic<std::uint64_t>& file_bytes)
      : file_bytes_(file_bytes),
        read_digest_(checksum_algo::blake2b256),
        check_digest_(checksum_algo::blake2b256),
        buffer_(copy_block) {}

  void copy(const fs::path& root, const std::string& relative, const fs::path& to) {
    const fs::path from = root / relative;
    unique_fd in = open_beneath(root, relative);
    if (!in) {
      // Data never present, or reached only through a link: nothing of this dataset to carry.
      if (errno == ENOENT || errno == ELOOP || errno == ENOTDIR) return;
      throw_fs_failure(errno, from);
    }
    const fs::path part = to.string() + part_suffix;
    // O_NOFOLLOW refuses a link placed at the part path. O_TRUNC overwrites a part file left over
    // from an earlier attempt.
    unique_fd out(
        ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (!out) throw_fs_failure(errno, part);
    read_digest_.begin();
    // Resets the per-file byte counter that the progress ticker reports.
    file_bytes_ = 0;
    while (true) {
      ssize_t n = ::read(in.get(), buffer_.data(), buffer_.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw_fs_failure(errno, from);
      if (n == 0) break;
      auto piece = std::span(buffer_.data(), static_cast<std::size_t>(n));
      read_digest_.update(piece);
      write_all(out.get(), piece, part);
      file_bytes_ += static_cast<std::uint64_t>(n);
    }
    // The data is flushed to storage before the file is read back and given its final name.
    if (::fsync(out.get()) != 0) throw_fs_failure(errno, part);
    out.reset();
    // On a mismatch this throws, leaving the part file behind for undo_copy to remove.
    if (read_back(part) != read_digest_.finish()) {
      throw tavo_error(tavo_errc::fs_io, "copy differs from its source: " + to.string());
    }
    if (::rename(part.c_str(), to.c_str()) != 0) throw_fs_failure(errno, to);
  }

 private:
  // write may accept fewer bytes than asked for, so the loop advances the span until everything is
  // written.
  static void write_all(int fd, std::span<const std::byte> data, const fs::path& path) {
    while (!data.empty()) {
      ssize_t n = ::write(fd, data.data(), data.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw_fs_failure(errno, path);
      data = data.subspan(static_cast<std::size_t>(n));
    }
  }

  // Reuses buffer_, which is free again because the copy loop has finished.
  std::string read_back(const fs::path& path) {
    unique_fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!fd) throw_fs_failure(errno, path);
    check_digest_.begin();
    while (true) {
      ssize_t n = ::read(fd.get(), buffer_.data(), buffer_.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw_fs_failure(errno, path);
      if (n == 0) break;
      check_digest_.update(std::span(buffer_.data(), static_cast<std::size_t>(n)));
    }
    return check_digest_.finish();
  }

  std::atomic<std::uint64_t>& file_bytes_;
  chunk_digest read_digest_;
  chunk_digest check_digest_;
  std::vector<std::byte> buffer_;
};

// The link is recreated with the same target text. A link that cannot be read is skipped silently.
void copy_link(const fs::path& source, const fs::path& target, const std::string& relative) {
  std::error_code ec;
  const auto link_target = fs::read_symlink(source / relative, ec);
  if (ec) return;
  make_parent(target, relative);
  fs::create_symlink(link_target, target / relative, ec);
  if (ec) throw_fs_failure(ec.value(), target / relative);
}

void copy_all(const manifest& m, const fs::path& source, const fs::path& target,
              const move_progress& progress) {
  std::atomic<std::uint64_t> file_bytes{0};
  // Setting current to files.size() means no file is being copied, and the ticker then reports
  // nothing.
  std::atomic<std::size_t> current{m.files.size()};
  std::uint64_t completed = 0;
  file_copier copier(file_bytes);
  // Between file events, reports a chunk event for the file in progress. For example, 40 MB copied
  // of the current file after 200 MB of earlier files gives fileBytes 40 MB and completedBytes 240
  // MB.
  progress_ticker ticker(progress_period, [&] {
    const std::size_t index = current;
    if (index >= m.files.size()) return;
    progress({{"type", "chunk"},
              {"path", m.files[index].path},
              {"fileSize", m.files[index].size},
              {"fileBytes", file_bytes.load()},
              {"completedBytes", completed + file_bytes.load()}});
  });
  for (std::size_t i = 0; i < m.files.size(); ++i) {
    const auto& f = m.files[i];
    make_parent(target, f.path);
    // current is set only while copy runs, so a tick never reports a file that has already
    // finished.
    current = i;
    copier.copy(source, f.path, target / f.path);
    current = m.files.size();
    completed += f.size;
    progress({{"type", "file"}, {"path", f.path}, {"completedBytes", completed}});
  }
  for (const auto& l : m.links) {
    // A link whose path passes through another link at the source is not copied.
    if (reachable_without_links(source, l.path)) copy_link(source, target, l.path);
  }
}

// Removes what a copy put at the target: every listed entry (none existed before) and parts.
void undo_copy(const manifest& m, const fs::path& target) {
  // Part files are removed first. delete_data then removes the finished files, the links and any
  // directories left empty.
  for (const auto& f : m.files) {
    if (reachable_without_links(target, f.path)) {
      ::unlink((target / (f.path + part_suffix)).c_str());
    }
  }
  delete_data(m, target);
}

// A manifest holding only the directories, so delete_data removes only the emptied directory tree.
manifest directories_of(const manifest& m) {
  manifest dirs;
  dirs.directories = m.directories;
  return dirs;
}

// Puts back what a failed rename pass already moved; false when that failed too.
bool rename_back(const manifest& m, const fs::path& source, const fs::path& target) {
  try {
    for (const auto& f : m.files) {
      // Only entries missing from the source are moved back, because those are the ones the rename
      // pass already moved.
      if (!lexists(source / f.path)) rename_entry(target, source, f.path);
    }
    for (const auto& l : m.links) {
      if (!lexists(source / l.path)) rename_entry(target, source, l.path);
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

void move_data(const manifest& m, const fs::path& source, const fs::path& target,
               move_journal_store& journal, const move_progress& progress) {
  // Directories are created before refuse_occupied runs, so its reachability checks see real
  // directories. The journal entry is written before any data moves.
  make_directories(m, target);
  refuse_occupied(m, target);
  const bool copying = device_of(source) != device_of(target);
  // The last flag starts false; mark_copied sets it after the copy completes.
  journal.begin_move({m.id, source, target, copying, false});
  progress(file_list(m));
  try {
    if (copying) {
      copy_all(m, source, target, progress);
    } else {
      rename_all(m, source, target, progress);
    }
  } catch (...) {
    // Left journalled when the undo fails too: the next start completes the move.
    if (copying) {
      // Undoing a copy touches only the target, because the source is still complete.
      undo_copy(m, target);
      journal.finish_move(m.id, source);
    } else if (rename_back(m, source, target)) {
      journal.finish_move(m.id, source);
    }
    throw;
  }
  // Once the copy is marked, recover_move deletes the source instead of undoing the target.
  if (copying) journal.mark_copied(m.id);
  try {
    // After renames, the files have already left the source, so only the emptied directories
    // remain to be removed.
    delete_data(copying ? m : directories_of(m), source);
  } catch (const std::exception&) {
    // Every file is safe at the target; what could not be removed stays behind.
  }
}

// Returns the directory that holds the data afterwards. An interrupted rename is completed
// forward, an unfinished copy is undone at the target, and a finished copy has its source removed.
fs::path recover_move(const manifest& m, const move_journal& journal) {
  if (!journal.copying) {
    make_directories(m, journal.target);
    for (const auto& f : m.files) rename_entry(journal.source, journal.target, f.path);
    for (const auto& l : m.links) rename_entry(journal.source, journal.target, l.path);
    delete_data(directories_of(m), journal.source);
    return journal.target;
  }
  if (!journal.copied) {
    undo_copy(m, journal.target);
    return journal.source;
  }
  delete_data(m, journal.source);
  return journal.target;
}

}  // namespace engine::tavo
