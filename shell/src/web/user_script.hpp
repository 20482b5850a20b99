#pragma once

#include <webkit2/webkit2.h>

#include <memory>
#include <string>

namespace quorvane {

struct user_script_unref {
  void operator()(WebKitUserScript* script) const { webkit_user_script_unref(script); }
};

// Adds a script to every document the top frame loads, run before the document's own scripts.
inline void add_startup_script(WebKitUserContentManager* content, const std::string& source) {
  std::unique_ptr<WebKitUserScript, user_script_unref> script(
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr));
  webkit_user_content_manager_add_script(content, script.get());
}

}  // namespace quorvane
