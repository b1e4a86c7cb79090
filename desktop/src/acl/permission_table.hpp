// Page-to-host command permissions: the manifests of the shell's command
// groups and the resolved grants, fixed at build time.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace lumaso::acl {

// A JSON value kept as its serialised text.
using JsonText = std::string;

enum class Platform { kLinux, kMacos, kWindows, kAndroid, kIos };

struct CommandPermission {
  std::string identifier;
  std::vector<std::string> commands_allowed;
  std::vector<std::string> commands_denied;
  std::optional<std::string> description;
  std::optional<std::vector<JsonText>> scope_allow;
  std::optional<std::vector<JsonText>> scope_deny;
  std::optional<std::vector<Platform>> platforms;  // absent: every platform
  std::optional<std::uint32_t> version;            // positive when present
};

struct PermissionGroup {
  std::string identifier;
  std::string description;
  // Permission identifiers of the same manifest, or "<manifest key>:default".
  std::vector<std::string> members;
};

using PermissionMap = std::map<std::string, CommandPermission, std::less<>>;
using PermissionGroupMap = std::map<std::string, PermissionGroup, std::less<>>;

struct CommandManifest {
  std::optional<PermissionGroup> default_set;
  PermissionMap permissions;
  PermissionGroupMap permission_sets;
  std::optional<JsonText> scope_schema;
};

// Pages served from the shell's own asset origin.
struct LocalContext {
  bool operator==(const LocalContext&) const = default;
};
// Pages whose address matches a URL pattern.
struct RemoteContext {
  std::string url_pattern;
  bool operator==(const RemoteContext&) const = default;
};
using ExecutionContext = std::variant<LocalContext, RemoteContext>;

struct CommandGrant {
  std::optional<std::uint64_t> scope_number;
  std::vector<std::string> window_patterns;
  std::vector<std::string> webview_patterns;
  ExecutionContext context;
};

using CommandGrantMap = std::map<std::string, std::vector<CommandGrant>, std::less<>>;

struct ScopeValues {
  std::vector<JsonText> allow;
  std::vector<JsonText> deny;
};

struct PermissionTable {
  std::map<std::string, CommandManifest, std::less<>> manifests;
  CommandGrantMap allowed_commands;
  CommandGrantMap denied_commands;
  std::map<std::uint64_t, ScopeValues> command_scopes;
  std::map<std::string, ScopeValues, std::less<>> global_scopes;
  // One entry per command scope, built with the table.
  std::map<std::uint64_t, ScopeValues> scope_states;
};

// The table compiled in from desktop/permissions/.
PermissionTable build_permission_table();

}  // namespace lumaso::acl
