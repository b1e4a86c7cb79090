/*
 * Assembles the application context from compiled-in constants. The configuration is filled first,
 * the asset table, package information and permissions are made next, and all of them are then put
 * into one AppContext. The version is parsed on the way, and failure there ends in fatal.
 */
#include <string>
#include <vector>

#include "context/app_context.hpp"
#include "context/fatal.hpp"

namespace lumaso::context {

AppContext build_app_context(const ContextSource& source) {
  AppConfig config;
  // 1. product name and version text
  config.product_name = std::string(source.product_name);
  config.version = std::string(source.version);
  // 2. identifier
  config.identifier = std::string(source.identifier);
  // 3. the window records
  config.windows = source.windows();
  // 4. web application folder and packaging icons
  config.frontend_dist = std::string(source.frontend_dist);
  // Makes owned strings from the source's views.
  config.packaging.icons.assign(source.icons.begin(), source.icons.end());
  // 5. empty maps and per-platform packaging defaults
  config.security = SecuritySettings{};
  config.plugins = {};
  config.packaging.linux_settings = {};
  config.packaging.macos_settings = {};
  config.packaging.windows_settings = {};
  config.packaging.android_settings = {};
  config.packaging.ios_settings = {};
  // 6. asset table
  assets::AssetTable assets = assets::embedded_table();
  // 7. package information
  PackageInfo package;
  package.name = std::string(source.package_info_name);
  // Reads config.version, so it must run before config is moved into the context.
  auto version = parse_semver(config.version);
  // The dereference below relies on fatal not returning.
  if (!version) {
    fatal("the configured version \"" + config.version + "\" is not a semantic version");
  }
  package.version = std::move(*version);
  package.authors = std::string(source.authors);
  package.description = std::string(source.description);
  package.package_name = std::string(source.package_name);
  // 8. permission table
  acl::PermissionTable permissions = acl::build_permission_table();
  // 9. the context
  AppContext context;
  context.config = std::move(config);
  // Copies only views; the asset data stays where it was compiled in.
  context.assets = assets;
  context.default_window_icon = source.window_icon;
  context.package_info = std::move(package);
  // config.security holds its own pattern, set by its default; change both together.
  context.pattern = Pattern::kBrownfield;
  context.permissions = std::move(permissions);
  context.tray_icon = std::nullopt;
  context.plugin_scripts = {};
  // Copying is deleted, so the result is moved or built in place.
  return context;
}

AppContext build_app_context() { return build_app_context(embedded_source()); }

}  // namespace lumaso::context
