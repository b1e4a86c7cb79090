// A page's text in the shell's log lines: one line each, of bounded length,
// whatever the page put in it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumaso::shell {

// The most bytes of a page's text that one log line shows; longer text is
// cut at a character boundary and ends in kLogCutMark.
inline constexpr std::size_t kLogTextLimit = 300;
inline constexpr std::string_view kLogCutMark = " (cut)";

// `text` on one line: a control character (C0, DEL, C1), a line or
// paragraph separator, a bidirectional override or a byte that is not
// UTF-8 becomes '?'.
std::string text_for_log(std::string_view text);

// What a log line shows of an address: its scheme, host, port and path as
// written (percent-encodings stay encoded), never its user-info, query or
// fragment; a data: or blob: address by its scheme alone. On one line, as
// text_for_log.
std::string address_for_log(std::string_view uri);

}  // namespace lumaso::shell
