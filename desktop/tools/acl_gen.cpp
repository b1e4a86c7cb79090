// Turns the command-group manifests and the grant (desktop/permissions/) into
// the compiled-in permission data: acl_gen OUT.cpp GRANT.json MANIFEST.json...
// (OUT.cpp "-" writes to standard output)
#include <cctype>
#include <exception>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "codegen.hpp"

namespace {

using lumaso::tools::fail;
using lumaso::tools::set_tool_name;
using lumaso::tools::write_output;
using nlohmann::json;

struct Permission {
  std::string identifier;
  std::vector<std::string> allowed, denied;
  std::optional<std::string> description;
  std::optional<std::vector<std::string>> scope_allow, scope_deny;
  std::optional<std::vector<std::string>> platforms;
  std::optional<std::uint32_t> version;
};

struct Group {
  std::string identifier, description;
  std::vector<std::string> members;
};

struct Manifest {
  std::optional<Group> default_set;
  std::map<std::string, Permission> permissions;
  std::map<std::string, Group> sets;
  std::optional<std::string> scope_schema;
};

struct GrantRule {
  std::vector<std::string> windows, webviews;
  std::optional<std::string> remote_url;
};

json read_json(const std::string& path) {
  json parsed = json::parse(lumaso::tools::read_file(path), nullptr, false);
  if (parsed.is_discarded()) {
    fail(path + " is not valid JSON");
  }
  return parsed;
}

std::vector<std::string> names(const json& j, const char* field) {
  std::vector<std::string> out;
  if (!j.contains(field)) {
    return out;
  }
  for (const auto& v : j.at(field)) {
    out.push_back(v.get<std::string>());
  }
  return out;
}

std::optional<std::vector<std::string>> json_texts(const json& j, const char* field) {
  if (!j.contains(field)) {
    return std::nullopt;
  }
  std::vector<std::string> out;
  for (const auto& v : j.at(field)) {
    out.push_back(v.dump());
  }
  return out;
}

const std::set<std::string> kPlatforms{"linux", "macos", "windows", "android", "ios"};

Group read_group(const json& j, std::string identifier) {
  return {std::move(identifier), j.at("description").get<std::string>(), names(j, "permissions")};
}

std::pair<std::string, Manifest> read_manifest(const std::string& path) {
  const json j = read_json(path);
  Manifest m;
  const auto key = j.at("key").get<std::string>();
  if (key.empty()) {
    fail(path + ": empty key");
  }
  if (j.contains("default")) {
    m.default_set = read_group(j.at("default"), "default");
  }
  for (const auto& p : j.value("permissions", json::array())) {
    Permission perm;
    perm.identifier = p.at("identifier").get<std::string>();
    if (perm.identifier.empty() || perm.identifier == "default") {
      fail(path + ": bad permission identifier '" + perm.identifier + "'");
    }
    const json& c = p.at("commands");
    perm.allowed = names(c, "allow");
    perm.denied = names(c, "deny");
    if (p.contains("description")) {
      perm.description = p.at("description").get<std::string>();
    }
    if (p.contains("scope")) {
      perm.scope_allow = json_texts(p.at("scope"), "allow");
      perm.scope_deny = json_texts(p.at("scope"), "deny");
    }
    if (p.contains("platforms")) {
      perm.platforms = names(p, "platforms");
      for (const auto& os : *perm.platforms) {
        if (!kPlatforms.contains(os)) {
          fail(path + ": unknown platform " + os);
        }
      }
    }
    if (p.contains("version")) {
      const auto v = p.at("version").get<std::int64_t>();
      if (v < 1 || v > UINT32_MAX) {
        fail(path + ": version must be positive");
      }
      perm.version = static_cast<std::uint32_t>(v);
    }
    const auto id = perm.identifier;
    if (!m.permissions.emplace(id, std::move(perm)).second) {
      fail(path + ": duplicate " + id);
    }
  }
  const json sets = j.value("sets", json::object());
  for (const auto& [id, s] : sets.items()) {
    m.sets.emplace(id, read_group(s, id));
  }
  if (j.contains("scope_schema")) {
    m.scope_schema = j.at("scope_schema").dump();
  }
  return {key, std::move(m)};
}

using Manifests = std::map<std::string, Manifest>;

std::string command_key(const std::string& manifest_key, const std::string& command) {
  const std::string prefix = "core:";
  const auto group =
      manifest_key.starts_with(prefix) ? manifest_key.substr(prefix.size()) : manifest_key;
  return "plugin:" + group + "|" + command;
}

// Collects the command keys a permission reference stands for. A reference
// is an identifier of `current`, or "<manifest key>:<identifier>".
void resolve(const Manifests& all, const std::string& current, const std::string& ref,
             std::set<std::string>& allow, std::set<std::string>& deny, int depth) {
  if (depth > 16) {
    fail("permission sets nest too deep at " + ref);
  }
  std::string key = current, id = ref;
  if (const auto colon = ref.rfind(':'); colon != std::string::npos) {
    key = ref.substr(0, colon);
    id = ref.substr(colon + 1);
  }
  const auto m = all.find(key);
  if (m == all.end()) {
    fail("unknown manifest in " + ref);
  }
  const Group* group = nullptr;
  if (id == "default") {
    if (!m->second.default_set) {
      fail(key + " has no default set");
    }
    group = &*m->second.default_set;
  } else if (const auto s = m->second.sets.find(id); s != m->second.sets.end()) {
    group = &s->second;
  }
  if (group) {
    for (const auto& member : group->members) {
      resolve(all, key, member, allow, deny, depth + 1);
    }
    return;
  }
  const auto p = m->second.permissions.find(id);
  if (p == m->second.permissions.end()) {
    fail("unknown permission " + key + ":" + id);
  }
  for (const auto& c : p->second.allowed) {
    allow.insert(command_key(key, c));
  }
  for (const auto& c : p->second.denied) {
    deny.insert(command_key(key, c));
  }
}

std::string literal(std::string_view s) { return lumaso::tools::cpp_literal(s); }

class Writer {
 public:
  // Emits an array of string views and returns its name.
  std::string names(const std::vector<std::string>& values) {
    const auto name = "n" + std::to_string(counter_++);
    arrays << "constexpr std::string_view " << name << "[] = {";
    for (const auto& v : values) {
      arrays << literal(v) << ", ";
    }
    arrays << "\"\"};\n";
    return "Names{" + name + ", " + std::to_string(values.size()) + "}";
  }
  std::string optional_names(const std::optional<std::vector<std::string>>& values) {
    return values ? names(*values) : "std::nullopt";
  }
  std::string group(const Group& g) {
    return "Group{" + literal(g.identifier) + ", " + literal(g.description) + ", " +
           names(g.members) + "}";
  }
  std::string platforms(const std::optional<std::vector<std::string>>& values) {
    if (!values) {
      return "std::nullopt";
    }
    const auto name = "o" + std::to_string(counter_++);
    arrays << "constexpr Platform " << name << "[] = {";
    for (const auto& v : *values) {
      // The enumerator of a platform name: "linux" -> Platform::kLinux.
      arrays << "Platform::k" << static_cast<char>(std::toupper(v.front())) << v.substr(1) << ", ";
    }
    arrays << "Platform::kLinux};\n";
    return "std::span<const Platform>{" + name + ", " + std::to_string(values->size()) + "}";
  }
  std::ostringstream arrays;

 private:
  int counter_ = 0;
};

std::string emit(const Manifests& manifests,
                 const std::map<std::string, std::vector<GrantRule>>& allowed,
                 const std::map<std::string, std::vector<GrantRule>>& denied) {
  Writer w;
  std::ostringstream body;
  body << "constexpr Manifest kManifestRows[] = {\n";
  int index = 0;
  for (const auto& [key, m] : manifests) {
    const auto perms = "p" + std::to_string(index);
    const auto sets = "s" + std::to_string(index++);
    // Rows first: writing them emits the arrays they point to.
    std::ostringstream rows;
    for (const auto& [id, p] : m.permissions) {
      rows << "  {" << literal(id) << ", " << w.names(p.allowed) << ", " << w.names(p.denied)
           << ", " << (p.description ? literal(*p.description) : "std::nullopt") << ", "
           << w.optional_names(p.scope_allow) << ", " << w.optional_names(p.scope_deny) << ", "
           << w.platforms(p.platforms) << ", "
           << (p.version ? std::to_string(*p.version) + "u" : "std::nullopt") << "},\n";
    }
    w.arrays << "constexpr Permission " << perms << "[] = {\n" << rows.str() << "  {}};\n";
    std::ostringstream set_rows;
    for (const auto& [id, s] : m.sets) {
      set_rows << w.group(s) << ", ";
    }
    w.arrays << "constexpr Group " << sets << "[] = {" << set_rows.str() << "{}};\n";
    const auto default_set = m.default_set ? w.group(*m.default_set) : std::string("std::nullopt");
    body << "  {" << literal(key) << ", " << default_set << ", {" << perms << ", "
         << m.permissions.size() << "}, {" << sets << ", " << m.sets.size() << "}, "
         << (m.scope_schema ? literal(*m.scope_schema) : "std::nullopt") << "},\n";
  }
  body << "};\n";
  const auto grants = [&](const char* name,
                          const std::map<std::string, std::vector<GrantRule>>& map) {
    body << "constexpr Grant " << name << "[] = {\n";
    for (const auto& [key, rules] : map) {
      for (const auto& r : rules) {
        body << "  {" << literal(key) << ", " << w.names(r.windows) << ", " << w.names(r.webviews)
             << ", " << (r.remote_url ? literal(*r.remote_url) : "std::nullopt") << "},\n";
      }
    }
    body << "  {}};\n";
  };
  grants("kAllowedRows", allowed);
  grants("kDeniedRows", denied);

  std::ostringstream out;
  out << "// Generated by acl_gen from desktop/permissions/. Do not edit.\n"
      << "#include \"acl/generated_data.hpp\"\n\n"
      << "namespace lumaso::acl::generated {\nnamespace {\n"
      << w.arrays.str() << body.str() << "}  // namespace\n\n"
      << "const std::span<const Manifest> kManifests{kManifestRows, " << manifests.size() << "};\n";
  std::size_t n_allowed = 0, n_denied = 0;
  for (const auto& [k, v] : allowed) {
    n_allowed += v.size();
  }
  for (const auto& [k, v] : denied) {
    n_denied += v.size();
  }
  out << "const std::span<const Grant> kAllowed{kAllowedRows, " << n_allowed << "};\n"
      << "const std::span<const Grant> kDenied{kDeniedRows, " << n_denied << "};\n"
      << "}  // namespace lumaso::acl::generated\n";
  return out.str();
}

int generate(int argc, char** argv) {
  if (argc < 4) {
    fail("usage: acl_gen OUT.cpp GRANT.json MANIFEST.json...");
  }
  Manifests manifests;
  for (int i = 3; i < argc; ++i) {
    auto [key, m] = read_manifest(argv[i]);
    if (!manifests.emplace(key, std::move(m)).second) {
      fail("duplicate manifest " + key);
    }
  }
  const json grant = read_json(argv[2]);
  GrantRule rule{names(grant, "windows"), names(grant, "webviews"), std::nullopt};
  if (!grant.at("local").get<bool>()) {
    rule.remote_url = grant.at("remote_url").get<std::string>();
  }
  if (rule.windows.empty() && rule.webviews.empty()) {
    fail("grant names no window or web view");
  }
  std::set<std::string> allow, deny;
  for (const auto& ref : names(grant, "permissions")) {
    if (ref.find(':') == std::string::npos) {
      fail("grant reference without manifest: " + ref);
    }
    resolve(manifests, "", ref, allow, deny, 0);
  }
  std::map<std::string, std::vector<GrantRule>> allowed, denied;
  for (const auto& k : allow) {
    allowed[k].push_back(rule);
  }
  for (const auto& k : deny) {
    denied[k].push_back(rule);
  }

  write_output(argv[1], emit(manifests, allowed, denied));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  set_tool_name("acl_gen");
  // The JSON reader throws on a missing or mistyped field.
  try {
    return generate(argc, argv);
  } catch (const std::exception& e) {
    fail(e.what());
  }
}
