// The right-click menu: what a desktop application's own menu holds, and
// nothing of the engine's browser menu that navigates, reloads or downloads.
#pragma once

#include "shell/gtk/compat.hpp"

namespace lumaso::shell::gtk {

// Whether the menu keeps the engine's item of this stock action: the editing
// items of a text field, "Copy" on selected text, and "Inspect Element" only
// with developer tools on.
bool keeps_menu_item(WebKitContextMenuAction action, bool developer_tools);

// Removes the items that keeps_menu_item drops, and the separators that are
// left at either end or next to another; false when nothing is left. The
// engine's own items stay, with its labels and translations.
bool keep_application_items(WebKitContextMenu* menu, bool developer_tools);

}  // namespace lumaso::shell::gtk
