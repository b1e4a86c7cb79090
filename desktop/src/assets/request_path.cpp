/*
 * Turns a requested address into an asset name and a name into a table key. request_name cuts and
 * decodes the address, using percent_decode and then utf8_lossy, so the name is well-formed UTF-8.
 * asset_key_into normalises separators and segments. is_utf8 and utf8_lossy share sequence_at, so
 * they agree on what is ill-formed.
 */
#include "request_path.hpp"

namespace lumaso::assets {

namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

int hex_value(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// Length of the well-formed sequence led by `lead` and the allowed range of
// its second byte (Unicode, table 3-7); 0 when `lead` cannot start one.
struct Lead {
  int length;
  std::uint8_t lo, hi;
};
// C0 and C1 could only start overlong forms, F5 and above exceed U+10FFFF, and 80 to BF are
// continuation bytes; all of them give length 0.
Lead classify(std::uint8_t b) {
  if (b >= 0xC2 && b <= 0xDF) {
    return {2, 0x80, 0xBF};
  }
  // A second byte below A0 would be an overlong form of a code point under U+0800.
  if (b == 0xE0) {
    return {3, 0xA0, 0xBF};
  }
  // Must be tested before the E1 to EF range, which includes ED; a second byte above 9F would
  // encode a surrogate.
  if (b == 0xED) {
    return {3, 0x80, 0x9F};
  }
  if (b >= 0xE1 && b <= 0xEF) {
    return {3, 0x80, 0xBF};
  }
  if (b == 0xF0) {
    return {4, 0x90, 0xBF};
  }
  if (b >= 0xF1 && b <= 0xF3) {
    return {4, 0x80, 0xBF};
  }
  if (b == 0xF4) {
    return {4, 0x80, 0x8F};
  }
  return {0, 0, 0};
}
}  // namespace

namespace {

// The sequence that starts at `i`: its length, and whether it is well
// formed; an ill-formed one is its maximal ill-formed part.
struct Sequence {
  std::size_t length;
  bool well_formed;
};
// `i` must be inside `bytes`. The length is at least 1, so callers' loops always advance. For E2
// 82 41 the third byte breaks the run: the result is {2, false}, and 41 is read next as "A".
Sequence sequence_at(std::span<const std::uint8_t> bytes, std::size_t i) {
  const std::uint8_t b = bytes[i];
  if (b < 0x80) {
    return {1, true};
  }
  const Lead lead = classify(b);
  if (lead.length == 0) {
    return {1, false};
  }
  std::size_t good = 1;  // bytes of the sequence seen well-formed so far
  const auto length = static_cast<std::size_t>(lead.length);
  while (good < length && i + good < bytes.size()) {
    const std::uint8_t c = bytes[i + good];
    const std::uint8_t lo = good == 1 ? lead.lo : 0x80;
    const std::uint8_t hi = good == 1 ? lead.hi : 0xBF;
    if (c < lo || c > hi) {
      break;
    }
    ++good;
  }
  return {good, good == length};
}

}  // namespace

bool is_utf8(std::span<const std::uint8_t> bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] < 0x80) {
      ++i;
      continue;
    }
    const Sequence seq = sequence_at(bytes, i);
    if (!seq.well_formed) {
      return false;
    }
    i += seq.length;
  }
  return true;
}

std::string utf8_lossy(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const Sequence seq = sequence_at(bytes, i);
    if (seq.well_formed) {
      out.append(reinterpret_cast<const char*>(bytes.data() + i), seq.length);
    } else {
      // The output can outgrow the reserve, as one bad byte becomes three.
      out += kReplacement;
    }
    i += seq.length;
  }
  return out;
}

std::string percent_decode(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Both digits must exist. Decoding is a single pass: "%2541" gives "%41", not "A".
    if (s[i] == '%' && i + 2 < s.size()) {
      const int hi = hex_value(s[i + 1]);
      const int lo = hex_value(s[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(s[i]);
  }
  return out;
}

std::string request_name(std::string_view url, std::string_view origin) {
  // Cut before decoding, so an escaped "%3F" stays part of the name.
  url = url.substr(0, url.find_first_of("?#"));
  std::string_view path;
  if (url.starts_with(origin)) {
    const std::string_view rest = url.substr(origin.size());
    // "lumaso://localhostX/..." names another host, not this origin.
    if (rest.empty() || rest.front() == '/') {
      path = rest;
    }
  }
  if (path.ends_with('/')) {
    path.remove_suffix(1);
  }
  std::string decoded = utf8_lossy(percent_decode(path));
  if (decoded.empty()) {
    return "index.html";
  }
  // A non-empty path starts with "/", which decoding keeps. "/a%20b/" has become "/a b" and yields
  // "a b".
  return decoded.substr(1);
}

// `name` must not view `key`, which is cleared first. "a//./b\c" gives "/a/b/c".
void asset_key_into(std::string_view name, std::string& key) {
  key.clear();
  std::size_t start = 0;
  // Runs one step past the end so that the last segment is written too.
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size() && name[i] != '/' && name[i] != '\\') {
      continue;
    }
    const std::string_view seg = name.substr(start, i - start);
    if (!seg.empty() && seg != ".") {
      key.append(1, '/').append(seg);
    }
    start = i + 1;
  }
  if (key.empty()) {
    key.push_back('/');
  }
}

std::string asset_key(std::string_view name) {
  std::string key;
  asset_key_into(name, key);
  return key;
}

}  // namespace lumaso::assets
