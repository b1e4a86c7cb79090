/*
 * Builds the runtime permission table from the generated constant arrays. `build_permission_table`
 * converts each manifest, then the allowed and denied rows through the shared `to_grants`. Text is
 * copied into owned strings on the way, so the result holds no views of the generated data.
 */
#include "acl/permission_table.hpp"

#include "acl/generated_data.hpp"

namespace lumaso::acl {
namespace {

std::vector<std::string> to_strings(generated::Names names) { return {names.begin(), names.end()}; }

// An absent list stays absent, which differs from a list that is present and empty.
std::optional<std::vector<std::string>> to_strings(const std::optional<generated::Names>& names) {
  if (!names) {
    return std::nullopt;
  }
  return to_strings(*names);
}

PermissionGroup to_group(const generated::Group& g) {
  return {std::string(g.identifier), std::string(g.description), to_strings(g.members)};
}

CommandPermission to_permission(const generated::Permission& p) {
  CommandPermission out{
      std::string(p.identifier), to_strings(p.allowed),    to_strings(p.denied), std::nullopt,
      to_strings(p.scope_allow), to_strings(p.scope_deny), std::nullopt,         p.version};
  if (p.description) {
    out.description.emplace(*p.description);
  }
  if (p.platforms) {
    out.platforms.emplace(p.platforms->begin(), p.platforms->end());
  }
  return out;
}

CommandGrantMap to_grants(std::span<const generated::Grant> rows) {
  CommandGrantMap out;
  for (const auto& row : rows) {
    // Every grant starts as local with no scope number; a remote address below replaces the
    // context.
    CommandGrant grant{std::nullopt, to_strings(row.windows), to_strings(row.webviews),
                       LocalContext{}};
    if (row.remote_url) {
      grant.context = RemoteContext{std::string(*row.remote_url)};
    }
    // Rows with the same command key gather in one list in row order; the first creates it.
    out[std::string(row.command_key)].push_back(std::move(grant));
  }
  return out;
}

}  // namespace

PermissionTable build_permission_table() {
  std::map<std::string, CommandManifest, std::less<>> manifests;
  for (const auto& m : generated::kManifests) {
    CommandManifest manifest;
    if (m.default_set) {
      manifest.default_set = to_group(*m.default_set);
    }
    for (const auto& p : m.permissions) {
      // `emplace` keeps the first entry when an identifier repeats.
      manifest.permissions.emplace(std::string(p.identifier), to_permission(p));
    }
    for (const auto& s : m.permission_sets) {
      manifest.permission_sets.emplace(std::string(s.identifier), to_group(s));
    }
    if (m.scope_schema) {
      manifest.scope_schema.emplace(*m.scope_schema);
    }
    manifests.emplace(std::string(m.key), std::move(manifest));
  }
  auto allowed = to_grants(generated::kAllowed);
  auto denied = to_grants(generated::kDenied);
  // The scope maps and scope states start empty.
  return PermissionTable{std::move(manifests), std::move(allowed), std::move(denied), {}, {}, {}};
}

}  // namespace lumaso::acl
