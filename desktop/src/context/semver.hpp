// Semantic versions (semver.org 2.0.0): MAJOR.MINOR.PATCH[-PRE][+BUILD].
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumaso::context {

struct SemVer {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::vector<std::string> pre_release;  // dot-separated identifiers
  std::vector<std::string> build;

  bool operator==(const SemVer&) const = default;
  std::string to_string() const;
};

// Nothing when `text` is not a semantic version.
std::optional<SemVer> parse_semver(std::string_view text);

}  // namespace lumaso::context
