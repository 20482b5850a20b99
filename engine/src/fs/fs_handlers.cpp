/*
 * Registers the fs.* RPC methods. Most handlers read and check their params on the io thread,
 * where bad input throws at once, then give the file work to the worker pool through rpc::offload.
 * The work itself calls directory_listing, file_io and gzip. Their rpc_errors are thrown on to the
 * caller, except where list and write_text turn some failures into a normal answer. Client paths
 * go through client_path with the home directory copied from the context at registration.
 */
#include "fs/fs_handlers.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine_context.hpp"
#include "fs/directory_listing.hpp"
#include "fs/file_io.hpp"
#include "fs/fs_error.hpp"
#include "fs/gzip.hpp"
#include "fs/path_rules.hpp"
#include "process/program.hpp"
#include "rpc/dispatcher.hpp"
#include "rpc/offload.hpp"
#include "rpc/params.hpp"

namespace engine::fs {

namespace stdfs = std::filesystem;
using nlohmann::json;
using rpc::error_code;
using rpc::require;
using rpc::rpc_error;

namespace {

json to_json(const entry& e) {
  json j{{"name", e.name}, {"path", e.path}, {"type", e.type}, {"hidden", e.hidden}};
  // An absent size or time leaves the key out entirely, so directories and dangling links carry no
  // "size".
  if (e.size) j["size"] = *e.size;
  if (e.modified) j["modified"] = *e.modified;
  return j;
}

// The caller picks the error code: reads pass the decompression code and writes pass the
// compression code.
void check_algorithm(const json& params, error_code unsupported) {
  rpc::require_supported(params, "algorithm", "gzip", "gzip", unsupported);
}

[[noreturn]] void fail_errno(int err, const stdfs::path& path) {
  throw fs_error(std::error_code(err, std::generic_category()), path.string());
}

json list(const stdfs::path& home, const json& params) {
  auto text = rpc::optional<std::string>(params, "path", "");
  // No path means the file system root, not home; any other text goes through client_path with
  // home.
  auto dir = text.empty() ? stdfs::path("/") : client_path(text, home);
  try {
    json entries = json::array();
    for (const auto& e : list_directory(dir)) entries.push_back(to_json(e));
    return {{"path", dir.string()}, {"entries", std::move(entries)}};
  } catch (const rpc_error& e) {
    // A directory the user may not read is an answer, not a failure: the browser steps back.
    if (e.code == error_code::fs_access_denied || e.code == error_code::fs_not_permitted)
      return {{"error", std::string(rpc::to_string(e.code))}, {"path", dir.string()}};
    // Other failures, such as a missing directory or one that is not a directory, are thrown on to
    // the caller.
    throw;
  }
}

// Creating an empty file must never wipe one that has content: the browser's "Create file" sends
// empty content without looking first.
write_mode mode_for(const json& params, const stdfs::path& path, std::string_view content) {
  // createNew takes precedence over everything else, including overwrite.
  if (rpc::optional<bool>(params, "createNew", false)) return write_mode::create_new;
  if (!content.empty() || rpc::optional<bool>(params, "overwrite", false))
    return write_mode::replace;
  // For example, empty content with no flags on an existing 120-byte file gives create_new, so the
  // write fails with FS_ALREADY_EXISTS. A missing path, an empty file or a failing file_size gives
  // replace.
  std::error_code ec;
  auto size = stdfs::file_size(path, ec);
  return !ec && size > 0 ? write_mode::create_new : write_mode::replace;
}

json write_text(const stdfs::path& home, const json& params) {
  auto path = client_path(rpc::require_path(params, "path"), home);
  auto content = require<std::string>(params, "content");
  // Missing path or content parameters throw before the try, as usual. Only failures of the write
  // itself become success:false with the message.
  try {
    write_file_atomic(path, content, mode_for(params, path, content));
    return {{"success", true}};
  } catch (const rpc_error& e) {
    return {{"success", false}, {"error", e.what()}};
  }
}

json delete_entry(const stdfs::path& path) {
  // The root is refused outright with EPERM, which maps to FS_NOT_PERMITTED.
  if (path == "/") fail_errno(EPERM, path);
  std::error_code ec;
  // symlink_status does not follow links, so a link to a directory is removed as a link and its
  // target is left untouched.
  auto status = stdfs::symlink_status(path, ec);
  if (ec) throw fs_error(ec, path.string());
  if (status.type() == stdfs::file_type::directory)
    stdfs::remove_all(path, ec);
  else
    stdfs::remove(path, ec);
  if (ec) throw fs_error(ec, path.string());
  return {{"success", true}};
}

json rename_entry(const stdfs::path& path, const std::string& new_name) {
  check_bare_name(new_name);
  // The new name stays in the same parent directory, so "/a/b.txt" renamed to "c.txt" becomes
  // "/a/c.txt".
  auto target = path.parent_path() / new_name;
  // With RENAME_NOREPLACE the kernel refuses an existing target in one step. EINVAL is taken to
  // mean the flag is unsupported, which leads to the look-then-rename path below.
  if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
    if (errno == EEXIST) fail_errno(EEXIST, target);
    if (errno != EINVAL) fail_errno(errno, path);
    // File systems without RENAME_NOREPLACE: look first, then rename.
    std::error_code ec;
    if (stdfs::exists(stdfs::symlink_status(target, ec))) fail_errno(EEXIST, target);
    stdfs::rename(path, target, ec);
    if (ec) throw fs_error(ec, path.string());
  }
  return {{"success", true}, {"path", target.string()}};
}

json open_with_default_app(const stdfs::path& path) {
  // A missing path fails as FS_NOT_FOUND before any program is started; a dangling link counts as
  // present.
  if (!entry_type(path)) fail_errno(ENOENT, path);
  try {
    process::spawn_detached({"xdg-open", path.string()});
  } catch (const std::system_error& e) {
    throw rpc_error(error_code::fs_not_supported, "xdg-open: " + e.code().message());
  }
  return {{"success", true}};
}

}  // namespace

void register_fs_handlers(rpc::dispatcher& routes, engine_context& ctx) {
  auto& workers = ctx.workers;
  // home is copied into every lambda, while workers is held by reference, so the context's pool
  // must outlive these routes.
  auto home = ctx.home;
  // Shared by the path-taking handlers: a missing or invalid "path" throws here, on the io thread,
  // before anything is offloaded.
  auto path_of = [home](const rpc::call& c) {
    return client_path(rpc::require_path(c.params(), "path"), home);
  };

  routes.add("fs.info", [home](const rpc::call& c) {
    // Answered inline without the pool; localFilesystem reports whether this client connected over
    // loopback.
    c.respond.result(
        {{"separator", "/"}, {"home", home.string()}, {"localFilesystem", c.client.loopback}});
  });
  routes.add("fs.list", [&workers, home](const rpc::call& c) {
    // The call c is captured by value, so its params are still readable when the worker runs.
    rpc::offload(workers, c, [home, c] { return list(home, c.params()); });
  });
  routes.add("fs.readText", [&workers, path_of](const rpc::call& c) {
    auto path = path_of(c);
    rpc::offload(workers, c, [path] { return json{{"content", read_file(path)}}; });
  });
  routes.add("fs.readCompressed", [&workers, path_of](const rpc::call& c) {
    auto path = path_of(c);
    check_algorithm(c.params(), error_code::unsupported_decompression);
    rpc::offload(workers, c, [path] {
      try {
        // Reads up to read_file's default cap of compressed bytes, then decompresses them. Any
        // gzip_error (not gzip, truncated, damaged or too large) becomes FS_INVALID with the path.
        return json{{"content", gzip_decompress(read_file(path))}};
      } catch (const gzip_error& e) {
        throw rpc_error(error_code::fs_invalid, path.string() + ": " + e.what());
      }
    });
  });
  routes.add("fs.writeText", [&workers, home](const rpc::call& c) {
    rpc::offload(workers, c, [home, c] { return write_text(home, c.params()); });
  });
  routes.add("fs.writeCompressed", [&workers, path_of](const rpc::call& c) {
    auto path = path_of(c);
    auto content = require<std::string>(c.params(), "content");
    check_algorithm(c.params(), error_code::unsupported_compression);
    rpc::offload(workers, c, [path, content] {
      // Always replace mode; unlike fs.writeText, there is no createNew flag and no empty-content
      // guard.
      write_file_atomic(path, gzip_compress(content));
      return json{{"success", true}};
    });
  });
  routes.add("fs.exists", [&workers, path_of](const rpc::call& c) {
    auto path = path_of(c);
    rpc::offload(workers, c, [path] {
      auto type = entry_type(path);
      return type ? json{{"exists", true}, {"type", *type}} : json{{"exists", false}};
    });
  });
  routes.add("fs.mkdir", [&workers, path_of](const rpc::call& c) {
    auto path = path_of(c);
    rpc::offload(workers, c, [path] {
      // The 0777 mode is reduced by the umask. Parents are not created, and an existing path fails
      // with EEXIST, which maps to FS_ALREADY_EXISTS.
      if (::mkdir(path.c_str(), 0777) != 0) fail_errno(errno, path);
      return json{{"success", true}};
    });
  });
  routes.add("fs.rename", [&workers, path_of](const rpc::call& c) {
    auto path = path_of(c);
    auto new_name = require<std::string>(c.params(), "newName");
    // Checked here as well, so a bad name fails on the io thread before offload; rename_entry
    // checks again.
    check_bare_name(new_name);
    rpc::offload(workers, c, [path, new_name] { return rename_entry(path, new_name); });
  });
  routes.add("fs.delete", [&workers, path_of](const rpc::call& c) {
    auto path = path_of(c);
    rpc::offload(workers, c, [path] { return delete_entry(path); });
  });
  routes.add("fs.open", [&workers, path_of](const rpc::call& c) {
    auto path = path_of(c);
    rpc::offload(workers, c, [path] { return open_with_default_app(path); });
  });
}

}  // namespace engine::fs
