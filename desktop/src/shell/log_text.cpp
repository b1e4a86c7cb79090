/*
 * Turns text that a page controls into text fit for one log line. text_for_log walks its input
 * from the front, one decoded character at a time, and either copies the character, puts one '?'
 * in its place or stops at the byte limit. address_for_log first cuts an address down to the parts
 * that may be shown and passes the result through text_for_log, so addresses get the same
 * replacement and the same limit.
 */
#include "shell/log_text.hpp"

#include <algorithm>

namespace lumaso::shell {
namespace {

constexpr char kReplacement = '?';

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the UTF-8 sequence at the start of `text` and its code
// point; 0 for a byte that starts no valid sequence (overlong forms,
// surrogates and code points past U+10FFFF included).
std::size_t decode(std::string_view text, char32_t& code_point) {
  // `text` must not be empty, since the first byte is read before any length check; text_for_log
  // keeps to this by its loop condition.
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) {
    code_point = lead;
    return 1;
  }
  std::size_t length = 0;
  char32_t value = 0;
  char32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
    least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
    least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
    least = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!continuation(c)) {
      return 0;
    }
    value = (value << 6) | (c & 0x3F);
  }
  // `least` catches the overlong forms that the lead byte lets through: E0 80 80 gives 0, which is
  // below 0x800.
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return 0;
  }
  code_point = value;
  return length;
}

// Characters that end a line or reorder it on a terminal.
bool shown_as_replacement(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool scheme_char(char c) {
  return ascii_letter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

}  // namespace

std::string text_for_log(std::string_view text) {
  std::string line;
  line.reserve(std::min(text.size(), kLogTextLimit) + kLogCutMark.size());
  while (!text.empty()) {
    char32_t code_point = 0;
    const std::size_t length = decode(text, code_point);
    const bool replaced = length == 0 || shown_as_replacement(code_point);
    const std::size_t shown = replaced ? 1 : length;
    // The mark comes on top of the limit, so a cut line has at most 300 + 6 = 306 bytes, the
    // amount reserved above.
    if (line.size() + shown > kLogTextLimit) {
      line += kLogCutMark;
      break;
    }
    if (replaced) {
      line += kReplacement;
    } else {
      line += text.substr(0, length);
    }
    // A broken byte is skipped alone, so decoding resumes at the very next one. U+2028 is replaced
    // too, but its three bytes go together and leave one '?'.
    text.remove_prefix(length == 0 ? 1 : length);
  }
  return line;
}

std::string address_for_log(std::string_view uri) {
  const std::size_t colon = uri.find(':');
  const bool has_scheme = colon != std::string_view::npos && colon > 0 && ascii_letter(uri[0]) &&
                          std::all_of(uri.begin(), uri.begin() + colon, scheme_char);
  if (!has_scheme) {
    return uri.empty() ? "no address" : "an address that does not parse";
  }
  std::string scheme(uri.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  if (scheme == "data" || scheme == "blob") {
    return scheme + ":";
  }
  // The query and the fragment go first: neither holds a '/' or '@' that counts.
  std::string_view rest = uri.substr(colon + 1);
  rest = rest.substr(0, rest.find_first_of("?#"));
  std::string shown = scheme + ":";
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    const std::size_t authority_end = std::min(rest.find('/'), rest.size());
    std::string_view authority = rest.substr(0, authority_end);
    // The last '@' counts: `a@b@host:1` leaves `host:1`.
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
      authority.remove_prefix(at + 1);
    }
    shown += "//";
    shown += authority;
    rest.remove_prefix(authority_end);
  }
  shown += rest;
  return text_for_log(shown);
}

}  // namespace lumaso::shell
