// The right-click menu cut to a desktop application's own items: by stock
// action, and over a menu of the engine's own items.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/gtk/context_menu.hpp"

namespace {

using lumaso::shell::gtk::keep_application_items;
using lumaso::shell::gtk::keeps_menu_item;

// Actions that must share one answer. Two flags are kept because the answer may depend on whether
// developer tools are on; in the table below that is so for the inspector alone.
struct Group {
  const char* what;
  std::vector<WebKitContextMenuAction> actions;
  bool kept;  // without developer tools
  bool kept_with_developer_tools;
};

TEST(ContextMenu, KeepsTheEditingItemsAndNothingThatNavigates) {
  // Each row is a claim about every action in it. An action that gets a different rule has to move
  // to a row of its own.
  const Group groups[] = {
      {"editing a text field",
       {WEBKIT_CONTEXT_MENU_ACTION_CUT, WEBKIT_CONTEXT_MENU_ACTION_COPY,
        WEBKIT_CONTEXT_MENU_ACTION_PASTE, WEBKIT_CONTEXT_MENU_ACTION_PASTE_AS_PLAIN_TEXT,
        WEBKIT_CONTEXT_MENU_ACTION_DELETE, WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL,
        WEBKIT_CONTEXT_MENU_ACTION_INPUT_METHODS, WEBKIT_CONTEXT_MENU_ACTION_UNICODE,
        WEBKIT_CONTEXT_MENU_ACTION_INSERT_EMOJI},
       true,
       true},
      {"spelling",
       {WEBKIT_CONTEXT_MENU_ACTION_SPELLING_GUESS, WEBKIT_CONTEXT_MENU_ACTION_NO_GUESSES_FOUND,
        WEBKIT_CONTEXT_MENU_ACTION_IGNORE_SPELLING, WEBKIT_CONTEXT_MENU_ACTION_LEARN_SPELLING,
        WEBKIT_CONTEXT_MENU_ACTION_IGNORE_GRAMMAR},
       true,
       true},
      {"the inspector", {WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT}, false, true},
      {"navigation",
       {WEBKIT_CONTEXT_MENU_ACTION_GO_BACK, WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD,
        WEBKIT_CONTEXT_MENU_ACTION_STOP, WEBKIT_CONTEXT_MENU_ACTION_RELOAD},
       false,
       false},
      {"links",
       {WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK, WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW,
        WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_LINK_TO_DISK,
        WEBKIT_CONTEXT_MENU_ACTION_COPY_LINK_TO_CLIPBOARD},
       false,
       false},
      {"images and frames",
       {WEBKIT_CONTEXT_MENU_ACTION_OPEN_IMAGE_IN_NEW_WINDOW,
        WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_IMAGE_TO_DISK,
        WEBKIT_CONTEXT_MENU_ACTION_COPY_IMAGE_TO_CLIPBOARD,
        WEBKIT_CONTEXT_MENU_ACTION_COPY_IMAGE_URL_TO_CLIPBOARD,
        WEBKIT_CONTEXT_MENU_ACTION_OPEN_FRAME_IN_NEW_WINDOW},
       false,
       false},
      {"media",
       {WEBKIT_CONTEXT_MENU_ACTION_OPEN_VIDEO_IN_NEW_WINDOW,
        WEBKIT_CONTEXT_MENU_ACTION_OPEN_AUDIO_IN_NEW_WINDOW,
        WEBKIT_CONTEXT_MENU_ACTION_COPY_VIDEO_LINK_TO_CLIPBOARD,
        WEBKIT_CONTEXT_MENU_ACTION_COPY_AUDIO_LINK_TO_CLIPBOARD,
        WEBKIT_CONTEXT_MENU_ACTION_TOGGLE_MEDIA_CONTROLS,
        WEBKIT_CONTEXT_MENU_ACTION_TOGGLE_MEDIA_LOOP,
        WEBKIT_CONTEXT_MENU_ACTION_ENTER_VIDEO_FULLSCREEN, WEBKIT_CONTEXT_MENU_ACTION_MEDIA_PLAY,
        WEBKIT_CONTEXT_MENU_ACTION_MEDIA_PAUSE, WEBKIT_CONTEXT_MENU_ACTION_MEDIA_MUTE,
        WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_VIDEO_TO_DISK,
        WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_AUDIO_TO_DISK},
       false,
       false},
      {"rich-text formatting, which the application has none of",
       {WEBKIT_CONTEXT_MENU_ACTION_FONT_MENU, WEBKIT_CONTEXT_MENU_ACTION_BOLD,
        WEBKIT_CONTEXT_MENU_ACTION_ITALIC, WEBKIT_CONTEXT_MENU_ACTION_UNDERLINE,
        WEBKIT_CONTEXT_MENU_ACTION_OUTLINE},
       false,
       false},
      // Their effect cannot be known.
      {"items without a stock action",
       {WEBKIT_CONTEXT_MENU_ACTION_NO_ACTION, WEBKIT_CONTEXT_MENU_ACTION_CUSTOM},
       false,
       false},
  };
  for (const auto& group : groups) {
    SCOPED_TRACE(group.what);
    for (const auto action : group.actions) {
      // Both settings are tried for each action. The trace gives the group's description, and the
      // number printed after a failure tells which action of the group it was.
      EXPECT_EQ(keeps_menu_item(action, false), group.kept) << action;
      EXPECT_EQ(keeps_menu_item(action, true), group.kept_with_developer_tools) << action;
    }
  }
}

// The stock actions of a menu's items, "-" for a separator.
std::vector<std::string> shown(WebKitContextMenu* menu) {
  std::vector<std::string> items;
  // The list belongs to the menu, so it is walked and not freed.
  for (GList* node = webkit_context_menu_get_items(menu); node; node = node->next) {
    auto* item = static_cast<WebKitContextMenuItem*>(node->data);
    // Separators are asked for first, because they have no stock action that would identify them
    // in the result.
    items.push_back(webkit_context_menu_item_is_separator(item)
                        ? "-"
                        : std::to_string(webkit_context_menu_item_get_stock_action(item)));
  }
  return items;
}

// A menu of the engine's items in this order; 0 stands for a separator.
WebKitContextMenu* menu_of(const std::vector<int>& actions) {
  // The caller receives the only reference and has to release it. New items start with a floating
  // reference that the menu takes over on append, so they need no release of their own.
  WebKitContextMenu* menu = webkit_context_menu_new();
  for (const int action : actions) {
    // 0 is also the value of WEBKIT_CONTEXT_MENU_ACTION_NO_ACTION, so that action cannot be put in
    // a menu through this helper.
    webkit_context_menu_append(menu, action ? webkit_context_menu_item_new_from_stock_action(
                                                  static_cast<WebKitContextMenuAction>(action))
                                            : webkit_context_menu_item_new_separator());
  }
  return menu;
}

TEST(ContextMenu, LeavesNoSeparatorAtAnEndOrNextToAnother) {
  // In the first case, dropping back, reload and the link leaves: separator, cut, separator,
  // separator, paste, separator. The outer two must go and the middle two become one, which gives
  // cut, separator, paste. The middle pair became neighbours only when the link between them was
  // removed, so looking at neighbours in the original menu would not be enough.
  constexpr int kSeparator = 0;
  const std::string cut = std::to_string(WEBKIT_CONTEXT_MENU_ACTION_CUT);
  const std::string paste = std::to_string(WEBKIT_CONTEXT_MENU_ACTION_PASTE);
  const struct {
    const char* what;
    std::vector<int> items;
    std::vector<std::string> kept;
  } cases[] = {
      {"a text field's menu after the navigation items",
       {WEBKIT_CONTEXT_MENU_ACTION_GO_BACK, WEBKIT_CONTEXT_MENU_ACTION_RELOAD, kSeparator,
        WEBKIT_CONTEXT_MENU_ACTION_CUT, kSeparator, WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK,
        kSeparator, WEBKIT_CONTEXT_MENU_ACTION_PASTE, kSeparator},
       {cut, "-", paste}},
      {"an empty spot",
       {WEBKIT_CONTEXT_MENU_ACTION_GO_BACK, WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD,
        WEBKIT_CONTEXT_MENU_ACTION_STOP, WEBKIT_CONTEXT_MENU_ACTION_RELOAD},
       {}},
      {"separators alone", {kSeparator, kSeparator}, {}},
  };
  // A new menu is built for each case, because keep_application_items changes the one it is given.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WebKitContextMenu* menu = menu_of(c.items);
    // The result tells whether anything is left to show: true for the first case, false for the
    // other two, where the menu ends up empty. This call has to come before shown(), which reads
    // the menu after the cut.
    EXPECT_EQ(keep_application_items(menu, false), !c.kept.empty());
    EXPECT_EQ(shown(menu), c.kept);
    // Gives back the reference from menu_of; the menu releases the items it still holds.
    g_object_unref(menu);
  }
}

}  // namespace
