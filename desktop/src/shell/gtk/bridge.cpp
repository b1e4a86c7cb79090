/*
 * Lets a page ask for facts about the application and its window, and answers with text.
 * install_bridge fills a Bridge with handlers, registers the message handler, hands the Bridge to
 * the signal connection and then injects two scripts, one in the page's own world and one in an
 * isolated world. A request reaches on_message from the isolated world; it passes the key, the
 * message and the caller to acl::answer, which works with the handler table, and sends the
 * resulting text back. The window handlers read live state at each call, while the application
 * facts are fixed at installation.
 */
#include "shell/gtk/bridge.hpp"

#include <cstdio>
#include <memory>
#include <string>

#include "acl/bridge_protocol.hpp"
#include "shell/bridge_scripts.hpp"
#include "shell/gtk/gobject_ptr.hpp"
#include "shell/gtk/signal.hpp"

namespace lumaso::shell::gtk {
namespace {

using acl::HandlerOutcome;
using nlohmann::json;

// Lives as long as the message handler's connection. The window and the web
// view are watched, not owned: both may go first.
struct Bridge {
  // The site's string views are copied into strings because the Bridge outlives the call that
  // passed them. GObject stores the addresses of the two pointer members and sets each to null
  // when its object goes away.
  explicit Bridge(const BridgeSite& site)
      : context(site.context),
        window_label(site.window_label),
        run_key(site.run_key),
        origin(site.origin),
        window(site.window),
        web_view(site.web_view) {
    g_object_add_weak_pointer(G_OBJECT(window), reinterpret_cast<gpointer*>(&window));
    g_object_add_weak_pointer(G_OBJECT(web_view), reinterpret_cast<gpointer*>(&web_view));
  }
  // A copy would hold pointers whose addresses GObject does not know, and they would dangle once
  // the window or view is gone. Declaring this also rules out moves, so a Bridge stays at one
  // address.
  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;

  const context::AppContext& context;
  std::string window_label;
  std::string run_key;
  std::string origin;
  GtkWindow* window;
  WebKitWebView* web_view;
  // The window handlers hold a reference to this Bridge, so the table must not be copied out to
  // outlive it.
  acl::HandlerMap handlers;

  ~Bridge() {
    // Non-null means the registration still stands and must be withdrawn, or GObject would later
    // write null into freed memory. A null pointer was already cleared and has nothing to
    // withdraw.
    if (window) {
      g_object_remove_weak_pointer(G_OBJECT(window), reinterpret_cast<gpointer*>(&window));
    }
    if (web_view) {
      g_object_remove_weak_pointer(G_OBJECT(web_view), reinterpret_cast<gpointer*>(&web_view));
    }
  }
};

HandlerOutcome window_closed(const Bridge& b) {
  return HandlerOutcome::failure("Window " + b.window_label + " is closed");
}

// A handler reading one fact of the calling window.
template <class Read>
acl::Handler window_query(const Bridge& b, Read read) {
  // Captures the Bridge, not its window pointer, so each call sees the null that GObject stores
  // after the window is gone. A copied pointer would dangle.
  return [&b, read](const json&) {
    if (!b.window) {
      return window_closed(b);
    }
    return HandlerOutcome::value(read(b.window));
  };
}

bool has_state(GtkWindow* w, GdkWindowState state) {
  GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(w));
  // An unrealised window has no GdkWindow yet and reports false. The state is a bit mask, so a
  // window both maximised and fullscreen still matches either flag alone.
  return gdk && (gdk_window_get_state(gdk) & state) != 0;
}

std::string engine_version() {
  // These calls give the version of the library loaded at run time, which can be newer than the
  // headers used to build.
  return std::to_string(webkit_get_major_version()) + "." +
         std::to_string(webkit_get_minor_version()) + "." +
         std::to_string(webkit_get_micro_version());
}

void add_handlers(Bridge& b) {
  const auto& info = b.context.package_info;
  auto& h = b.handlers;
  const auto constant = [](json v) {
    return [v = std::move(v)](const json&) { return HandlerOutcome::value(v); };
  };
  h["plugin:app|name"] = constant(info.name);
  h["plugin:app|version"] = constant(info.version.to_string());
  h["plugin:app|shell_version"] = constant(engine_version());
  h["plugin:window|title"] = window_query(b, [](GtkWindow* w) {
    const char* title = gtk_window_get_title(w);
    // GTK returns null for a window without a title, and a JSON string cannot be built from a null
    // pointer.
    return json(title ? title : "");
  });
  h["plugin:window|scale_factor"] = window_query(
      b, [](GtkWindow* w) { return json(double(gtk_widget_get_scale_factor(GTK_WIDGET(w)))); });
  h["plugin:window|inner_size"] = window_query(b, [](GtkWindow* w) {
    int width = 0, height = 0;
    gtk_window_get_size(w, &width, &height);
    const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(w));
    // GTK reports logical pixels and the reply is in device pixels: an 800 by 600 window at scale
    // 2 gives 1600 by 1200.
    return json{{"width", width * scale}, {"height", height * scale}};
  });
  const auto flag = [&](const char* name, auto read) {
    // The bool conversion makes the reply a JSON true or false; a plain gboolean is an int and
    // would be sent as 1 or 0.
    h[std::string("plugin:window|") + name] =
        window_query(b, [read](GtkWindow* w) { return json(bool(read(w))); });
  };
  flag("is_closable", [](GtkWindow* w) { return gtk_window_get_deletable(w); });
  flag("is_decorated", [](GtkWindow* w) { return gtk_window_get_decorated(w); });
  flag("is_enabled", [](GtkWindow* w) { return gtk_widget_is_sensitive(GTK_WIDGET(w)); });
  flag("is_focused", [](GtkWindow* w) { return gtk_window_is_active(w); });
  flag("is_fullscreen", [](GtkWindow* w) { return has_state(w, GDK_WINDOW_STATE_FULLSCREEN); });
  // GTK has no separate maximise switch: a window that resizes can maximise.
  flag("is_maximizable", [](GtkWindow* w) { return gtk_window_get_resizable(w); });
  flag("is_maximized", [](GtkWindow* w) { return gtk_window_is_maximized(w); });
  // Every GTK top-level can be minimised by the window manager.
  flag("is_minimizable", [](GtkWindow*) { return true; });
  flag("is_minimized", [](GtkWindow* w) { return has_state(w, GDK_WINDOW_STATE_ICONIFIED); });
  flag("is_resizable", [](GtkWindow* w) { return gtk_window_get_resizable(w); });
  flag("is_visible", [](GtkWindow* w) { return gtk_widget_get_visible(GTK_WIDGET(w)); });
}

// A string property of the forwarded message, or "" when it has none.
std::string string_property(JSCValue* message, const char* name) {
  // A message of another shape gives "", the same as a missing or non-string property, so
  // acl::answer has to deal with empty text.
  if (!jsc_value_is_object(message)) {
    return {};
  }
  const auto value = JsValuePtr::adopt(jsc_value_object_get_property(message, name));
  if (!value || !jsc_value_is_string(value.get())) {
    return {};
  }
  const auto text = CharPtr::adopt(jsc_value_to_string(value.get()));
  return text ? std::string(text.get()) : std::string();
}

gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                    const Bridge* bridge) noexcept {
  try {
    const auto& b = *bridge;
    // The address comes from the web view at the time of the message, not from the message itself,
    // so a page cannot name another one. It is null before the first load.
    const char* uri = b.web_view ? webkit_web_view_get_uri(b.web_view) : nullptr;
    const acl::Caller caller{b.window_label, b.window_label, uri ? uri : ""};
    const auto text =
        acl::answer(b.context.permissions, b.handlers, caller, string_property(message, "key"),
                    string_property(message, "message"), b.run_key, b.origin);
    const auto value =
        JsValuePtr::adopt(jsc_value_new_string(jsc_value_get_context(message), text.c_str()));
    webkit_script_message_reply_return_value(reply, value.get());
  } catch (...) {
    // Every path must send a reply, or the page's promise would stay pending. TRUE below tells
    // WebKit that the reply has been dealt with.
    webkit_script_message_reply_return_error_message(reply, "Bridge failure");
  }
  return TRUE;
}

void add_script(WebKitUserContentManager* manager, const std::string& source, const char* world,
                const std::string& origin) {
  const std::string pattern = origin + "/*";
  const char* allow[] = {pattern.c_str(), nullptr};
  // A null world selects the page's own. Both variants run before the page's scripts and only in
  // the top frame, so embedded frames get neither script.
  const auto script = UserScriptPtr::adopt(
      world ? webkit_user_script_new_for_world(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, world,
                                               allow, nullptr)
            : webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                     WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr));
  webkit_user_content_manager_add_script(manager, script.get());
}

}  // namespace

void install_bridge(const BridgeSite& site) {
  try {
    // An empty injected script switches the whole bridge off: no handler is registered and the
    // page's shim is left out too.
    if (site.injected_script.empty()) {
      return;
    }
    const std::string world(kBridgeWorldName);
    const std::string handler(kBridgeHandlerName);

    auto bridge = std::make_unique<Bridge>(site);
    add_handlers(*bridge);

    // Done before any script is added, so a failure leaves a page without a bridge rather than
    // scripts that post to a missing handler.
    if (!webkit_user_content_manager_register_script_message_handler_with_reply(
            site.content_manager, handler.c_str(), world.c_str())) {
      std::fputs("bridge: cannot register the message handler\n", stderr);
      return;
    }
    // The signal detail limits calls to this handler's name. Ownership moves to the connection,
    // but the Bridge keeps its address, so the references inside its handlers stay valid.
    connect_owned<on_message>(site.content_manager,
                              ("script-message-with-reply-received::" + handler).c_str(),
                              std::move(bridge));
    const std::string origin(site.origin);

    add_script(site.content_manager, bridge_page_script(), nullptr, origin);
    // The run's key is written only into the isolated world's script; the page's shim above is
    // added without it.
    add_script(site.content_manager, with_bridge_key(site.injected_script, site.run_key),
               world.c_str(), origin);
  } catch (...) {
    std::fputs("bridge: cannot be installed\n", stderr);
  }
}

std::string bridge_injected_script() { return bridge_forwarding_template(); }

}  // namespace lumaso::shell::gtk
