// A window's teardown under AddressSanitizer: the window closes while its
// page loads and after it loaded, and its signals still fire after the shell
// has let go of its Window, as they may while GTK disposes the web view.
// Built with -fsanitize=address, with the shell's GTK sources; needs a display.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "context/app_context.hpp"
#include "shell/gtk/bridge.hpp"
#include "shell/gtk/gobject_ptr.hpp"
#include "shell/gtk/scheme.hpp"
#include "shell/gtk/window.hpp"

namespace lumaso::shell::gtk {
namespace {

bool wait_until(const std::function<bool()>& done,
                std::chrono::seconds limit = std::chrono::seconds(20)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < end) {
    g_main_context_iteration(nullptr, FALSE);
  }
  return done();
}

// What the shell's runtime does when a window is destroyed: it lets go of
// its Window, and with it the label and the references it holds.
void drop_window(GtkWidget*, gpointer held) {
  static_cast<std::unique_ptr<Window>*>(held)->reset();
}

gboolean stop_map_event(GtkWidget*, GdkEvent*, gpointer) { return TRUE; }

// Runs after drop_window: the window's and the web view's signals fire with
// the Window gone.
void signal_after_drop(GtkWidget* window, gpointer web_view) {
  GdkEvent* map = gdk_event_new(GDK_MAP);
  gboolean handled = FALSE;
  g_signal_emit_by_name(window, "map-event", map, &handled);
  gdk_event_free(map);
  g_signal_emit_by_name(web_view, "load-changed", WEBKIT_LOAD_FINISHED);
}

TEST(Teardown, SignalsDuringAndAfterTheTeardownReadNoFreedMemory) {
  static auto* context = new context::AppContext(context::build_app_context());
  auto web_context = WebContextPtr::adopt(webkit_web_context_new_ephemeral());
  register_asset_scheme(web_context.get(), *context);
  const std::string script = bridge_injected_script();

  // Closed while the first page loads, then once it has loaded.
  for (const bool loaded : {false, true}) {
    SCOPED_TRACE(loaded ? "after the load" : "during the load");
    auto created =
        create_window(context->config.windows.front(),
                      {web_context.get(), *context, "rA{3p-Xy!0Q.vq9Lm?Ze", script, false});
    ASSERT_TRUE(created) << created.error().message;
    std::unique_ptr<Window> held = std::move(created).value();
    GtkWindow* window = held->gtk_window();
    WebKitWebView* view = held->web_view();
    g_signal_connect(window, "destroy", G_CALLBACK(drop_window), &held);
    // GtkWindow's own map-event handler would hide a window that is gone.
    g_signal_connect(window, "map-event", G_CALLBACK(stop_map_event), nullptr);
    g_signal_connect(window, "destroy", G_CALLBACK(signal_after_drop), view);
    gpointer view_alive = view;
    g_object_add_weak_pointer(G_OBJECT(view), &view_alive);

    if (loaded) {
      ASSERT_TRUE(wait_until([&] {
        const char* uri = webkit_web_view_get_uri(view);
        return uri && !webkit_web_view_is_loading(view);
      }));
    }
    gtk_widget_destroy(GTK_WIDGET(window));
    EXPECT_FALSE(held);
    EXPECT_TRUE(wait_until([&] { return view_alive == nullptr; })) << "the web view was not freed";
  }
}

}  // namespace
}  // namespace lumaso::shell::gtk

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
  // The handlers' log lines are written, so their data is read.
  setenv("G_MESSAGES_DEBUG", "lumaso", 1);
  if (!gtk_init_check(&argc, &argv)) {
    std::fputs("shell_teardown_test: no display (run under xvfb-run)\n", stderr);
    return 1;
  }
  return RUN_ALL_TESTS();
}
