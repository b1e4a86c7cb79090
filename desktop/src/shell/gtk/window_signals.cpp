#include "shell/gtk/window_signals.hpp"

#include <memory>
#include <vector>

#include "acl/bridge_protocol.hpp"
#include "shell/gtk/context_menu.hpp"
#include "shell/gtk/log_text.hpp"
#include "shell/gtk/signal.hpp"

namespace lumaso::shell::gtk {
namespace {

// The web view's WindowWatch and Restarts, freed when the web view is
// finalized: after its handlers are gone, however late in its teardown they
// run.
constexpr const char* kWatchKey = "lumaso-window-watch";
constexpr const char* kRestartsKey = "lumaso-window-restarts";

// The application starts again after a web process ended, unless this many
// ended within this span (in microseconds).
constexpr std::size_t kWebProcessEndsBeforeStop = 3;
constexpr gint64 kWebProcessEndSpan = gint64{60} * G_USEC_PER_SEC;

// When the web process of a window ended lately (monotonic microseconds),
// and whether the application stopped starting again.
struct Restarts {
  const WindowWatch* watch;
  std::vector<gint64> ends;
  bool stopped = false;
};

// The handlers below allocate at most a text (a failed allocation aborts),
// so nothing can throw into GTK.

gboolean on_window_mapped(GtkWidget*, GdkEvent*, const std::string* label) noexcept {
  g_log(kLogDomain, G_LOG_LEVEL_DEBUG, "window %s shown", label->c_str());
  return FALSE;
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event,
                     const WindowWatch* watch) noexcept {
  if (event == WEBKIT_LOAD_FINISHED && compat::shows_debug_lines(kLogDomain)) {
    const char* uri = webkit_web_view_get_uri(view);
    g_log(kLogDomain, G_LOG_LEVEL_DEBUG, "window %s loaded %s", watch->label.c_str(),
          address_for_log(uri ? uri : "").c_str());
  }
}

bool leaves_origin(const WindowWatch& watch, const char* uri) {
  return acl::origin_of(uri ? uri : "") != watch.origin;
}

void log_refusal(const WindowWatch& watch, const char* uri, const char* reason) {
  g_log(kLogDomain, G_LOG_LEVEL_MESSAGE, "window %s: the top frame stays at %s; refused %s%s",
        watch.label.c_str(), watch.origin.c_str(), address_for_log(uri ? uri : "").c_str(), reason);
}

// A navigation decision does not say which frame it is for; the response
// does. A top-frame load of another origin is refused there, before any of
// it is shown. Frames of other origins load as they are.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, const WindowWatch* watch) noexcept {
  if (type != WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    return FALSE;
  }
  auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
  if (!webkit_response_policy_decision_is_main_frame_main_resource(response)) {
    return FALSE;
  }
  const char* uri =
      webkit_uri_response_get_uri(webkit_response_policy_decision_get_response(response));
  if (!leaves_origin(*watch, uri)) {
    return FALSE;
  }
  log_refusal(*watch, uri, "");
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// A top-frame load of another origin that fails before its response (an
// unreachable address) would put the web view's error page in place of the
// application; the application stays instead.
gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error,
                        const WindowWatch* watch) noexcept {
  if (!leaves_origin(*watch, uri)) {
    return FALSE;
  }
  if (!g_error_matches(error, WEBKIT_POLICY_ERROR,
                       WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE)) {
    log_refusal(*watch, uri, " (it failed to load)");
  }
  return TRUE;
}

// What a refused authentication request asked for, as its log line names it.
const char* request_kind(WebKitAuthenticationScheme scheme) {
  switch (scheme) {
    case WEBKIT_AUTHENTICATION_SCHEME_CLIENT_CERTIFICATE_REQUESTED:
      return "a client certificate";
    case WEBKIT_AUTHENTICATION_SCHEME_CLIENT_CERTIFICATE_PIN_REQUESTED:
      return "a client certificate's PIN";
    case WEBKIT_AUTHENTICATION_SCHEME_SERVER_TRUST_EVALUATION_REQUESTED:
      return "trust in its certificate";
    default:
      return "a password";
  }
}

// The application signs in by its own means: a server's request (in any
// frame) for a password, a client certificate or its PIN is cancelled before
// the web view draws its dialog over the application, and the load that met
// it fails. A proxy's request is the learner's own network asking, and
// stays the web view's.
gboolean on_authenticate(WebKitWebView*, WebKitAuthenticationRequest* request,
                         const WindowWatch* watch) noexcept {
  if (webkit_authentication_request_is_for_proxy(request)) {
    return FALSE;
  }
  const char* host = webkit_authentication_request_get_host(request);
  g_log(kLogDomain, G_LOG_LEVEL_MESSAGE, "window %s: refused a request for %s by %s",
        watch->label.c_str(), request_kind(webkit_authentication_request_get_scheme(request)),
        text_for_log(host ? host : "").c_str());
  webkit_authentication_request_cancel(request);
  return TRUE;
}

// The engine's browser menu would go back, reload or open links inside the
// application; only a desktop application's own items stay, and a menu with
// none is not shown.
gboolean on_context_menu(WebKitWebView* view, WebKitContextMenu* menu, GdkEvent*,
                         WebKitHitTestResult*, const WindowWatch*) noexcept {
  const bool developer_tools =
      webkit_settings_get_enable_developer_extras(webkit_web_view_get_settings(view));
  return keep_application_items(menu, developer_tools) ? FALSE : TRUE;
}

const char* termination_reason(WebKitWebProcessTerminationReason reason) {
  switch (reason) {
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT:
      return "went over its memory limit";
    case WEBKIT_WEB_PROCESS_TERMINATED_BY_API:
      return "was ended on request";
    default:
      return "crashed";
  }
}

// Shown in the window when the application is not loaded again.
constexpr const char* kStoppedPage =
    "<!doctype html><meta charset=\"utf-8\"><title>Lumaso</title>"
    "<body style=\"font: 16px sans-serif; margin: 3em\">"
    "<p>The application stopped: its page ended several times in a short time.</p>"
    "<p>Close this window and open the program again.</p>";

// A web process that ends leaves the window on its last frame, answering
// nothing. The application starts again at its start page: the stored
// token brings the learner back, and the service holds every answer. A
// page that ends again and again is not loaded forever.
void on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                               Restarts* restarts) noexcept {
  const WindowWatch* watch = restarts->watch;
  const gint64 now = g_get_monotonic_time();
  auto& ends = restarts->ends;
  std::erase_if(ends, [now](gint64 end) { return now - end > kWebProcessEndSpan; });
  ends.push_back(now);
  if (restarts->stopped) {
    g_log(kLogDomain, G_LOG_LEVEL_MESSAGE, "window %s: the web process %s", watch->label.c_str(),
          termination_reason(reason));
    return;
  }
  if (ends.size() < kWebProcessEndsBeforeStop) {
    g_log(kLogDomain, G_LOG_LEVEL_MESSAGE,
          "window %s: the web process %s; the application starts again", watch->label.c_str(),
          termination_reason(reason));
    webkit_web_view_load_uri(view, watch->start.c_str());
    return;
  }
  restarts->stopped = true;
  g_log(kLogDomain, G_LOG_LEVEL_MESSAGE,
        "window %s: the web process %s, %zu times within %d s; the application does not start "
        "again",
        watch->label.c_str(), termination_reason(reason), ends.size(),
        static_cast<int>(kWebProcessEndSpan / G_USEC_PER_SEC));
  // At the application's origin, which the top frame never leaves.
  const std::string base = watch->origin + "/";
  webkit_web_view_load_html(view, kStoppedPage, base.c_str());
}

// Drops from other programs are the shell's, and it takes none: the web view
// never sees them, so it never opens what was dropped. Drags that start in
// the page stay the page's.
bool from_another_program(GdkDragContext* context) {
  return gtk_drag_get_source_widget(context) == nullptr;
}

gboolean on_drag_motion(GtkWidget*, GdkDragContext* context, gint, gint, guint time,
                        const WindowWatch*) noexcept {
  if (!from_another_program(context)) {
    return FALSE;
  }
  gdk_drag_status(context, static_cast<GdkDragAction>(0), time);
  return TRUE;
}

void on_drag_leave(GtkWidget* widget, GdkDragContext* context, guint, const WindowWatch*) noexcept {
  if (from_another_program(context)) {
    g_signal_stop_emission_by_name(widget, "drag-leave");
  }
}

gboolean on_drag_drop(GtkWidget*, GdkDragContext* context, gint, gint, guint time,
                      const WindowWatch* watch) noexcept {
  if (!from_another_program(context)) {
    return FALSE;
  }
  g_log(kLogDomain, G_LOG_LEVEL_INFO, "window %s: a drop from another program was not taken",
        watch->label.c_str());
  // Not taken: the source keeps what it offered, even for a move.
  gtk_drag_finish(context, FALSE, FALSE, time);
  return TRUE;
}

}  // namespace

void connect_window_signals(GtkWindow* window, WebKitWebView* web_view, WindowWatch watch) {
  connect_owned<on_window_mapped>(window, "map-event", std::make_unique<std::string>(watch.label));

  const bool takes_drops = watch.shell_takes_drops;
  auto* data = new WindowWatch(std::move(watch));
  g_object_set_data_full(G_OBJECT(web_view), kWatchKey, data,
                         [](gpointer owned) { delete static_cast<WindowWatch*>(owned); });
  connect<on_load_changed>(web_view, "load-changed", data);
  connect<on_decide_policy>(web_view, "decide-policy", data);
  connect<on_load_failed>(web_view, "load-failed", data);
  connect<on_authenticate>(web_view, "authenticate", data);
  connect<on_context_menu>(web_view, "context-menu", data);
  auto* restarts = new Restarts{data, {}};
  g_object_set_data_full(G_OBJECT(web_view), kRestartsKey, restarts,
                         [](gpointer owned) { delete static_cast<Restarts*>(owned); });
  connect<on_web_process_terminated>(web_view, "web-process-terminated", restarts);
  if (takes_drops) {
    connect<on_drag_motion>(web_view, "drag-motion", data);
    connect<on_drag_leave>(web_view, "drag-leave", data);
    connect<on_drag_drop>(web_view, "drag-drop", data);
  }
}

}  // namespace lumaso::shell::gtk
