// The GTK backend of the shell: event loop, data folder, asset scheme,
// windows at the ready event, and web-view automation.
#include <glib/gstdio.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "context/fatal.hpp"
#include "shell/backend.hpp"
#include "shell/gtk/bridge.hpp"
#include "shell/gtk/compat.hpp"
#include "shell/gtk/downloads.hpp"
#include "shell/gtk/gobject_ptr.hpp"
#include "shell/gtk/scheme.hpp"
#include "shell/gtk/signal.hpp"
#include "shell/gtk/window.hpp"

namespace lumaso::shell::backend {
namespace {

// Everything the running application owns; lives until the process ends.
struct Runtime {
  Runtime(Builder b, context::AppContext c) : builder(std::move(b)), context(std::move(c)) {}
  Builder builder;
  context::AppContext context;
  bool automation = false;
  std::string data_dir;
  gtk::WebContextPtr web_context;
  std::vector<std::unique_ptr<gtk::Window>> windows;
  GMainLoop* loop = nullptr;
  std::optional<std::string> setup_error;
};

// The one place where entries leave rt->windows, whether the user closes a window or on_ready
// tears down a failed start. Losing the last one ends the loop, and with it the process.
void on_window_destroyed(GtkWindow* window, Runtime* rt) noexcept {
  std::erase_if(rt->windows, [window](const auto& w) { return w->gtk_window() == window; });
  if (rt->windows.empty()) {
    g_main_loop_quit(rt->loop);
  }
}

Result<void> ensure_folder(const std::string& path) {
  // An existing folder counts as success and keeps its mode; 0700 applies only to folders created
  // here, parents included.
  if (g_mkdir_with_parents(path.c_str(), 0700) != 0) {
    return Error{"cannot create the data folder " + path + ": " + std::strerror(errno)};
  }
  return {};
}

Result<void> open_windows(Runtime& rt) {
  // Everything that can refuse a window is checked before any is shown.
  if (auto made = ensure_folder(rt.data_dir); !made) {
    return made.error();
  }
  std::vector<std::string_view> labels;
  for (const auto& settings : rt.context.config.windows) {
    if (!settings.create) {
      continue;
    }
    if (auto valid = gtk::validate_window_settings(settings); !valid) {
      return valid.error();
    }
    // Records left without a label are all "main", so two of them fail here, before a window
    // exists. Records with create off were skipped above and may reuse a label.
    if (std::find(labels.begin(), labels.end(), settings.label) != labels.end()) {
      return Error{"a window labelled \"" + settings.label + "\" already exists"};
    }
    labels.push_back(settings.label);
  }
  for (const auto& settings : rt.context.config.windows) {
    if (!settings.create) {
      continue;
    }
    auto window = gtk::create_window(
        settings, gtk::WindowEnvironment{rt.web_context.get(), rt.context, rt.builder.run_key(),
                                         rt.builder.injected_script(), rt.automation});
    // Windows opened so far stay in rt.windows; on_ready destroys them when it sees the error.
    if (!window) {
      return window.error();
    }
    gtk::connect<on_window_destroyed>(window.value()->gtk_window(), "destroy", &rt);
    rt.windows.push_back(std::move(window).value());
  }
  rt.context.assets.setup();
  App app(rt.context);
  if (const auto& step = rt.builder.setup_step()) {
    return step(app);
  }
  return {};
}

// The ready event: the loop runs; open the windows, then the setup step.
gboolean on_ready(Runtime* rt) noexcept {
  // An exception must not leave this noexcept callback, since that would terminate the process, so
  // each one becomes text in setup_error for run() to report after the loop.
  try {
    if (auto opened = open_windows(*rt); !opened) {
      rt->setup_error = opened.error().message;
    }
  } catch (const std::exception& e) {
    rt->setup_error = e.what();
  } catch (...) {
    rt->setup_error = "unknown error";
  }
  if (rt->setup_error) {
    // gtk_widget_destroy emits "destroy" at once and on_window_destroyed erases the entry, so
    // back() is another window each round. Without that handler the loop would never end.
    while (!rt->windows.empty()) {
      gtk_widget_destroy(GTK_WIDGET(rt->windows.back()->gtk_window()));
    }
    g_main_loop_quit(rt->loop);
  } else if (rt->windows.empty()) {
    // With no window open, no "destroy" signal will come to end the loop.
    g_main_loop_quit(rt->loop);
  }
  return G_SOURCE_REMOVE;
}

// The driver asks for a browsing context: it gets the main window's view.
WebKitWebView* on_automation_web_view(WebKitAutomationSession*, Runtime* rt) noexcept {
  // Once the first window is destroyed, the next one still open takes its place.
  return rt->windows.empty() ? nullptr : rt->windows.front()->web_view();
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session,
                           Runtime* rt) noexcept {
  const auto info = gtk::ApplicationInfoPtr::adopt(webkit_application_info_new());
  webkit_application_info_set_name(info.get(), rt->context.config.product_name.c_str());
  const auto& v = rt->context.package_info.version;
  webkit_application_info_set_version(info.get(), static_cast<guint64>(v.major),
                                      static_cast<guint64>(v.minor), static_cast<guint64>(v.patch));
  webkit_automation_session_set_application_info(session, info.get());
  gtk::connect<on_automation_web_view>(session, "create-web-view", rt);
}

bool automation_requested() {
  const char* value = std::getenv("LUMASO_AUTOMATION");
  // Only the exact text "1" turns automation on; "true" or "01" leaves it off.
  return value && std::string_view(value) == "1";
}

}  // namespace

std::string default_injected_script() { return gtk::bridge_injected_script(); }

Result<void> run(Builder builder, context::AppContext context) {
  gtk::compat::log_to_standard_error();
  // Unlike gtk_init, this returns FALSE instead of ending the process, so the caller gets an
  // Error. A failed setup goes through fatal() below instead.
  if (!gtk_init_check(nullptr, nullptr)) {
    return Error{"cannot open the display"};
  }

  // Owned here until the process ends; the loop's end exits from below.
  auto* rt = new Runtime(std::move(builder), std::move(context));
  rt->automation = automation_requested();
  const std::string& id = rt->context.config.identifier;
  rt->data_dir = std::string(g_get_user_data_dir()) + "/" + id;
  const std::string cache_dir = std::string(g_get_user_cache_dir()) + "/" + id;

  // The first record decides for all windows, even if its create is off, because they share one
  // web context and its data manager.
  const bool incognito =
      !rt->context.config.windows.empty() && rt->context.config.windows.front().incognito;
  auto data_manager = gtk::DataManagerPtr::adopt(
      incognito ? gtk::compat::new_ephemeral_data_manager()
                : gtk::compat::new_data_manager(rt->data_dir.c_str(), cache_dir.c_str()));
  rt->web_context = gtk::WebContextPtr::adopt(gtk::compat::new_web_context(data_manager.get()));
  gtk::register_asset_scheme(rt->web_context.get(), rt->context);
  gtk::refuse_downloads(rt->web_context.get());
  if (rt->automation) {
    webkit_web_context_set_automation_allowed(rt->web_context.get(), TRUE);
    gtk::connect<on_automation_started>(rt->web_context.get(), "automation-started", rt);
  }

  // Created before on_ready is queued, because the handlers quit through rt->loop. The windows
  // open from that queued source rather than here, since a quit before g_main_loop_run would be
  // lost.
  rt->loop = g_main_loop_new(nullptr, FALSE);
  // Ahead of the sources that other clients (the automation driver) may wake.
  g_idle_add_full(G_PRIORITY_HIGH, gtk::kCallback<on_ready>, rt, nullptr);
  g_main_loop_run(rt->loop);

  if (rt->setup_error) {
    fatal("Failed to setup app: " + *rt->setup_error);
  }
  // Leaves without unwinding this frame, so rt is never deleted and the signal handlers keep a
  // valid pointer; static destructors still run.
  std::exit(EXIT_SUCCESS);
}

}  // namespace lumaso::shell::backend
