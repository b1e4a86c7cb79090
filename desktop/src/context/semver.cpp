/*
 * Parses a semantic version from the right end inwards and prints it back. parse_semver first cuts
 * off the build part, then the pre-release, and only then reads the three numbers from what is
 * left. Each failing piece makes the whole result empty, so a caller never sees a half-filled
 * version.
 */
#include "context/semver.hpp"

#include <charconv>

namespace lumaso::context {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_ident_char(char c) {
  return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

// A numeric part: digits, no leading zero, fits in 64 bits.
std::optional<std::uint64_t> parse_number(std::string_view s) {
  if (s.empty() || (s.size() > 1 && s[0] == '0')) {
    return std::nullopt;
  }
  for (char c : s) {
    if (!is_digit(c)) {
      return std::nullopt;
    }
  }
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // from_chars reports a value above 64 bits through ec, which is the only overflow check.
  if (ec != std::errc{} || end != s.data() + s.size()) {
    return std::nullopt;
  }
  return value;
}

// Empty identifiers fail, so "1.0.0-" and "1.0.0-a..b" are refused. With numeric_rule, "01" fails
// but "0" and "0a" pass; without it "01" passes too.
std::optional<std::vector<std::string>> parse_identifiers(std::string_view s, bool numeric_rule) {
  std::vector<std::string> out;
  while (true) {
    const auto dot = s.find('.');
    const std::string_view id = s.substr(0, dot);
    if (id.empty()) {
      return std::nullopt;
    }
    bool all_digits = true;
    for (char c : id) {
      if (!is_ident_char(c)) {
        return std::nullopt;
      }
      all_digits = all_digits && is_digit(c);
    }
    if (numeric_rule && all_digits && id.size() > 1 && id[0] == '0') {
      return std::nullopt;
    }
    out.emplace_back(id);
    if (dot == std::string_view::npos) {
      return out;
    }
    s.remove_prefix(dot + 1);
  }
}

std::string join(const std::vector<std::string>& ids) {
  std::string out;
  for (const auto& id : ids) {
    if (!out.empty()) {
      out.push_back('.');
    }
    out += id;
  }
  return out;
}

}  // namespace

std::optional<SemVer> parse_semver(std::string_view text) {
  SemVer v;
  // The build part must go first because it may contain '-': in "1.0.0+a-b" the hyphen does not
  // start a pre-release.
  if (const auto plus = text.find('+'); plus != std::string_view::npos) {
    auto build = parse_identifiers(text.substr(plus + 1), false);
    if (!build) {
      return std::nullopt;
    }
    v.build = std::move(*build);
    text = text.substr(0, plus);
  }
  // Splitting at the first '-' leaves later ones in the identifiers: "1.0.0-a-b" gives the single
  // identifier "a-b".
  if (const auto dash = text.find('-'); dash != std::string_view::npos) {
    auto pre = parse_identifiers(text.substr(dash + 1), true);
    if (!pre) {
      return std::nullopt;
    }
    v.pre_release = std::move(*pre);
    text = text.substr(0, dash);
  }
  std::uint64_t* parts[] = {&v.major, &v.minor, &v.patch};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto dot = text.find('.');
    if ((i < 2) == (dot == std::string_view::npos)) {
      return std::nullopt;
    }
    const auto number = parse_number(text.substr(0, dot));
    if (!number) {
      return std::nullopt;
    }
    *parts[i] = *number;
    text = i < 2 ? text.substr(dot + 1) : std::string_view{};
  }
  return v;
}

std::string SemVer::to_string() const {
  std::string out =
      std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
  if (!pre_release.empty()) {
    out += "-" + join(pre_release);
  }
  if (!build.empty()) {
    out += "+" + join(build);
  }
  return out;
}

}  // namespace lumaso::context
