/*
 * Runs the shell. The constructor creates the `GtkApplication`, the shared event hub, window
 * persistence and the host commands, whose exit request quits the main loop. `run` installs the
 * asset scheme, runs the loop and then the exit handler. The first activate signal runs `setup`,
 * which opens the main window (and the debug window in debug mode), applies saved or first-start
 * geometry, and starts the engine into `engine_`. After the loop ends, `exit_handler` records and
 * saves window state, kills the engine and destroys the windows.
 */
#include "app/application.hpp"

#include "app/engine_supervisor.hpp"
#include "app/fatal.hpp"
#include "base/environment.hpp"
#include "base/launch_secret.hpp"
#include "base/page_scripts.hpp"
#include "base/screen_geometry.hpp"
#include "base/xdg_dirs.hpp"

namespace quorvane {
namespace {

// Without a config directory, persistence gets no file.
std::optional<std::filesystem::path> window_state_file() {
  auto dir = config_directory(process_environment());
  if (!dir) return std::nullopt;
  return *dir / ".window-state.json";
}

}  // namespace

application::application(launch_context launch, app_context context)
    : launch_(launch),
      context_(std::move(context)),
      secret_(make_launch_secret()),
      app_(gtk_application_new(context_.identifier.c_str(), G_APPLICATION_NON_UNIQUE)),
      hub_(std::make_shared<event_hub>()),
      persistence_(window_state_file()),
      commands_([this] { g_application_quit(G_APPLICATION(app_.get())); }) {
  g_signal_connect(app_.get(), "activate", G_CALLBACK(on_app_activate), this);
}

int application::run() {
  // Installed on the default web context before the loop, since `setup` loads pages as soon as
  // activate fires.
  asset_scheme::install(webkit_web_context_get_default(), context_.assets);
  const int status = g_application_run(G_APPLICATION(app_.get()), 0, nullptr);
  exit_handler();
  return status;
}

void application::on_app_activate(GApplication*, gpointer self) {
  auto* app = static_cast<application*>(self);
  // Activate can be emitted more than once; only the first emission runs `setup`.
  if (std::exchange(app->activated_, true)) return;
  try {
    app->setup();
  } catch (const std::exception& error) {
    // Any standard exception from `setup` ends the process, including the `setup_error` from
    // `prepare_data_directory`.
    fatal("Failed to setup app",
          std::string("error encountered during setup hook: ") + error.what());
  }
}

void application::setup() {
  const auto data_dir = prepare_data_directory();

  // Only the main page receives the port and secret scripts. Because `launch_.debug` is a plain
  // bool, developer extras are always set explicitly here, either on or off.
  app_window& main =
      open_window({.label = "main",
                   .page = "index.html",
                   .title = context_.name,
                   .startup_scripts = {port_script(launch_.port), secret_script(secret_)},
                   .developer_tools = launch_.debug});
  // Resized and moved before being shown, and only when persistence reports no saved state.
  if (persistence_.first_start()) apply_first_start_geometry(main);
  gtk_widget_show(GTK_WIDGET(main.window()));

  if (launch_.debug) {
    // The debug console gets no startup scripts, so it never sees the secret, and it opens at a
    // default size of 900 by 600.
    app_window& debug = open_window({.label = "debug",
                                     .page = "debug.html",
                                     .title = context_.name + " - Backend Debug Console",
                                     .startup_scripts = {},
                                     .developer_tools = std::nullopt,
                                     .default_width = 900,
                                     .default_height = 600});
    gtk_widget_show(GTK_WIDGET(debug.window()));
  }

  // The engine starts after the windows exist. Output pumps run only in debug mode, because only
  // then does `start_engine` create pipes.
  engine_process engine = start_engine(launch_, data_dir, secret_);
  if (launch_.debug) start_output_pumps(engine, hub_);
  engine_.store(std::move(engine));
}

app_window& application::open_window(window_spec spec) {
  const std::string label = spec.label;
  auto window = std::make_unique<app_window>(
      app_.get(), std::move(spec), hub_,
      [this](const std::string& name, app_window& sender) { return commands_.run(name, sender); });
  // Saved geometry is applied before the page starts loading.
  persistence_.restore(*window);
  window->load();
  // Windows are keyed by label, so opening a second window with the same label destroys the
  // earlier one.
  return *(windows_[label] = std::move(window));
}

void application::apply_first_start_geometry(app_window& main) {
  GtkWidget* widget = GTK_WIDGET(main.window());
  // Realizing creates the underlying `GdkWindow`, which the monitor lookup needs. Without a
  // surface or a monitor, the toolkit's default geometry stays.
  gtk_widget_realize(widget);
  GdkWindow* surface = gtk_widget_get_window(widget);
  if (!surface) return;
  GdkMonitor* monitor = gdk_display_get_monitor_at_window(gtk_widget_get_display(widget), surface);
  if (!monitor) return;
  GdkRectangle area;
  gdk_monitor_get_geometry(monitor, &area);
  const double scale = gdk_monitor_get_scale_factor(monitor);
  // Monitor geometry is in logical units and is multiplied by the scale. For example, a 1920×1080
  // monitor at scale 2 passes 3840, 2160 and 2.
  const auto geometry = first_start_geometry(area.width * scale, area.height * scale, scale);
  gtk_window_resize(main.window(), int(geometry.width), int(geometry.height));
  gtk_window_move(main.window(), int(geometry.x), int(geometry.y));
}

void application::exit_handler() {
  // States are recorded while every window object still exists, before `windows_` is cleared
  // below.
  for (auto& [label, window] : windows_) persistence_.record(*window);
  persistence_.save();
  // `take` empties the slot, so the engine is killed at most once. The slot is still empty if
  // `setup` never ran.
  if (auto engine = engine_.take()) engine->kill_and_wait();
  windows_.clear();
}

}  // namespace quorvane
