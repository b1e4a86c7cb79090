// One window of the configuration and its reading from a JSON text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "context/result.hpp"

namespace lumaso::context {

// Read from exactly "light" or "dark"; the match is case-sensitive. No preference is expressed by
// leaving the optional member empty, not by a third value.
enum class Theme { kLight, kDark };
// Read from exactly "visible", "transparent" or "overlay"; other spellings are errors and do not
// fall back to the default.
enum class TitleBarStyle { kVisible, kTransparent, kOverlay };

// One byte per channel, whichever form it was written in: "#102030" and [16, 32, 48] compare
// equal, both with alpha 255.
struct Color {
  std::uint8_t red = 0, green = 0, blue = 0, alpha = 255;
  bool operator==(const Color&) const = default;
};

// All keys of the object may be left out, so "{}" is valid and yields an empty list with the other
// members unset.
struct WindowEffects {
  // Kept in the order given. The reader checks that the items are strings, not that the names are
  // known.
  std::vector<std::string> effects;
  std::optional<std::string> state;
  // The reader applies no range to this number.
  std::optional<double> radius;
  std::optional<Color> color;
  bool operator==(const WindowEffects&) const = default;
};

// Members in declaration order; the defaults are the shell's own.
struct WindowSettings {
  // Must be unique among the windows to be created: open_windows in the GTK backend fails on a
  // repeat. Two such records that both omit the label therefore collide on "main".
  std::string label = "main";
  // When false, the GTK backend passes over the record at start-up, including its validation and
  // the check for repeated labels.
  bool create = true;
  std::string url = "index.html";  // relative to the page origin, or absolute
  std::optional<std::string> user_agent;
  bool drag_drop_enabled = true;
  bool center = false;
  // Read independently of y, so one coordinate can be set while the other stays empty.
  std::optional<double> x;
  std::optional<double> y;
  // Not optional, so a null is an error here, whereas null for min_width or max_width simply
  // leaves the limit unset.
  double width = 800;
  double height = 600;
  // The reader does not compare the limits with each other or with width and height.
  std::optional<double> min_width;
  std::optional<double> min_height;
  std::optional<double> max_width;
  std::optional<double> max_height;
  bool resizable = true;
  bool maximizable = true;
  bool minimizable = true;
  bool closable = true;
  std::string title = "lumaso";
  bool fullscreen = false;
  bool focus = true;
  bool transparent = false;
  bool maximized = false;
  bool visible = true;
  bool decorations = true;
  bool always_on_bottom = false;
  bool always_on_top = false;
  bool visible_on_all_workspaces = false;
  bool content_protected = false;
  bool skip_taskbar = false;
  // The one member of several words without a hyphenated spelling: "window-classname" is reported
  // as an unknown key.
  std::optional<std::string> window_classname;
  std::optional<Theme> theme;
  TitleBarStyle title_bar_style = TitleBarStyle::kVisible;
  bool hidden_title = false;
  bool accept_first_mouse = false;
  std::optional<std::string> tabbing_identifier;
  std::optional<std::string> additional_browser_args;
  bool shadow = true;
  // Unset differs from an empty object, which gives a present WindowEffects with no effects in it.
  std::optional<WindowEffects> window_effects;
  // The GTK backend takes this from the first window record only, because all its windows share
  // one web context.
  bool incognito = false;
  std::optional<std::string> parent;
  std::optional<std::string> proxy_url;
  bool zoom_hotkeys_enabled = false;
  bool browser_extensions_enabled = false;
  bool use_https_scheme = false;
  // Three states: true, false, and unset when the key is absent or null.
  std::optional<bool> devtools;
  std::optional<Color> background_color;

  // Equality takes in a new member by itself, but the reader does not: a member left out of
  // LUMASO_WINDOW_SETTINGS_FIELDS keeps its default, and its key is refused as unknown.
  bool operator==(const WindowSettings&) const = default;
};

// X(member, camel-case key), in declaration order.
#define LUMASO_WINDOW_SETTINGS_FIELDS(X)                    \
  X(label, "label")                                         \
  X(create, "create")                                       \
  X(url, "url")                                             \
  X(user_agent, "userAgent")                                \
  X(drag_drop_enabled, "dragDropEnabled")                   \
  X(center, "center")                                       \
  X(x, "x")                                                 \
  X(y, "y")                                                 \
  X(width, "width")                                         \
  X(height, "height")                                       \
  X(min_width, "minWidth")                                  \
  X(min_height, "minHeight")                                \
  X(max_width, "maxWidth")                                  \
  X(max_height, "maxHeight")                                \
  X(resizable, "resizable")                                 \
  X(maximizable, "maximizable")                             \
  X(minimizable, "minimizable")                             \
  X(closable, "closable")                                   \
  X(title, "title")                                         \
  X(fullscreen, "fullscreen")                               \
  X(focus, "focus")                                         \
  X(transparent, "transparent")                             \
  X(maximized, "maximized")                                 \
  X(visible, "visible")                                     \
  X(decorations, "decorations")                             \
  X(always_on_bottom, "alwaysOnBottom")                     \
  X(always_on_top, "alwaysOnTop")                           \
  X(visible_on_all_workspaces, "visibleOnAllWorkspaces")    \
  X(content_protected, "contentProtected")                  \
  X(skip_taskbar, "skipTaskbar")                            \
  X(window_classname, "windowClassname")                    \
  X(theme, "theme")                                         \
  X(title_bar_style, "titleBarStyle")                       \
  X(hidden_title, "hiddenTitle")                            \
  X(accept_first_mouse, "acceptFirstMouse")                 \
  X(tabbing_identifier, "tabbingIdentifier")                \
  X(additional_browser_args, "additionalBrowserArgs")       \
  X(shadow, "shadow")                                       \
  X(window_effects, "windowEffects")                        \
  X(incognito, "incognito")                                 \
  X(parent, "parent")                                       \
  X(proxy_url, "proxyUrl")                                  \
  X(zoom_hotkeys_enabled, "zoomHotkeysEnabled")             \
  X(browser_extensions_enabled, "browserExtensionsEnabled") \
  X(use_https_scheme, "useHttpsScheme")                     \
  X(devtools, "devtools")                                   \
  X(background_color, "backgroundColor")

// The hyphenated spelling of a camel-case key ("dragDropEnabled" ->
// "drag-drop-enabled"); nothing for one-word keys and "windowClassname".
std::optional<std::string> hyphenated_key(std::string_view camel_key);

// Reads a window record: a JSON object under the camel-case keys or their
// hyphenated spellings; absent keys keep their defaults. Unknown keys, a key
// given twice and values of the wrong type are errors.
Result<WindowSettings> parse_window_settings(std::string_view json_text);

}  // namespace lumaso::context
