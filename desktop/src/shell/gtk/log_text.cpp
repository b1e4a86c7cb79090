#include "shell/gtk/log_text.hpp"

#include <algorithm>
#include <iterator>

#include <glib.h>

namespace lumaso::shell::gtk {
namespace {

constexpr char kReplacement = '?';

// What g_utf8_get_char_validated returns for a byte that starts no valid
// sequence, and for a sequence that the text ends inside.
constexpr auto kInvalid = static_cast<gunichar>(-1);
constexpr auto kIncomplete = static_cast<gunichar>(-2);

// How an address is checked: relaxed, as a browser reads it, and with no
// percent-encoding checked for UTF-8 or a host for a DNS name.
constexpr auto kParse =
    static_cast<GUriFlags>(G_URI_FLAGS_ENCODED | G_URI_FLAGS_NON_DNS | G_URI_FLAGS_PARSE_RELAXED);

// Characters that end a line or reorder it on a terminal.
bool shown_as_replacement(gunichar c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The scheme's length (a letter, then letters, digits, '+', '-' or '.',
// ended by ':'), or 0. Read here: g_uri_peek_scheme keeps a copy of every
// scheme it is given, for the life of the process.
std::size_t scheme_length(std::string_view uri) {
  if (uri.empty() || !g_ascii_isalpha(uri[0])) {
    return 0;
  }
  std::size_t end = 1;
  while (end < uri.size() &&
         (g_ascii_isalnum(uri[end]) || uri[end] == '+' || uri[end] == '-' || uri[end] == '.')) {
    ++end;
  }
  return end < uri.size() && uri[end] == ':' ? end : 0;
}

// A browser drops tabs and line breaks from an address.
std::string without_tabs_and_line_breaks(std::string_view uri) {
  std::string kept;
  kept.reserve(uri.size());
  std::copy_if(uri.begin(), uri.end(), std::back_inserter(kept),
               [](char c) { return c != '\t' && c != '\n' && c != '\r'; });
  return kept;
}

// `text` as handed over, percent-encodings included; a byte outside
// printable ASCII is encoded.
void append_encoded(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (g_ascii_isgraph(c)) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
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
  const std::string address = without_tabs_and_line_breaks(uri);
  const std::size_t length = scheme_length(address);
  if (length == 0) {
    return "an address that does not parse";
  }
  std::string shown(address, 0, length + 1);
  std::transform(shown.begin(), shown.end(), shown.begin(),
                 [](char c) { return g_ascii_tolower(c); });
  std::string_view rest = std::string_view(address).substr(length + 1);
  if (shown == "data:" || shown == "blob:" || !rest.starts_with("//")) {
    return text_for_log(shown);
  }
  rest.remove_prefix(2);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  std::string_view path = rest.substr(authority.size());
  path = path.substr(0, path.find_first_of("?#"));
  // The user-info ends at its last '@', as a browser reads it.
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
    authority.remove_prefix(at + 1);
  }
  // GLib checks the address, but what it splits off is decoded in part, so
  // the line shows the text as it came. Relaxed, GLib ends a host at a ';',
  // and what follows is no path for it.
  if (authority.find(';') != std::string_view::npos || address.find('\0') != std::string::npos ||
      !g_uri_split(address.c_str(), kParse, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr)) {
    return text_for_log(shown);
  }
  shown += "//";
  append_encoded(shown, authority);
  append_encoded(shown, path);
  return text_for_log(shown);
}

}  // namespace lumaso::shell::gtk
