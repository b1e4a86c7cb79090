// The application context: everything fixed at build time, built once at
// start and moved into the desktop shell, which only reads it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "acl/permission_table.hpp"
#include "assets/asset_table.hpp"
#include "context/semver.hpp"
#include "context/window_settings.hpp"

namespace lumaso::context {

// How pages talk to the host: directly, with no isolation frame.
enum class Pattern { kBrownfield };

struct SecuritySettings {
  std::optional<std::string> csp;
  std::optional<std::string> dev_csp;
  Pattern pattern = Pattern::kBrownfield;
  std::vector<std::string> capabilities;
  std::map<std::string, std::string, std::less<>> headers;
};

struct TrayIconSettings {
  std::string icon_path;
};

// Packaging settings of one platform (name -> JSON text); no effect at run time.
using PlatformPackaging = std::map<std::string, std::string, std::less<>>;

struct PackagingSettings {
  std::vector<std::string> icons;
  PlatformPackaging linux_settings;
  PlatformPackaging macos_settings;
  PlatformPackaging windows_settings;
  PlatformPackaging android_settings;
  PlatformPackaging ios_settings;
};

struct AppConfig {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::vector<WindowSettings> windows;
  std::string frontend_dist;  // relative to the configuration's folder
  SecuritySettings security;
  bool with_global_script = false;
  std::optional<TrayIconSettings> tray_icon;
  PackagingSettings packaging;
  std::map<std::string, std::string, std::less<>> plugins;  // name -> JSON text
};

struct PackageInfo {
  std::string name;
  SemVer version;
  std::string authors;
  std::string description;
  std::string package_name;
};

// Straight (not premultiplied) RGBA, rows from top to bottom.
struct Image {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::span<const std::uint8_t> rgba;  // compiled-in data
};

struct AppContext {
  AppConfig config;
  assets::AssetTable assets;
  Image default_window_icon;
  PackageInfo package_info;
  Pattern pattern = Pattern::kBrownfield;
  acl::PermissionTable permissions;
  std::optional<Image> tray_icon;
  std::vector<std::string> plugin_scripts;

  AppContext() = default;
  AppContext(AppContext&&) = default;
  AppContext& operator=(AppContext&&) = default;
  // Moved, never copied.
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;
};

// The compiled-in constants that the context is built from.
struct ContextSource {
  std::string_view product_name;
  std::string_view version;
  std::string_view identifier;
  std::vector<WindowSettings> (*windows)();
  std::string_view frontend_dist;
  std::span<const std::string_view> icons;
  std::string_view package_info_name;
  std::string_view authors;
  std::string_view description;
  std::string_view package_name;
  Image window_icon;
};

// The source generated from desktop/lumaso.conf.json and the window icon.
const ContextSource& embedded_source();

// Builds the context from `source`; a version that does not parse is fatal.
AppContext build_app_context(const ContextSource& source);
AppContext build_app_context();

}  // namespace lumaso::context
