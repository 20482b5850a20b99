#pragma once

#include <glib-object.h>

#include <memory>

namespace quorvane {

// The C++ form of g_autoptr: owned GLib/GObject references released by their own free function.
struct gobject_unref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
struct g_free_deleter {
  void operator()(gpointer memory) const { g_free(memory); }
};
struct g_error_deleter {
  void operator()(GError* error) const { g_error_free(error); }
};

template <typename T>
using gobject_ptr = std::unique_ptr<T, gobject_unref>;
using gchar_ptr = std::unique_ptr<gchar, g_free_deleter>;
using gerror_ptr = std::unique_ptr<GError, g_error_deleter>;

// Takes over a floating or full reference returned by a constructor.
template <typename T>
gobject_ptr<T> adopt(T* object) {
  if (object && g_object_is_floating(object)) g_object_ref_sink(object);
  return gobject_ptr<T>(object);
}

}  // namespace quorvane
