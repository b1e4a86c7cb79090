/*
 * Answers requests on the asset scheme from the asset table in the application context.
 * Registration hands WebKit a callback and a borrowed pointer to that context; for a request, the
 * callback looks the address up, wraps the body in a stream and finishes with status, type and
 * headers. An exception on the way finishes the request with an error instead, so none unwinds
 * into WebKit.
 */
#include "shell/gtk/scheme.hpp"

#include <cstdint>
#include <string>
#include <vector>

#include "assets/asset_table.hpp"
#include "shell/gtk/gobject_ptr.hpp"
#include "shell/gtk/signal.hpp"

namespace lumaso::shell::gtk {
namespace {

void answer(WebKitURISchemeRequest* request, const context::AppContext& context) {
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  assets::Response response = assets::serve(context.assets, uri ? uri : "", kPageOrigin);

  // The body moves into the GBytes that the response stream reads; no copy.
  auto* body = new std::vector<std::uint8_t>(std::move(response.body));
  const auto size = static_cast<gint64>(body->size());
  // The stream keeps its own reference to the bytes, so the vector is deleted only when the last
  // reader lets go, which can be after this function has returned.
  const auto bytes = BytesPtr::adopt(g_bytes_new_with_free_func(
      body->data(), body->size(),
      [](gpointer owned) { delete static_cast<std::vector<std::uint8_t>*>(owned); }, body));
  const auto stream = InputStreamPtr::adopt(g_memory_input_stream_new_from_bytes(bytes.get()));
  const auto reply = SchemeResponsePtr::adopt(webkit_uri_scheme_response_new(stream.get(), size));
  webkit_uri_scheme_response_set_status(reply.get(), static_cast<guint>(response.status), nullptr);

  const std::string content_type(response.content_type);
  webkit_uri_scheme_response_set_content_type(reply.get(), content_type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", content_type.c_str());
  for (const auto& [name, value] : response.headers) {
    soup_message_headers_append(headers, name.c_str(), value.c_str());
  }
  webkit_uri_scheme_response_set_http_headers(reply.get(), headers);  // takes ownership
  webkit_uri_scheme_request_finish_with_response(request, reply.get());
}

void on_request(WebKitURISchemeRequest* request, const context::AppContext* context) noexcept {
  try {
    answer(request, *context);
  } catch (...) {
    // The error stays owned here and is freed when this block ends.
    const auto error =
        ErrorPtr::adopt(g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, "asset request failed"));
    webkit_uri_scheme_request_finish_error(request, error.get());
  }
}

}  // namespace

void register_asset_scheme(WebKitWebContext* web_context, const context::AppContext& context) {
  // The data travels as a plain gpointer, so const is cast away here and on_request takes it back
  // as const. The null destroy function leaves the context with its owner.
  webkit_web_context_register_uri_scheme(web_context, std::string(kAssetScheme).c_str(),
                                         kCallback<on_request>,
                                         const_cast<context::AppContext*>(&context), nullptr);
}

}  // namespace lumaso::shell::gtk
