/*
 * Turns one window's settings into a GTK window with a web view inside. The settings are checked
 * before any widget exists, so a refusal leaves nothing to undo. After that the window is
 * configured, the web view is created on the caller's web context, and the bridge and signal
 * handlers are installed. Loading the start address comes after all of these, so the first page
 * already meets the bridge and the handlers. The returned object holds its own reference to both
 * widgets.
 */
#include "shell/gtk/window.hpp"

#include <cmath>

#include "acl/bridge_protocol.hpp"
#include "shell/gtk/bridge.hpp"
#include "shell/gtk/scheme.hpp"
#include "shell/gtk/signal.hpp"
#include "shell/gtk/window_signals.hpp"

namespace lumaso::shell::gtk {
namespace {

using context::WindowSettings;

}  // namespace

Result<void> validate_window_settings(const WindowSettings& s) {
  if (s.label.empty()) {
    return Error{"a window has an empty label"};
  }
  // NaN and infinity fail as well as anything below 1, so 0.5 is refused. The upper bound keeps
  // the later rounding within an int.
  auto positive = [](double v) { return std::isfinite(v) && v >= 1 && v <= 1e6; };
  if (!positive(s.width) || !positive(s.height)) {
    return Error{"window \"" + s.label + "\" has an invalid size " + std::to_string(s.width) + "x" +
                 std::to_string(s.height)};
  }
  for (const auto& limit : {s.min_width, s.min_height, s.max_width, s.max_height}) {
    // An absent limit passes; one that is set must meet the same range as the size.
    if (limit && !positive(*limit)) {
      return Error{"window \"" + s.label + "\" has an invalid size limit"};
    }
  }
  // An axis is compared only when both of its limits are set. Equal limits pass and fix that axis
  // to one size.
  if ((s.min_width && s.max_width && *s.min_width > *s.max_width) ||
      (s.min_height && s.max_height && *s.min_height > *s.max_height)) {
    return Error{"window \"" + s.label + "\" has a minimum size above its maximum"};
  }
  if (s.url.empty()) {
    return Error{"window \"" + s.label + "\" has no address"};
  }
  return {};
}

namespace {

int px(double logical) { return static_cast<int>(std::lround(logical)); }

// Window-manager functions that the flags switch off; applied once realized.
void on_realize(GtkWidget* widget, const GdkWMFunction* functions) noexcept {
  // The GdkWindow comes into being when the widget is realized, so the functions cannot be set
  // along with the other settings and wait for this signal.
  if (GdkWindow* gdk = gtk_widget_get_window(widget)) {
    gdk_window_set_functions(gdk, *functions);
  }
}

// The page asked to close (window.close() or the automation driver).
void on_web_view_close(WebKitWebView*, GtkWindow* window) noexcept {
  // Destroying ends GTK's own hold on the window; the reference in Window keeps the object itself
  // valid until that goes too.
  gtk_widget_destroy(GTK_WIDGET(window));
}

void apply_window_settings(GtkWindow* window, const WindowSettings& s, const context::Image& icon) {
  gtk_window_set_title(window, s.title.c_str());
  gtk_window_set_default_size(window, px(s.width), px(s.height));
  gtk_window_set_resizable(window, s.resizable);
  gtk_window_set_decorated(window, s.decorations);
  gtk_window_set_deletable(window, s.closable);
  gtk_window_set_keep_above(window, s.always_on_top);
  gtk_window_set_keep_below(window, s.always_on_bottom);
  gtk_window_set_skip_taskbar_hint(window, s.skip_taskbar);
  gtk_window_set_accept_focus(window, s.focus);
  gtk_window_set_focus_on_map(window, s.focus);
  gtk_window_set_position(window, s.center ? GTK_WIN_POS_CENTER : GTK_WIN_POS_NONE);
  // A position takes effect only when both coordinates are set; one alone is ignored.
  if (s.x && s.y) {
    gtk_window_move(window, px(*s.x), px(*s.y));
  }
  if (s.visible_on_all_workspaces) {
    gtk_window_stick(window);
  }
  if (s.maximized) {
    gtk_window_maximize(window);
  }
  if (s.fullscreen) {
    gtk_window_fullscreen(window);
  }

  GdkGeometry geometry{};
  int hints = 0;
  // GDK takes both axes under one hint, so an axis without a limit needs a harmless value: a
  // minimum width of 400 alone becomes 400 by 1.
  if (s.min_width || s.min_height) {
    geometry.min_width = s.min_width ? px(*s.min_width) : 1;
    geometry.min_height = s.min_height ? px(*s.min_height) : 1;
    hints |= GDK_HINT_MIN_SIZE;
  }
  // The same for the maximum, with the largest short as no limit: a maximum height of 600 alone
  // becomes 32767 by 600.
  if (s.max_width || s.max_height) {
    geometry.max_width = s.max_width ? px(*s.max_width) : G_MAXSHORT;
    geometry.max_height = s.max_height ? px(*s.max_height) : G_MAXSHORT;
    hints |= GDK_HINT_MAX_SIZE;
  }
  if (hints) {
    gtk_window_set_geometry_hints(window, nullptr, &geometry, GdkWindowHints(hints));
  }

  // The mask lists what stays allowed, so it starts from moving and adds each permitted function.
  // A window that is only barred from resizing keeps move, minimize, maximize and close. With
  // nothing barred, no handler is connected.
  if (!s.maximizable || !s.minimizable || !s.closable || !s.resizable) {
    int functions = GDK_FUNC_MOVE;
    if (s.resizable) {
      functions |= GDK_FUNC_RESIZE;
    }
    if (s.minimizable) {
      functions |= GDK_FUNC_MINIMIZE;
    }
    if (s.maximizable) {
      functions |= GDK_FUNC_MAXIMIZE;
    }
    if (s.closable) {
      functions |= GDK_FUNC_CLOSE;
    }
    connect_owned<on_realize>(window, "realize",
                              std::make_unique<GdkWMFunction>(GdkWMFunction(functions)));
  }

  // The visual has to be set before the window is realized. A screen without an RGBA visual leaves
  // the window on its present one. App-paintable keeps GTK from drawing its own background over
  // the transparency.
  if (s.transparent) {
    GdkScreen* screen = gtk_widget_get_screen(GTK_WIDGET(window));
    if (GdkVisual* visual = gdk_screen_get_rgba_visual(screen)) {
      gtk_widget_set_visual(GTK_WIDGET(window), visual);
    }
    gtk_widget_set_app_paintable(GTK_WIDGET(window), TRUE);
  }

  // Four bytes a pixel, so a 32 by 32 icon must hold exactly 4096 bytes; with any other size the
  // pixbuf would read wrongly, and the icon is skipped. The leading size_t makes the product a
  // size_t.
  if (icon.width && icon.height && icon.rgba.size() == std::size_t{4} * icon.width * icon.height) {
    // Static bytes are not copied: the pixbuf reads the context's own pixels, which must therefore
    // outlive it.
    const auto bytes = BytesPtr::adopt(g_bytes_new_static(icon.rgba.data(), icon.rgba.size()));
    const auto pixbuf = PixbufPtr::adopt(gdk_pixbuf_new_from_bytes(
        bytes.get(), GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(icon.width),
        static_cast<int>(icon.height), static_cast<int>(icon.width * 4)));
    gtk_window_set_icon(window, pixbuf.get());
  }
}

void apply_web_view_settings(WebKitWebView* view, const WindowSettings& s) {
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  if (s.user_agent) {
    webkit_settings_set_user_agent(settings, s.user_agent->c_str());
  }
  if (s.devtools) {
    webkit_settings_set_enable_developer_extras(settings, *s.devtools);
  }
  // Transparency wins over a background colour. The optional is read only when transparent is
  // false, and the condition then guarantees that it is set. Channels are scaled so that 255
  // becomes 1.0.
  if (s.transparent || s.background_color) {
    const context::Color c = s.transparent ? context::Color{0, 0, 0, 0} : *s.background_color;
    const GdkRGBA rgba{c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0};
    webkit_web_view_set_background_color(view, &rgba);
  }
}

}  // namespace

std::string start_address(std::string_view url) {
  const auto colon = url.find(':');
  const auto slash = url.find('/');
  // A colon counts as ending a scheme only if something precedes it and no slash comes earlier.
  // Without a slash the position is npos, above every index, so "about:blank" is absolute, while
  // "/a:b" is relative.
  const bool absolute = colon != std::string_view::npos && colon > 0 && colon < slash;
  if (absolute) {
    return std::string(url);
  }
  if (url.starts_with('/')) {
    url.remove_prefix(1);
  }
  return std::string(kPageOrigin) + "/" + std::string(url);
}

Result<std::unique_ptr<Window>> create_window(const WindowSettings& settings,
                                              const WindowEnvironment& env) {
  if (auto valid = validate_window_settings(settings); !valid) {
    return valid.error();
  }

  std::unique_ptr<Window> window(new Window);
  window->label_ = settings.label;
  // GTK owns a new top-level window and returns a borrowed pointer, so a reference is added here
  // rather than adopted.
  window->window_ = WindowPtr::share(GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL)));
  apply_window_settings(window->window_.get(), settings, env.context.default_window_icon);

  const auto content = UserContentManagerPtr::adopt(webkit_user_content_manager_new());
  // These properties can be set only at construction, hence g_object_new. The new view is
  // floating; adopt sinks it, and the container then adds its own reference.
  window->web_view_ = WebViewPtr::adopt(WEBKIT_WEB_VIEW(g_object_new(
      WEBKIT_TYPE_WEB_VIEW, "web-context", env.web_context, "user-content-manager", content.get(),
      "is-controlled-by-automation", env.automation ? TRUE : FALSE, nullptr)));
  apply_web_view_settings(window->web_view_.get(), settings);
  gtk_container_add(GTK_CONTAINER(window->window_.get()), GTK_WIDGET(window->web_view_.get()));
  // The handler's data is the window, so the connection is tied to that object and ends if the
  // window is finalized before the web view.
  connect_object<on_web_view_close>(window->web_view_.get(), "close", window->window_.get());

  // The bridge receives the web view's content manager and everything it
  // checks a command against; see BridgeSite.
  install_bridge(BridgeSite{content.get(), window->web_view_.get(), window->window_.get(),
                            window->label_, env.run_key, env.injected_script, kPageOrigin,
                            env.context});

  // Resolved once, so that the page loaded, the origin the top frame is held to and the address
  // used for a restart all agree.
  const std::string start = start_address(settings.url);
  connect_window_signals(
      window->window_.get(), window->web_view_.get(),
      WindowWatch{settings.label, acl::origin_of(start), start, settings.drag_drop_enabled});
  webkit_web_view_load_uri(window->web_view_.get(), start.c_str());
  // The web view is shown even when the window stays hidden, so showing the window later is enough
  // to reveal both.
  gtk_widget_show(GTK_WIDGET(window->web_view_.get()));
  if (settings.visible) {
    gtk_widget_show(GTK_WIDGET(window->window_.get()));
  }
  return window;
}

}  // namespace lumaso::shell::gtk
