// Test helper for the shell under Xvfb: asks a window to close the way a window manager does
// (WM_DELETE_WINDOW), and captures a window into a PNG while counting pixels of given colours.
//   x11_probe close <window-id>
//   x11_probe shot <window-id> <out.png> [#rrggbb ...]   prints {"#rrggbb": count, ...}

#include <X11/Xlib.h>
#include <gdk/gdk.h>
#include <gdk/gdkx.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

// Opens its own connection to the display named by DISPLAY and returns 2 if that fails. It then
// sends the WM_PROTOCOLS ClientMessage that carries WM_DELETE_WINDOW, with format 32 so the data
// is read as longs.
int close_window(Window window) {
  std::unique_ptr<Display, decltype(&XCloseDisplay)> connection(XOpenDisplay(nullptr),
                                                                XCloseDisplay);
  if (!connection) return 2;
  Display* display = connection.get();
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With no event mask and no propagation, the event goes to the client that created the window.
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
  return 0;
}

// Wraps the foreign XID as a GdkWindow, copies the whole window into a pixbuf, and saves it as
// PNG. It then counts exact RGB matches for each requested colour. The codes 2, 3 and 4 mark a
// missing display, a missing window and a failed grab.
int capture(Window xid, const char* png, int colour_count, char** colours) {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return 2;
  std::unique_ptr<GdkWindow, decltype(&g_object_unref)> window(
      gdk_x11_window_foreign_new_for_display(display, xid), g_object_unref);
  if (!window) return 3;
  const int width = gdk_window_get_width(window.get());
  const int height = gdk_window_get_height(window.get());
  std::unique_ptr<GdkPixbuf, decltype(&g_object_unref)> pixbuf(
      gdk_pixbuf_get_from_window(window.get(), 0, 0, width, height), g_object_unref);
  if (!pixbuf) return 4;
  gdk_pixbuf_save(pixbuf.get(), png, "png", nullptr, nullptr);

  std::map<std::string, long> counts;
  // Every requested colour is seeded with zero so it appears in the output even when absent. Keys
  // must be lowercase, such as "#ff0010", to match the snprintf text, and duplicate arguments
  // collapse into one key.
  for (int i = 0; i < colour_count; ++i) counts[colours[i]] = 0;
  const int channels = gdk_pixbuf_get_n_channels(pixbuf.get());
  const int stride = gdk_pixbuf_get_rowstride(pixbuf.get());
  const guchar* pixels = gdk_pixbuf_get_pixels(pixbuf.get());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Rows are addressed by rowstride, which can exceed width times channels. Only the first
      // three channels are read, so any alpha channel is ignored.
      const guchar* p = pixels + y * stride + x * channels;
      char hex[8];
      // Eight bytes hold '#', six hex digits and the NUL; for example, (255, 0, 16) gives
      // "#ff0010".
      std::snprintf(hex, sizeof hex, "#%02x%02x%02x", p[0], p[1], p[2]);
      if (auto it = counts.find(hex); it != counts.end()) ++it->second;
    }
  std::printf("{");
  bool first = true;
  // std::map iterates in sorted key order, so the JSON lists colours alphabetically.
  for (const auto& [colour, count] : counts) {
    std::printf("%s\"%s\": %ld", first ? "" : ", ", colour.c_str(), count);
    first = false;
  }
  std::printf("}\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // strtoul with base 0 accepts decimal, 0x-prefixed hex such as "0x1a00003", or octal with a
  // leading zero.
  if (argc >= 3 && std::string(argv[1]) == "close")
    return close_window(static_cast<Window>(std::strtoul(argv[2], nullptr, 0)));
  if (argc >= 4 && std::string(argv[1]) == "shot") {
    // Only shot needs GDK, since close uses raw Xlib. argc and argv are read after gdk_init, which
    // may remove the options it consumes.
    gdk_init(&argc, &argv);
    return capture(static_cast<Window>(std::strtoul(argv[2], nullptr, 0)), argv[3], argc - 4,
                   argv + 4);
  }
  // Any other command line exits with 1, which keeps it apart from the 2–4 failure codes of the
  // helpers.
  std::fprintf(stderr, "usage: x11_probe close <id> | shot <id> <out.png> [#rrggbb ...]\n");
  return 1;
}
