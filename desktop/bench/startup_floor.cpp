// The floor of the start-up benchmark: a bare GTK window with a WebKitGTK
// view that loads the same page from a custom scheme, and nothing else.
// Writes "loaded" to standard error when the first load finishes.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <string>

#include "assets/asset_table.hpp"

namespace {

constexpr const char* kOrigin = "floor://localhost";

// Answers one request on the floor scheme from the embedded table; `table` is the pointer that
// main registered.
void on_request(WebKitURISchemeRequest* request, gpointer table) {
  const auto response = lumaso::assets::serve(*static_cast<lumaso::assets::AssetTable*>(table),
                                              webkit_uri_scheme_request_get_uri(request), kOrigin);
  // g_bytes_new copies the body, so the reply does not depend on `response`, which dies at the end
  // of this function.
  GBytes* bytes = g_bytes_new(response.body.data(), response.body.size());
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* reply =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(response.body.size()));
  webkit_uri_scheme_response_set_status(reply, static_cast<guint>(response.status), nullptr);
  webkit_uri_scheme_response_set_content_type(reply, std::string(response.content_type).c_str());
  webkit_uri_scheme_request_finish_with_response(request, reply);
  // The request, the reply and the stream each hold their own reference to what they were given,
  // so the ones held here must be dropped or every request would leak them.
  g_object_unref(reply);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer) {
  // The signal also fires for earlier stages such as started and committed; the benchmark times
  // only the finish.
  if (event == WEBKIT_LOAD_FINISHED) {
    std::fputs("loaded\n", stderr);
    std::fflush(stderr);
  }
}

}  // namespace

int main() {
  gtk_init(nullptr, nullptr);
  // Static, because the scheme callback keeps this address for as long as the context can make
  // requests.
  static lumaso::assets::AssetTable table = lumaso::assets::embedded_table();
  WebKitWebContext* context = webkit_web_context_get_default();
  // Must come before the load below, or the address would have no handler.
  webkit_web_context_register_uri_scheme(context, "floor", on_request, &table, nullptr);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "floor");
  gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
  GtkWidget* view = webkit_web_view_new_with_context(context);
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), nullptr);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), (std::string(kOrigin) + "/index.html").c_str());
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
