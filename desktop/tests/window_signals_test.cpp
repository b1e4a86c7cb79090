// The shell's authentication handler in a real web view, against a loopback
// server that asks for a password as a server (401) and as a proxy (407).
// Needs a display (run under Xvfb).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "shell/gtk/gobject_ptr.hpp"
#include "shell/gtk/window_signals.hpp"

namespace lumaso::shell::gtk {
namespace {

constexpr const char* kAsServer =
    "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"server\"\r\n"
    "Content-Length: 0\r\nConnection: close\r\n\r\n";
constexpr const char* kAsProxy =
    "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"proxy\"\r\n"
    "Content-Length: 0\r\nConnection: close\r\n\r\n";

// One request a connection: a proxy's request line names an absolute address.
gboolean answer(GThreadedSocketService*, GSocketConnection* connection, GObject*, gpointer) {
  GInputStream* in = g_io_stream_get_input_stream(G_IO_STREAM(connection));
  const auto lines = GObjectPtr<GDataInputStream>::adopt(g_data_input_stream_new(in));
  bool proxied = false;
  bool first = true;
  while (const auto line = CharPtr::adopt(
             g_data_input_stream_read_line(lines.get(), nullptr, nullptr, nullptr))) {
    if (first) {
      proxied = std::string_view(line.get()).starts_with("GET http://");
      first = false;
    }
    if (line.get()[0] == '\r' || line.get()[0] == '\0') {
      break;
    }
  }
  const char* reply = proxied ? kAsProxy : kAsServer;
  g_output_stream_write_all(g_io_stream_get_output_stream(G_IO_STREAM(connection)), reply,
                            std::string_view(reply).size(), nullptr, nullptr, nullptr);
  return TRUE;
}

bool wait_until(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done() && std::chrono::steady_clock::now() < end) {
    g_main_context_iteration(nullptr, FALSE);
  }
  return done();
}

// What reaches a handler connected after the shell's: a request the shell
// left to the engine.
struct Reached {
  bool any = false;
  bool for_proxy = false;
};

gboolean note_and_cancel(WebKitWebView*, WebKitAuthenticationRequest* request, gpointer data) {
  auto* reached = static_cast<Reached*>(data);
  reached->any = true;
  reached->for_proxy = webkit_authentication_request_is_for_proxy(request);
  // No dialog in the test.
  webkit_authentication_request_cancel(request);
  return TRUE;
}

TEST(Authenticate, AProxysRequestIsLeftToTheEngineAndAServersIsRefused) {
  GSocketService* service = g_threaded_socket_service_new(4);
  const guint16 port =
      g_socket_listener_add_any_inet_port(G_SOCKET_LISTENER(service), nullptr, nullptr);
  ASSERT_NE(port, 0);
  g_signal_connect(service, "run", G_CALLBACK(answer), nullptr);
  g_socket_service_start(service);

  // Every address through the server as a proxy, but its own, which it answers as a server.
  const std::string server = "http://127.0.0.1:" + std::to_string(port);
  const char* direct[] = {"127.0.0.1", nullptr};
  auto web_context = WebContextPtr::adopt(webkit_web_context_new_ephemeral());
  WebKitNetworkProxySettings* proxy = webkit_network_proxy_settings_new(server.c_str(), direct);
  webkit_website_data_manager_set_network_proxy_settings(
      webkit_web_context_get_website_data_manager(web_context.get()),
      WEBKIT_NETWORK_PROXY_MODE_CUSTOM, proxy);
  webkit_network_proxy_settings_free(proxy);

  auto* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  auto* view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(web_context.get()));
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  // Ahead of the shell's handler, which ends the signal for another origin.
  bool failed = false;
  g_signal_connect(view, "load-failed",
                   G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent, gchar*, GError*, gpointer d) {
                     *static_cast<bool*>(d) = true;
                     return FALSE;
                   }),
                   &failed);
  connect_window_signals(window, view, WindowWatch{"main", server, server + "/", true});
  Reached reached;
  g_signal_connect(view, "authenticate", G_CALLBACK(note_and_cancel), &reached);
  gtk_widget_show_all(GTK_WIDGET(window));

  const struct {
    const char* what;
    std::string address;
    bool reaches_the_engine;
  } cases[] = {
      {"a proxy's request", "http://lumaso-proxied.invalid/p", true},
      {"a server's request", server + "/locked", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reached = {};
    failed = false;
    webkit_web_view_load_uri(view, c.address.c_str());
    ASSERT_TRUE(wait_until([&] { return reached.any || failed; }));
    EXPECT_EQ(reached.any, c.reaches_the_engine);
    EXPECT_EQ(reached.for_proxy, c.reaches_the_engine);
  }
  gtk_widget_destroy(GTK_WIDGET(window));
  g_socket_service_stop(service);
  g_object_unref(service);
}

}  // namespace
}  // namespace lumaso::shell::gtk

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!gtk_init_check(&argc, &argv)) {
    std::fputs("window_signals_test: no display (run under xvfb-run)\n", stderr);
    return 1;
  }
  return RUN_ALL_TESTS();
}
