#include <algorithm>
#include <string>

#include <glib.h>
#include <gtest/gtest.h>

#include "shell/gtk/log_text.hpp"

namespace {

using lumaso::shell::gtk::address_for_log;
using lumaso::shell::gtk::kLogCutMark;
using lumaso::shell::gtk::kLogTextLimit;
using lumaso::shell::gtk::text_for_log;

// In every case's query, fragment or user-info; never in a log line.
constexpr const char* kSecret = "424242";

struct Case {
  const char* what;
  std::string input;
  std::string shown;
};

std::string repeated(const std::string& piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) {
    out += piece;
  }
  return out;
}

void expect_one_bounded_line(const std::string& line) {
  EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
  })) << line;
  EXPECT_LE(line.size(), kLogTextLimit + kLogCutMark.size());
  EXPECT_EQ(line.find(kSecret), std::string::npos) << line;
}

// Each case's input, through `show`, gives its line, one line within the limit.
template <std::size_t N>
void expect_shown(const Case (&cases)[N], std::string (*show)(std::string_view)) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string line = show(c.input);
    EXPECT_EQ(line, c.shown);
    expect_one_bounded_line(line);
  }
}

TEST(LogText, AddressesShowOneLineOfSchemeHostPortAndPath) {
  const std::string long_path(200'000, 'a');
  const std::string prefix = "lumaso://localhost/";
  const std::string long_scheme(100'000, 's');
  const std::string cut_scheme = std::string(kLogTextLimit, 's') + std::string(kLogCutMark);
  const Case cases[] = {
      // A page's forged line stays inside the address, still encoded.
      {"encoded line feed in the host and the path",
       "lumaso://a%0Arefused%20a%20download%3A%20%22x%22%0A/index%0A.html",
       "lumaso://a%0Arefused%20a%20download%3A%20%22x%22%0A/index%0A.html"},
      {"encoded CR LF in the host and the path", "lumaso://a%0D%0Ab/x%0D%0Ay",
       "lumaso://a%0D%0Ab/x%0D%0Ay"},
      {"encoded tab in the host and the path", "lumaso://a%09b/x%09y", "lumaso://a%09b/x%09y"},
      // Tabs and line breaks go, as a browser drops them; other bytes are encoded.
      {"raw control characters and DEL", "lumaso://a\nb/x\r\n\ty\x7f\x1b[2J",
       "lumaso://ab/xy%7F%1B[2J"},
      {"user-info, query and fragment",
       "http://learner:424242@127.0.0.1:8787/sign-in?code=424242#424242",
       "http://127.0.0.1:8787/sign-in"},
      {"user-info with an @ of its own", "https://a@424242@host/p", "https://host/p"},
      {"a query on the host alone", "http://host:1?code=424242", "http://host:1"},
      {"an IPv6 host with user-info", "http://u:424242@[::1]:8080/p?424242", "http://[::1]:8080/p"},
      {"a port out of range", "http://host:99999/424242", "http:"},
      {"a host that a ';' ends", "http://host;x/p", "http:"},
      // The scheme alone is cut as well.
      {"a 100,000-letter scheme and a host that a ';' ends", long_scheme + "://h;x/424242",
       cut_scheme},
      {"a 100,000-letter scheme and a port out of range", long_scheme + "://h:99999/424242",
       cut_scheme},
      // Shown as it came: decoded, it would read as the application's own origin.
      {"an encoded letter in the host and the path", "lumaso://%6Cocalhost/%7ex",
       "lumaso://%6Cocalhost/%7ex"},
      {"an IPv6 zone id", "http://[fe80::1%25eth0]:8080/p?424242",
       "http://[fe80::1%25eth0]:8080/p"},
      {"a fragment with a line break", "lumaso://elsewhere/index.html#424242\nforged",
       "lumaso://elsewhere/index.html"},
      {"data: by its scheme alone", "data:text/html,<p>424242</p>\n", "data:"},
      {"data: in capitals", "DATA:text/plain,424242", "data:"},
      {"blob: by its scheme alone", "blob:lumaso://localhost/424242-0000", "blob:"},
      {"an address without authority", "about:blank", "about:"},
      {"a mail address", "mailto:learner424242@example.com?subject=424242", "mailto:"},
      {"an opaque address with a user and a password", "foo:learner:424242@host/p", "foo:"},
      {"view-source: around user-info", "view-source:http://u:pw424242@h/", "view-source:"},
      // GLib's join would refuse the path "//x" without a host, with a critical.
      {"a path that removing dot segments makes \"//x\"", "foo:/.//x", "foo:"},
      {"no scheme", "424242\nforged", "an address that does not parse"},
      {"a 200,000-character path", prefix + long_path,
       prefix + long_path.substr(0, kLogTextLimit - prefix.size()) + std::string(kLogCutMark)},
      {"text that is not UTF-8", "lumaso://h/\xC0\x8A.\xED\xA0\x80.\xE2",
       "lumaso://h/%C0%8A.%ED%A0%80.%E2"},
      {"next line, line separator and a right-to-left override",
       "lumaso://h/a\xC2\x85"
       "b\xE2\x80\xA8"
       "c\xE2\x80\xAE"
       "d",
       "lumaso://h/a%C2%85b%E2%80%A8c%E2%80%AEd"},
      {"other text that is not ASCII", "lumaso://h/\xC3\xBC\xE2\x82\xAC",
       "lumaso://h/%C3%BC%E2%82%AC"},
  };
  expect_shown(cases, address_for_log);
}

// A page could otherwise make the program's memory grow with every address
// it has refused.
TEST(LogText, KeepsNothingOfAnAddressAfterwards) {
  const std::string scheme = "never-interned-" + std::string(50'000, 'x');
  address_for_log(scheme + "://h/");
  EXPECT_EQ(g_quark_try_string(scheme.c_str()), 0u);
}

TEST(LogText, NamesShowOnOneLineWithinTheLimit) {
  const Case cases[] = {
      {"control characters", "report\n\"x\"\r\t\x1b[31m.txt\x7f", "report?\"x\"???[31m.txt?"},
      {"a forged line", "x\"\n** (lumaso): refused a download: \"y",
       "x\"?** (lumaso): refused a download: \"y"},
      {"a long name", std::string(5'000, 'n') + ".txt",
       std::string(kLogTextLimit, 'n') + std::string(kLogCutMark)},
      {"a name of the limit's length", std::string(kLogTextLimit, 'n'),
       std::string(kLogTextLimit, 'n')},
      // 299 bytes: 149 two-byte characters fit after the "x", half of the next does not.
      {"a long name cut between characters", "x" + repeated("\xC3\xA9", 200),
       "x" + repeated("\xC3\xA9", 149) + std::string(kLogCutMark)},
      {"text that is not UTF-8",
       // overlong forms of a line feed and a '/', a surrogate, past U+10FFFF,
       // a lone lead byte at the end
       "\xC0\x8A.\xE0\x80\xAF.\xED\xA0\x80.\xF4\x90\x80\x80.\xE2", "??.???.???.????.?"},
      {"next line, line separator, a right-to-left override and isolate",
       "a\xC2\x85"
       "b\xE2\x80\xA8"
       "c\xE2\x80\xAE"
       "d\xE2\x81\xA6"
       "e",
       "a?b?c?d?e"},
      {"other text that is not ASCII", "\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80",
       "\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80"},
  };
  expect_shown(cases, text_for_log);
}

}  // namespace
