// The compiled-in context, the window record's JSON reading and semantic versions.
#include <gtest/gtest.h>
#include <png.h>

#include <vector>

#include "context/app_context.hpp"

namespace lumaso::context {
namespace {

TEST(AppContext, HoldsTheConfiguredValues) {
  const AppContext ctx = build_app_context();
  const AppConfig& c = ctx.config;
  EXPECT_EQ(c.product_name, "lumaso");
  EXPECT_EQ(c.version, "1.1.1");
  // Only the ending is fixed. The length check then demands at least one character before those
  // seven.
  EXPECT_TRUE(c.identifier.ends_with(".lumaso")) << c.identifier;
  EXPECT_GT(c.identifier.size(), std::string_view(".lumaso").size());
  EXPECT_EQ(c.frontend_dist, "../dist");
  EXPECT_EQ(c.packaging.icons, (std::vector<std::string>{"icons/32x32.png", "icons/128x128.png",
                                                         "icons/128x128@2x.png", "icons/icon.icns",
                                                         "icons/icon.ico"}));
  // Fails if either policy is set.
  EXPECT_FALSE(c.security.csp || c.security.dev_csp);
  EXPECT_TRUE(c.security.capabilities.empty() && c.security.headers.empty());
  EXPECT_FALSE(c.with_global_script);
  EXPECT_FALSE(c.tray_icon);
  EXPECT_TRUE(c.plugins.empty());

  const PackageInfo& p = ctx.package_info;
  EXPECT_EQ(p.name, "lumaso");
  // The two empty lists are the pre-release and build parts, so a version such as 1.1.1-rc would
  // not be equal.
  EXPECT_EQ(p.version, (SemVer{1, 1, 1, {}, {}}));
  EXPECT_EQ(p.authors, "you");
  // Checked by length and by the absence of a line break rather than by its text, so rewording it
  // to another length fails here.
  EXPECT_EQ(p.description.size(), 11u);
  EXPECT_EQ(p.description.find('\n'), std::string::npos);
  // Differs from the name above, so a mix-up of the two fields shows.
  EXPECT_EQ(p.package_name, "app");

  EXPECT_EQ(ctx.pattern, Pattern::kBrownfield);
  EXPECT_FALSE(ctx.tray_icon);
  EXPECT_TRUE(ctx.plugin_scripts.empty());
}

// Every member of the one window, in declaration order.
TEST(AppContext, MainWindowHasEveryMember) {
  const AppContext ctx = build_app_context();
  // Must be an assertion that stops the test, since the next line indexes the first window.
  ASSERT_EQ(ctx.config.windows.size(), 1u);
  const WindowSettings& w = ctx.config.windows[0];
  // Designated initialisers have to follow the order of declaration, so moving a member in the
  // struct breaks the build here. One left out would silently take its default, so a new member
  // should be added to this list too.
  const WindowSettings expected{.label = "main",
                                .create = true,
                                .url = "index.html",
                                .user_agent = std::nullopt,
                                .drag_drop_enabled = true,
                                .center = false,
                                .x = std::nullopt,
                                .y = std::nullopt,
                                .width = 800,
                                .height = 600,
                                .min_width = std::nullopt,
                                .min_height = std::nullopt,
                                .max_width = std::nullopt,
                                .max_height = std::nullopt,
                                .resizable = true,
                                .maximizable = true,
                                .minimizable = true,
                                .closable = true,
                                .title = "Lumaso",
                                .fullscreen = false,
                                .focus = true,
                                .transparent = false,
                                .maximized = false,
                                .visible = true,
                                .decorations = true,
                                .always_on_bottom = false,
                                .always_on_top = false,
                                .visible_on_all_workspaces = false,
                                .content_protected = false,
                                .skip_taskbar = false,
                                .window_classname = std::nullopt,
                                .theme = std::nullopt,
                                .title_bar_style = TitleBarStyle::kVisible,
                                .hidden_title = false,
                                .accept_first_mouse = false,
                                .tabbing_identifier = std::nullopt,
                                .additional_browser_args = std::nullopt,
                                .shadow = true,
                                .window_effects = std::nullopt,
                                .incognito = false,
                                .parent = std::nullopt,
                                .proxy_url = std::nullopt,
                                .zoom_hotkeys_enabled = false,
                                .browser_extensions_enabled = false,
                                .use_https_scheme = false,
                                .devtools = std::nullopt,
                                .background_color = std::nullopt};
  EXPECT_EQ(w, expected);
}

TEST(AppContext, WindowIconIsTheDecoded32PixelImage) {
  png_image image{};
  // libpng requires a zeroed structure with the version filled in before the read begins.
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, LUMASO_WINDOW_ICON_PATH));
  // The format must be set between the two read calls. It makes libpng convert whatever the file
  // holds to four bytes a pixel, and PNG_IMAGE_SIZE on the next line depends on it.
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> decoded(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means tightly packed rows, the layout the icon is compared with. The null
  // background is allowed because the alpha channel is kept.
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, decoded.data(), 0, nullptr));

  const Image icon = build_app_context().default_window_icon;
  EXPECT_EQ(icon.width, 32u);
  EXPECT_EQ(icon.height, 32u);
  // 32 by 32 pixels at 4 bytes each is 4096. The file is decoded afresh above, so replacing the
  // icon without updating the compiled-in pixels fails the last comparison.
  ASSERT_EQ(icon.rgba.size(), 4096u);
  EXPECT_EQ(std::vector<std::uint8_t>(icon.rgba.begin(), icon.rgba.end()), decoded);
}

// Checks only that both tables are filled, so adding an asset or a permission does not break this
// test.
TEST(AppContext, AssetsAndPermissionsComeFromTheirTables) {
  const AppContext ctx = build_app_context();
  EXPECT_FALSE(ctx.assets.iterate().empty());
  EXPECT_FALSE(ctx.permissions.allowed_commands.empty());
}

// Both texts hold the same values and must give the same record. The colour is written once as hex
// and once as numbers: 10, 20, 30 and 40 in hex are 16, 32, 48 and 64. The key windowClassname is
// spelled alike in both because it has no hyphenated form.
TEST(WindowSettingsJson, CamelAndHyphenatedKeysBothRead) {
  for (const char* text :
       {R"({"dragDropEnabled": false, "alwaysOnTop": true, "minWidth": 320, "userAgent": "x",
            "titleBarStyle": "overlay", "backgroundColor": "#10203040", "windowClassname": "k"})",
        R"({"drag-drop-enabled": false, "always-on-top": true, "min-width": 320, "user-agent": "x",
            "title-bar-style": "overlay", "background-color": [16, 32, 48, 64],
            "windowClassname": "k"})"}) {
    // Adds the text to any failure message, which would otherwise not tell which of the two
    // spellings broke.
    SCOPED_TRACE(text);
    auto r = parse_window_settings(text);
    ASSERT_TRUE(r) << r.error().message;
    const WindowSettings& w = r.value();
    EXPECT_FALSE(w.drag_drop_enabled);
    EXPECT_TRUE(w.always_on_top);
    EXPECT_EQ(w.min_width, 320.0);
    EXPECT_EQ(w.user_agent, "x");
    EXPECT_EQ(w.title_bar_style, TitleBarStyle::kOverlay);
    EXPECT_EQ(w.background_color, (Color{16, 32, 48, 64}));
    EXPECT_EQ(w.window_classname, "k");
    EXPECT_EQ(w.width, 800.0);  // untouched members keep their defaults
  }
}

// Values are not converted: "800" is no number and 1 is no boolean. A colour part of 256 is past
// the byte range, and five hex digits are no colour. The two spellings of a key name one member,
// so giving both is refused as a repeat. Keys are case-sensitive, as "Title" shows.
TEST(WindowSettingsJson, RefusesBadRecords) {
  struct Case {
    const char* text;
    const char* message;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"", "not valid JSON"},
           {"[1]", "not a JSON object"},
           {R"({"width": "800"})", "invalid value for \"width\""},
           {R"({"resizable": 1})", "invalid value for \"resizable\""},
           {R"({"theme": "blue"})", "invalid value for \"theme\""},
           {R"({"backgroundColor": [1, 2, 256]})", "invalid value for \"backgroundColor\""},
           {R"({"backgroundColor": "#12345"})", "invalid value for \"backgroundColor\""},
           {R"({"alwaysOnTop": true, "always-on-top": false})", "\"alwaysOnTop\" twice"},
           {R"({"window-classname": "k"})", "unknown key \"window-classname\""},
           {R"({"Title": "x"})", "unknown key \"Title\""},
           {R"({"windowEffects": {"blur": 1}})", "invalid value for \"windowEffects\""},
       }) {
    auto r = parse_window_settings(c.text);
    ASSERT_FALSE(r) << c.text;
    // Each expected message is a fragment, so the parser may put other words around it.
    EXPECT_NE(r.error().message.find(c.message), std::string::npos)
        << c.text << " -> " << r.error().message;
  }
}

// Each capital becomes a hyphen and a small letter. No value means that the key has just one
// spelling: "x" has no capital to split at, and windowClassname is an exception, which is why the
// parser refuses "window-classname".
TEST(WindowSettingsJson, HyphenatedSpelling) {
  EXPECT_EQ(hyphenated_key("visibleOnAllWorkspaces"), "visible-on-all-workspaces");
  EXPECT_EQ(hyphenated_key("x"), std::nullopt);
  EXPECT_EQ(hyphenated_key("windowClassname"), std::nullopt);
}

TEST(SemVer, ParsesValidAndRefusesInvalid) {
  EXPECT_EQ(parse_semver("1.1.1"), (SemVer{1, 1, 1, {}, {}}));
  EXPECT_EQ(parse_semver("0.0.0"), (SemVer{0, 0, 0, {}, {}}));
  // Build parts keep their leading zeros, so "005" stays text. A numeric pre-release part may not
  // have them, and 1.1.1-01 is refused below.
  EXPECT_EQ(parse_semver("10.20.30-rc.1+build.005"),
            (SemVer{10, 20, 30, {"rc", "1"}, {"build", "005"}}));
  // Only the first hyphen starts the pre-release part. Later ones belong to the identifiers, which
  // are split at dots alone.
  EXPECT_EQ(parse_semver("1.0.0-alpha-a.b-c"), (SemVer{1, 0, 0, {"alpha-a", "b-c"}, {}}));
  // The largest value 64 bits can hold still parses. One more, the last entry in the list below,
  // is refused rather than wrapped to 0.
  EXPECT_EQ(parse_semver("18446744073709551615.0.0")->major, 18446744073709551615u);
  EXPECT_EQ(parse_semver("1.2.3-x.7+y")->to_string(), "1.2.3-x.7+y");
  for (const char* bad :
       {"",          "1",      "1.1",      "1.1.1.1",    "01.1.1",
        "1.01.1",    "1.1.01", "v1.1.1",   " 1.1.1",     "1.1.1 ",
        "1.1.1-",    "1.1.1+", "1.1.1-01", "1.1.1-a..b", "1.1.1-a_b",
        "1.1.1+a+b", "-1.1.1", "1..1",     "1.1.x",      "18446744073709551616.0.0"}) {
    // The quotes make the empty string and the leading or trailing blank visible in a failure
    // message.
    EXPECT_EQ(parse_semver(bad), std::nullopt) << '"' << bad << '"';
  }
}

}  // namespace
}  // namespace lumaso::context
