/*
 * Serves the app's assets to WebKit under app_scheme. install registers on_request as the scheme
 * handler and marks the scheme secure and CORS-enabled. on_request resolves the URI, reads the
 * asset from the store and answers through finish, or ends the request with an error.
 */
#include "web/asset_scheme.hpp"

#include <memory>
#include <optional>
#include <string>

#include "base/asset_path.hpp"
#include "base/gobject_ptr.hpp"

namespace quorvane {
namespace {

void finish(WebKitURISchemeRequest* request, std::string body, int status,
            std::string_view content_type) {
  const gsize length = body.size();
  // The body goes into a GBytes behind a memory stream, and its length is given to the response as
  // the stream size.
  std::unique_ptr<GBytes, decltype(&g_bytes_unref)> bytes(g_bytes_new(body.data(), length),
                                                          g_bytes_unref);
  auto stream = adopt(g_memory_input_stream_new_from_bytes(bytes.get()));
  auto response = adopt(webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(length)));
  webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(status), nullptr);
  const std::string type(content_type);
  webkit_uri_scheme_response_set_content_type(response.get(), type.c_str());
  // Also as a header, so the page's own fetch() sees the type.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_replace(headers, "Content-Type", type.c_str());
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace

void asset_scheme::install(WebKitWebContext* context, const asset_store& store) {
  // The store is passed by address with no destroy callback, so it must outlive the context.
  webkit_web_context_register_uri_scheme(
      context, app_scheme,
      [](WebKitURISchemeRequest* request, gpointer data) {
        on_request(request, *static_cast<const asset_store*>(data));
      },
      const_cast<asset_store*>(&store), nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, app_scheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, app_scheme);
}

void asset_scheme::on_request(WebKitURISchemeRequest* request, const asset_store& store) {
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  auto resolution =
      resolve_asset(uri ? uri : "", [&](std::string_view key) { return store.contains(key); });
  for (const auto& line : resolution.fallback_log) g_debug("%s", line.c_str());
  std::optional<std::string> body;
  try {
    if (resolution.key) body = store.read(*resolution.key);
  } catch (const std::exception& error) {
    // A read that throws ends the request as an I/O error instead of a response.
    gerror_ptr failure(g_error_new_literal(G_IO_ERROR, G_IO_ERROR_INVALID_DATA, error.what()));
    webkit_uri_scheme_request_finish_error(request, failure.get());
    return;
  }
  // A matched key answers 200 with the type for its extension; without one, the reply is a
  // plain-text 500 naming the decoded path.
  if (body)
    finish(request, std::move(*body), 200, content_type_for(*resolution.key));
  else
    finish(request, "asset not found: " + resolution.path, 500, "text/plain");
}

}  // namespace quorvane
