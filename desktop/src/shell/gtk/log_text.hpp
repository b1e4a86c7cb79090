// A page's text in the shell's log lines: one line each, of bounded length,
// whatever the page put in it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumaso::shell::gtk {

// The most bytes of a page's text that one log line shows; longer text is
// cut at a character boundary and ends in kLogCutMark.
inline constexpr std::size_t kLogTextLimit = 300;
inline constexpr std::string_view kLogCutMark = " (cut)";

// `text` on one line: a control character (C0, DEL, C1), a line or
// paragraph separator, a bidirectional override or a byte that is not
// UTF-8 becomes '?'.
std::string text_for_log(std::string_view text);

// What a log line shows of an address: its scheme, then its host, port and
// path as the engine handed them over, never its user-info, query or
// fragment. An address without an authority (data:, blob:, mailto: ...),
// or one that GLib cannot split, shows its scheme alone. Percent-encodings
// stay as they are, other bytes outside printable ASCII are encoded, tabs
// and line breaks are dropped as a browser drops them. Cut as text_for_log;
// nothing of the address is kept afterwards.
std::string address_for_log(std::string_view uri);

}  // namespace lumaso::shell::gtk
