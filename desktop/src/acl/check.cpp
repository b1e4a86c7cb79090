/*
 * Decides whether one command request may go on to its handler. `check` tests the key, then the
 * shape of the name, then lets names without the plugin prefix through, and reads the table only
 * for the rest. A plugin command passes when it has no denied entry and at least one allowed grant
 * fits both the calling page and its window or webview.
 */
#include "acl/check.hpp"

#include <algorithm>
#include <type_traits>
#include <variant>

#include "acl/glob.hpp"

namespace lumaso::acl {
namespace {

// Compares without stopping at the first difference, so the time taken does
// not tell how much of a guessed key was right.
bool same_key(std::string_view a, std::string_view b) noexcept {
  unsigned char diff = a.size() == b.size() ? 0 : 1;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Past the end of `b` the complement of `a[i]` stands in, so nothing is read out of bounds and
    // the bytes differ.
    diff |= static_cast<unsigned char>(a[i] ^ (i < b.size() ? b[i] : ~a[i]));
  }
  return diff == 0;
}

bool any_match(const std::vector<std::string>& patterns, std::string_view label) {
  return std::any_of(patterns.begin(), patterns.end(),
                     [&](const std::string& p) { return glob_match(p, label); });
}

bool grant_matches(const CommandGrant& grant, const CommandRequest& request,
                   std::string_view local_origin) {
  const bool context_ok = std::visit(
      [&](const auto& c) {
        if constexpr (std::is_same_v<std::decay_t<decltype(c)>, LocalContext>) {
          // A page without an origin has an empty one here, which must not equal an empty local
          // origin.
          return !local_origin.empty() && request.origin == local_origin;
        } else {
          return !request.url.empty() && glob_match(c.url_pattern, request.url);
        }
      },
      grant.context);
  // One matching label is enough; a grant with both lists empty matches nothing.
  return context_ok && (any_match(grant.webview_patterns, request.webview_label) ||
                        any_match(grant.window_patterns, request.window_label));
}

bool possible_command_name(std::string_view name) {
  if (name.empty() || name.size() > kMaxCommandBytes) {
    return false;
  }
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == ':' || c == '|';
  });
}

}  // namespace

std::string not_found_refusal(std::string_view command) {
  return "Command " + std::string(command) + " not found";
}

std::optional<std::string> check(const PermissionTable& table, const CommandRequest& request,
                                 std::string_view expected_key, std::string_view local_origin) {
  // With no expected key an empty request key would compare equal, so that case is refused
  // outright.
  if (expected_key.empty() || !same_key(request.key, expected_key)) {
    return std::string(kWrongKeyRefusal);
  }
  if (!possible_command_name(request.command)) {
    return not_found_refusal(request.command);
  }
  if (!request.command.starts_with("plugin:")) {
    return std::nullopt;
  }

  const auto allowed = table.allowed_commands.find(request.command);
  // Only the name counts for a denial: the contexts and patterns of denied entries are not looked
  // at.
  const bool granted =
      !table.denied_commands.contains(request.command) && allowed != table.allowed_commands.end() &&
      std::any_of(allowed->second.begin(), allowed->second.end(),
                  [&](const CommandGrant& g) { return grant_matches(g, request, local_origin); });
  if (!granted) {
    return "Command " + std::string(request.command) + " not allowed by ACL";
  }
  return std::nullopt;
}

}  // namespace lumaso::acl
