// Layout of the permission data that tools/acl_gen.cpp writes into the build
// folder. Internal to the acl library.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "acl/permission_table.hpp"

namespace lumaso::acl::generated {

using Names = std::span<const std::string_view>;

struct Permission {
  std::string_view identifier;
  Names allowed;
  Names denied;
  std::optional<std::string_view> description;
  std::optional<Names> scope_allow;  // JSON texts
  std::optional<Names> scope_deny;   // JSON texts
  std::optional<std::span<const Platform>> platforms;
  std::optional<std::uint32_t> version;
};

struct Group {
  std::string_view identifier;
  std::string_view description;
  Names members;
};

struct Manifest {
  std::string_view key;
  std::optional<Group> default_set;
  std::span<const Permission> permissions;  // sorted by identifier
  std::span<const Group> permission_sets;   // sorted by identifier
  std::optional<std::string_view> scope_schema;
};

struct Grant {
  std::string_view command_key;
  Names windows;
  Names webviews;
  std::optional<std::string_view> remote_url;  // absent: local context
};

// Manifests sorted by key; grants sorted by command key.
extern const std::span<const Manifest> kManifests;
extern const std::span<const Grant> kAllowed;
extern const std::span<const Grant> kDenied;

}  // namespace lumaso::acl::generated
