#include "shell/gtk/log_text.hpp"

#include <algorithm>

#include "shell/gtk/gobject_ptr.hpp"

namespace lumaso::shell::gtk {
namespace {

constexpr char kReplacement = '?';

// What g_utf8_get_char_validated returns for a byte that starts no valid
// sequence, and for a sequence that the text ends inside.
constexpr auto kInvalid = static_cast<gunichar>(-1);
constexpr auto kIncomplete = static_cast<gunichar>(-2);

// Percent-encodings as written, the host's included (GLib decodes a host it
// takes for a DNS name).
constexpr auto kEncoded = static_cast<GUriFlags>(G_URI_FLAGS_ENCODED | G_URI_FLAGS_NON_DNS);
// Relaxed, the user-info ends at its last '@', as a browser reads it.
constexpr auto kParse = static_cast<GUriFlags>(kEncoded | G_URI_FLAGS_PARSE_RELAXED);

// Characters that end a line or reorder it on a terminal.
bool shown_as_replacement(gunichar c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

std::string text_for_log(std::string_view text) {
  std::string line;
  line.reserve(std::min(text.size(), kLogTextLimit) + kLogCutMark.size());
  const char* next = text.data();
  const char* const end = next + text.size();
  while (next < end) {
    const gunichar c = g_utf8_get_char_validated(next, end - next);
    const bool valid = c != kInvalid && c != kIncomplete;
    const auto length = valid ? static_cast<std::size_t>(g_utf8_next_char(next) - next) : 1;
    const bool replaced = !valid || shown_as_replacement(c);
    if (line.size() + (replaced ? 1 : length) > kLogTextLimit) {
      line += kLogCutMark;
      break;
    }
    if (replaced) {
      line += kReplacement;
    } else {
      line.append(next, length);
    }
    next += length;
  }
  return line;
}

std::string address_for_log(std::string_view uri) {
  if (uri.empty()) {
    return "no address";
  }
  const std::string address(uri);
  const char* const scheme = g_uri_peek_scheme(address.c_str());
  if (!scheme) {
    return "an address that does not parse";
  }
  std::string scheme_alone = std::string(scheme) + ":";
  if (std::string_view(scheme) == "data" || std::string_view(scheme) == "blob") {
    return scheme_alone;
  }
  const UriPtr parsed = UriPtr::adopt(g_uri_parse(address.c_str(), kParse, nullptr));
  if (!parsed) {
    return scheme_alone;
  }
  const char* const host = g_uri_get_host(parsed.get());
  const char* const path = g_uri_get_path(parsed.get());
  // Relaxed, a ';' can end the host, and what follows is no path for it.
  if (host && path[0] != '\0' && path[0] != '/') {
    return scheme_alone;
  }
  const CharPtr shown =
      CharPtr::adopt(g_uri_join(kEncoded, g_uri_get_scheme(parsed.get()), nullptr, host,
                                g_uri_get_port(parsed.get()), path, nullptr, nullptr));
  return shown ? text_for_log(shown.get()) : scheme_alone;
}

}  // namespace lumaso::shell::gtk
