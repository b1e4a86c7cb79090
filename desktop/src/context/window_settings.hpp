// One window of the configuration and its reading from a JSON text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "context/result.hpp"

namespace lumaso::context {

enum class Theme { kLight, kDark };
// Unlike the theme, which WindowSettings keeps in a std::optional, this has no unset state: a
// record without the key gets kVisible. That is also enumerator zero, so a value-initialised
// TitleBarStyle matches the default.
enum class TitleBarStyle { kVisible, kTransparent, kOverlay };

// An aggregate whose defaults make Color{} opaque black. Trailing channels may be left out:
// Color{255, 0, 0} is opaque red, because alpha keeps its 255.
struct Color {
  // Range-check a wider number before assigning it to a channel, since conversion to std::uint8_t
  // wraps: 256 would become 0 and -1 would become 255.
  std::uint8_t red = 0, green = 0, blue = 0, alpha = 255;
  // Alpha takes part, so {0, 0, 0, 255} and {0, 0, 0, 0} differ although both are black.
  // WindowEffects and WindowSettings compare their colours through this operator.
  bool operator==(const Color&) const = default;
};

// WindowSettings holds this as an optional, so a record without effects and one with an empty
// WindowEffects are different values and compare unequal.
struct WindowEffects {
  // Order and duplicates are kept and count in comparison: {"a", "b"} is not equal to {"b", "a"}.
  std::vector<std::string> effects;
  std::optional<std::string> state;
  // Empty means that no radius was given, which differs from a given 0.0, so test has_value()
  // rather than comparing with zero.
  std::optional<double> radius;
  std::optional<Color> color;
  bool operator==(const WindowEffects&) const = default;
};

// Every member once: X(type, member, default, camel-case key), in
// declaration order. The defaults are the shell's own; url is relative to
// the page origin, or absolute.
#define LUMASO_WINDOW_SETTINGS_FIELDS(X)                                              \
  X(std::string, label, "main", "label")                                              \
  X(bool, create, true, "create")                                                     \
  X(std::string, url, "index.html", "url")                                            \
  X(std::optional<std::string>, user_agent, {}, "userAgent")                          \
  X(bool, drag_drop_enabled, true, "dragDropEnabled")                                 \
  X(bool, center, false, "center")                                                    \
  X(std::optional<double>, x, {}, "x")                                                \
  X(std::optional<double>, y, {}, "y")                                                \
  X(double, width, 800, "width")                                                      \
  X(double, height, 600, "height")                                                    \
  X(std::optional<double>, min_width, {}, "minWidth")                                 \
  X(std::optional<double>, min_height, {}, "minHeight")                               \
  X(std::optional<double>, max_width, {}, "maxWidth")                                 \
  X(std::optional<double>, max_height, {}, "maxHeight")                               \
  X(bool, resizable, true, "resizable")                                               \
  X(bool, maximizable, true, "maximizable")                                           \
  X(bool, minimizable, true, "minimizable")                                           \
  X(bool, closable, true, "closable")                                                 \
  X(std::string, title, "lumaso", "title")                                            \
  X(bool, fullscreen, false, "fullscreen")                                            \
  X(bool, focus, true, "focus")                                                       \
  X(bool, transparent, false, "transparent")                                          \
  X(bool, maximized, false, "maximized")                                              \
  X(bool, visible, true, "visible")                                                   \
  X(bool, decorations, true, "decorations")                                           \
  X(bool, always_on_bottom, false, "alwaysOnBottom")                                  \
  X(bool, always_on_top, false, "alwaysOnTop")                                        \
  X(bool, visible_on_all_workspaces, false, "visibleOnAllWorkspaces")                 \
  X(bool, content_protected, false, "contentProtected")                               \
  X(bool, skip_taskbar, false, "skipTaskbar")                                         \
  X(std::optional<std::string>, window_classname, {}, "windowClassname")              \
  X(std::optional<Theme>, theme, {}, "theme")                                         \
  X(TitleBarStyle, title_bar_style, TitleBarStyle::kVisible, "titleBarStyle")         \
  X(bool, hidden_title, false, "hiddenTitle")                                         \
  X(bool, accept_first_mouse, false, "acceptFirstMouse")                              \
  X(std::optional<std::string>, tabbing_identifier, {}, "tabbingIdentifier")          \
  X(std::optional<std::string>, additional_browser_args, {}, "additionalBrowserArgs") \
  X(bool, shadow, true, "shadow")                                                     \
  X(std::optional<WindowEffects>, window_effects, {}, "windowEffects")                \
  X(bool, incognito, false, "incognito")                                              \
  X(std::optional<std::string>, parent, {}, "parent")                                 \
  X(std::optional<std::string>, proxy_url, {}, "proxyUrl")                            \
  X(bool, zoom_hotkeys_enabled, false, "zoomHotkeysEnabled")                          \
  X(bool, browser_extensions_enabled, false, "browserExtensionsEnabled")              \
  X(bool, use_https_scheme, false, "useHttpsScheme")                                  \
  X(std::optional<bool>, devtools, {}, "devtools")                                    \
  X(std::optional<Color>, background_color, {}, "backgroundColor")

// The members, their defaults and their order all come from the list above, so a new setting is
// added there and takes part in operator== without further work here. Types used in the list, such
// as Color and WindowEffects, must be complete before this point because std::optional stores its
// value in place.
struct WindowSettings {
// Turns one row into one member and ignores the key: X(double, width, 800, "width") becomes double
// width = 800; and a default of {} gives an empty optional. Braces and angle brackets do not
// shield commas from the preprocessor, so a type such as std::map<int, int> or a default such as
// {1, 2} would be split into extra arguments.
#define LUMASO_DECLARE_FIELD(type, member, initial, key) type member = initial;
  LUMASO_WINDOW_SETTINGS_FIELDS(LUMASO_DECLARE_FIELD)
#undef LUMASO_DECLARE_FIELD

  bool operator==(const WindowSettings&) const = default;
};

// The hyphenated spelling of a camel-case key ("dragDropEnabled" ->
// "drag-drop-enabled"); nothing for one-word keys and "windowClassname".
std::optional<std::string> hyphenated_key(std::string_view camel_key);

// Reads a window record: a JSON object under the camel-case keys or their
// hyphenated spellings; absent keys keep their defaults. Unknown keys, a key
// given twice and values of the wrong type are errors.
Result<WindowSettings> parse_window_settings(std::string_view json_text);

}  // namespace lumaso::context
