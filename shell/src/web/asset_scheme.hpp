#pragma once

#include <webkit2/webkit2.h>

#include "web/asset_store.hpp"

namespace quorvane {

inline constexpr const char* app_scheme = "quorvane";

// Serves the embedded UI under quorvane://localhost/ to every web view of a web context. The
// scheme is registered as secure and CORS-enabled so the pages count as a trustworthy origin.
class asset_scheme {
 public:
  // `store` must outlive the web context.
  static void install(WebKitWebContext* context, const asset_store& store);

  // Answers one request with exactly one finish or finish_error.
  static void on_request(WebKitURISchemeRequest* request, const asset_store& store);
};

}  // namespace quorvane
