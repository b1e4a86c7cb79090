/*
 * Trims WebKit's right-click menu in two passes. keep_application_items first sorts the items into
 * kept and dropped, asking keeps_menu_item about those that are not separators, and only then
 * changes the menu.
 */
#include "shell/gtk/context_menu.hpp"

#include <vector>

namespace lumaso::shell::gtk {

bool keeps_menu_item(WebKitContextMenuAction action, bool developer_tools) {
  switch (action) {
    case WEBKIT_CONTEXT_MENU_ACTION_COPY:
    case WEBKIT_CONTEXT_MENU_ACTION_CUT:
    case WEBKIT_CONTEXT_MENU_ACTION_PASTE:
    case WEBKIT_CONTEXT_MENU_ACTION_PASTE_AS_PLAIN_TEXT:
    case WEBKIT_CONTEXT_MENU_ACTION_DELETE:
    case WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL:
    case WEBKIT_CONTEXT_MENU_ACTION_SPELLING_GUESS:
    case WEBKIT_CONTEXT_MENU_ACTION_NO_GUESSES_FOUND:
    case WEBKIT_CONTEXT_MENU_ACTION_IGNORE_SPELLING:
    case WEBKIT_CONTEXT_MENU_ACTION_LEARN_SPELLING:
    case WEBKIT_CONTEXT_MENU_ACTION_IGNORE_GRAMMAR:
    case WEBKIT_CONTEXT_MENU_ACTION_INPUT_METHODS:
    case WEBKIT_CONTEXT_MENU_ACTION_UNICODE:
    case WEBKIT_CONTEXT_MENU_ACTION_INSERT_EMOJI:
      return true;
    case WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT:
      return developer_tools;
    default:
      // Navigation, links, images, media, frames, rich-text formatting, and
      // items without a stock action, whose effect cannot be known here.
      return false;
  }
}

bool keep_application_items(WebKitContextMenu* menu, bool developer_tools) {
  // Removal waits until the walk is over, because the list belongs to the menu and removing an
  // item would free the node being followed.
  std::vector<WebKitContextMenuItem*> dropped;
  std::vector<WebKitContextMenuItem*> kept;
  for (GList* node = webkit_context_menu_get_items(menu); node; node = node->next) {
    auto* item = static_cast<WebKitContextMenuItem*>(node->data);
    const bool separator = webkit_context_menu_item_is_separator(item);
    const bool after_separator =
        !kept.empty() && webkit_context_menu_item_is_separator(kept.back());
    // Back, separator, Copy, separator, Reload, separator: the first separator goes because
    // nothing is kept yet, and the last because Reload was dropped and a separator is already at
    // the end of kept.
    if (separator
            ? kept.empty() || after_separator
            : !keeps_menu_item(webkit_context_menu_item_get_stock_action(item), developer_tools)) {
      dropped.push_back(item);
    } else {
      kept.push_back(item);
    }
  }
  // At most one separator can trail, since the loop never keeps two in a row.
  if (!kept.empty() && webkit_context_menu_item_is_separator(kept.back())) {
    dropped.push_back(kept.back());
    kept.pop_back();
  }
  for (WebKitContextMenuItem* item : dropped) {
    webkit_context_menu_remove(menu, item);
  }
  return !kept.empty();
}

}  // namespace lumaso::shell::gtk
