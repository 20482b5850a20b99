/*
 * Registers the tavos.* RPC methods. They all share one tavo_service, created at registration and
 * captured by shared pointer in each handler. Each handler reads and checks its parameters on the
 * calling thread. It then either answers at once, hands a completion callback to the service
 * (create and move), or moves blocking file, network and parse work onto ctx.workers with
 * rpc::offload. on_wire wraps the calls whose tavo errors must become error responses. Parameter
 * defaults are a 1 MiB chunk size, sha256, gzip and false flags.
 */
#include "tavo/tavo_handlers.hpp"

#include <algorithm>
#include <memory>
#include <thread>

#include "engine_context.hpp"
#include "net/http_fetch.hpp"
#include "rpc/dispatcher.hpp"
#include "rpc/offload.hpp"
#include "rpc/params.hpp"
#include "tavo/manifest_file.hpp"
#include "tavo/manifest_json.hpp"
#include "tavo/tavo_service.hpp"
#include "tavo/tavo_wire_error.hpp"

namespace engine {
namespace {

using nlohmann::json;
using tavo::on_wire;
using tavo::tavo_errc;
using tavo::tavo_error;

std::string id_param(const json& params) {
  return rpc::require<std::string>(params, "tavoID");
}

bool flag(const json& params, std::string_view name) {
  return rpc::optional<bool>(params, name, false);
}

// Only gzip is offered; anything else named is refused rather than silently replaced.
void check_compression(const json& params) {
  auto algo = rpc::optional<std::string>(params, "compressionAlgorithm", "gzip");
  if (algo != "gzip") throw tavo_error(tavo_errc::unsupported_compression, algo);
}

std::uint64_t chunk_size_param(const json& params) {
  auto found = params.find("chunkSize");
  // Absent or null means 1 << 20 = 1048576 bytes. A negative or fractional number fails
  // is_number_unsigned and is refused rather than converted.
  if (found == params.end() || found->is_null()) return 1 << 20;
  if (!found->is_number_unsigned()) throw tavo_error(tavo_errc::invalid_chunk_size);
  auto size = found->get<std::uint64_t>();
  // Zero and anything above max_chunk_size are refused; create_manifest checks the same bounds
  // again.
  if (size == 0 || size > tavo::max_chunk_size) throw tavo_error(tavo_errc::invalid_chunk_size);
  return size;
}

unsigned threads_param(const json& params) {
  // Capped at four per hardware thread. hardware_concurrency may report 0, so max keeps the cap at
  // no less than 4. The default 0 is passed through unchanged.
  const auto limit = 4 * std::max(1u, std::thread::hardware_concurrency());
  return static_cast<unsigned>(
      std::min<std::uint64_t>(rpc::optional<std::uint64_t>(params, "threads", 0), limit));
}

tavo::create_options create_params(const json& params) {
  tavo::create_options o;
  o.request.data_path = rpc::require_path(params, "dataPath");
  o.request.name = rpc::optional<std::string>(params, "name", "");
  // With no name, the last path component is used. For "/data/photos/", lexically_normal keeps the
  // trailing slash, so filename() is empty and the parent's name, "photos", is taken.
  if (o.request.name.empty()) {
    o.request.name = std::filesystem::path(o.request.data_path).lexically_normal().filename();
    if (o.request.name.empty()) {
      o.request.name = o.request.data_path.lexically_normal().parent_path().filename();
    }
  }
  o.request.description = rpc::optional<std::string>(params, "description", "");
  o.request.chunk_size = chunk_size_param(params);
  const auto algo_text = rpc::optional<std::string>(params, "algorithm", "sha256");
  const auto algo = tavo::parse_algo(algo_text);
  if (!algo) throw tavo_error(tavo_errc::unsupported_checksum, algo_text);
  o.request.algo = *algo;
  o.request.threads = threads_param(params);
  // An empty tavoFile is treated as absent and leaves o.tavo_file at its default.
  if (auto file = rpc::optional<std::string>(params, "tavoFile", ""); !file.empty()) {
    o.tavo_file = file;
  }
  // Checked after the other fields, so a bad chunk size or algorithm is reported before an
  // unsupported compression.
  check_compression(params);
  o.minify = flag(params, "minifyJSON");
  o.compress = flag(params, "compress");
  o.sharing = flag(params, "addToSharing");
  o.downloading = flag(params, "addToDownloading");
  return o;
}

// The braced values fill import_options positionally: an empty download path when absent, then
// overwrite, sharing and downloading, each defaulting to false.
tavo::import_options import_params(const json& params) {
  return {rpc::optional<std::string>(params, "downloadPath", ""), flag(params, "overwrite"),
          flag(params, "enableSharing"), flag(params, "enableDownloading")};
}

tavo::export_request export_params(const json& params) {
  check_compression(params);
  return {rpc::require_path(params, "filePath"), flag(params, "minifyJSON"),
          flag(params, "compress")};
}

json manifests_json(const std::vector<tavo::manifest>& list) {
  auto out = json::array();
  for (const auto& m : list) out.push_back(tavo::manifest_to_json(m));
  return out;
}

std::string fetch_text(const std::string& url) {
  return tavo::unpack_manifest_text(net::http_fetch(url));
}

json ids_json(const std::vector<std::string>& ids) {
  return {{"imported", ids}};
}

// An export answers `success` false with the reason for a file that cannot be written.
json export_answer(const std::function<void()>& write) {
  try {
    write();
    return {{"success", true}};
  } catch (const tavo_error& e) {
    // A missing dataset, or having no datasets to export, is rethrown into the surrounding on_wire
    // and fails the call. Any other tavo error becomes success false with its detail.
    if (e.code() == tavo_errc::not_found || e.code() == tavo_errc::no_tavos) throw;
    return {{"success", false}, {"error", e.detail()}};
  }
}

using service_ptr = std::shared_ptr<tavo::tavo_service>;

void add_queries(rpc::dispatcher& routes, const service_ptr& s) {
  routes.add("tavos.list", [s](const rpc::call& c) {
    // Any sortOrder other than "asc" sorts descending, including a misspelled one. sortBy defaults
    // to "created".
    const auto order = rpc::optional<std::string>(c.params(), "sortOrder", "desc");
    c.respond.result(
        s->list(rpc::optional<std::string>(c.params(), "sortBy", "created"), order != "asc"));
  });
  routes.add("tavos.get",
             [s](const rpc::call& c) { c.respond.result(s->get(id_param(c.params()))); });
}

void add_create(rpc::dispatcher& routes, const service_ptr& s) {
  routes.add("tavos.create", [s](const rpc::call& c) {
    // Parameters are read here on the calling thread, so a bad one fails the call before the
    // service starts anything.
    auto options = on_wire([&] { return create_params(c.params()); });
    // respond is captured by value, so the callback can answer after this handler has returned,
    // with either the result or the error.
    s->create(std::move(options), [respond = c.respond](json result, std::exception_ptr error) {
      if (error) return tavo::answer_error(respond, error);
      respond.result(std::move(result));
    });
  });
  // Takes no parameters and answers true once stop_creates returns.
  routes.add("tavos.stopCreate", [s](const rpc::call& c) {
    s->stop_creates();
    c.respond.result(true);
  });
}

void add_verify(rpc::dispatcher& routes, const service_ptr& s) {
  routes.add("tavos.verify", [s](const rpc::call& c) {
    // Errors thrown by verify, such as an unknown id, become error responses; otherwise the answer
    // is true.
    on_wire([&] { s->verify(id_param(c.params())); });
    c.respond.result(true);
  });
  routes.add("tavos.verifyAll", [s](const rpc::call& c) {
    s->verify_all();
    c.respond.result(true);
  });
  routes.add("tavos.stopVerify", [s](const rpc::call& c) {
    s->stop_verify(id_param(c.params()));
    c.respond.result(true);
  });
  routes.add("tavos.stopVerifyAll", [s](const rpc::call& c) {
    s->stop_verify_all();
    c.respond.result(true);
  });
}

void add_delete_and_move(rpc::dispatcher& routes, engine_context& ctx, const service_ptr& s) {
  routes.add("tavos.delete", [s, &ctx](const rpc::call& c) {
    // Read before offloading, so the worker lambda holds its own copies instead of reaching into
    // c.params().
    auto id = id_param(c.params());
    auto drop_record = flag(c.params(), "deleteTAVO");
    auto drop_data = flag(c.params(), "deleteData");
    // deleteTAVO and deleteData both default to false.
    rpc::offload(ctx.workers, c, [=] {
      on_wire([&] { s->remove(id, drop_record, drop_data); });
      return true;
    });
  });
  // moveData defaults to true, unlike the other flags read here.
  routes.add("tavos.move", [s](const rpc::call& c) {
    tavo::move_request request{id_param(c.params()), rpc::require_path(c.params(), "newDirectory"),
                               rpc::optional<bool>(c.params(), "moveData", true),
                               flag(c.params(), "createSubdirectory")};
    // on_wire covers errors thrown while the move is being started. Failures after that arrive in
    // the callback as error.
    on_wire([&] {
      s->move(std::move(request), [respond = c.respond](std::exception_ptr error) {
        if (error) return tavo::answer_error(respond, error);
        respond.result(true);
      });
    });
  });
}

void add_parse_and_import(rpc::dispatcher& routes, engine_context& ctx, const service_ptr& s) {
  routes.add("tavos.parseFromFile", [s, &ctx](const rpc::call& c) {
    auto file = rpc::require_path(c.params(), "filePath");
    // Reading, fetching and parsing run on ctx.workers rather than on the thread that called the
    // handler.
    rpc::offload(ctx.workers, c, [=] {
      return on_wire([&] { return manifests_json(s->parse_text(tavo::read_manifest_text(file))); });
    });
  });
  routes.add("tavos.parseFromJSON", [s, &ctx](const rpc::call& c) {
    auto text = rpc::require<std::string>(c.params(), "json");
    rpc::offload(ctx.workers, c,
                 [=] { return on_wire([&] { return manifests_json(s->parse_text(text)); }); });
  });
  routes.add("tavos.parseFromURL", [s, &ctx](const rpc::call& c) {
    auto url = rpc::require<std::string>(c.params(), "url");
    rpc::offload(ctx.workers, c, [=] {
      return on_wire([&] { return manifests_json(s->parse_text(fetch_text(url))); });
    });
  });
  routes.add("tavos.importFromJSON", [s, &ctx](const rpc::call& c) {
    auto text = rpc::require<std::string>(c.params(), "json");
    auto options = import_params(c.params());
    rpc::offload(ctx.workers, c, [=] {
      return on_wire([&] {
        // importFromJSON parses exactly one manifest and answers with its id as tavoID. The file
        // and URL forms answer with the whole list under imported.
        auto ids = s->import({tavo::parse_single_manifest(text)}, options);
        return json{{"tavoID", ids.at(0)}};
      });
    });
  });
  routes.add("tavos.importFromFile", [s, &ctx](const rpc::call& c) {
    auto file = rpc::require_path(c.params(), "filePath");
    auto options = import_params(c.params());
    rpc::offload(ctx.workers, c, [=] {
      return on_wire([&] {
        // parse_text may return several manifests, and all of them are imported with the same
        // options.
        return ids_json(s->import(s->parse_text(tavo::read_manifest_text(file)), options));
      });
    });
  });
  routes.add("tavos.importFromURL", [s, &ctx](const rpc::call& c) {
    auto url = rpc::require<std::string>(c.params(), "url");
    auto options = import_params(c.params());
    rpc::offload(ctx.workers, c, [=] {
      return on_wire([&] { return ids_json(s->import(s->parse_text(fetch_text(url)), options)); });
    });
  });
}

void add_export(rpc::dispatcher& routes, engine_context& ctx, const service_ptr& s) {
  routes.add("tavos.exportToFile", [s, &ctx](const rpc::call& c) {
    auto id = id_param(c.params());
    // Export parameters, including compression, are checked before offloading, so a bad one fails
    // the call at once.
    auto request = on_wire([&] { return export_params(c.params()); });
    rpc::offload(ctx.workers, c, [=] {
      // on_wire sits outside export_answer, so only the errors export_answer rethrows reach it.
      return on_wire([&] { return export_answer([&] { s->export_one(id, request); }); });
    });
  });
  routes.add("tavos.exportAllToFile", [s, &ctx](const rpc::call& c) {
    auto request = on_wire([&] { return export_params(c.params()); });
    rpc::offload(ctx.workers, c, [=] {
      return on_wire([&] { return export_answer([&] { s->export_all(request); }); });
    });
  });
  routes.add("tavos.backup", [s, &ctx](const rpc::call& c) {
    rpc::offload(ctx.workers, c, [=] {
      // Answers with the path that backup returns, as a string.
      return on_wire([&] { return json{{"success", true}, {"filePath", s->backup().string()}}; });
    });
  });
}

}  // namespace

void register_tavo_handlers(rpc::dispatcher& routes, engine_context& ctx) {
  auto service = std::make_shared<tavo::tavo_service>(ctx);
  add_queries(routes, service);
  add_create(routes, service);
  add_verify(routes, service);
  add_delete_and_move(routes, ctx, service);
  add_parse_and_import(routes, ctx, service);
  add_export(routes, ctx, service);
}

}  // namespace engine
