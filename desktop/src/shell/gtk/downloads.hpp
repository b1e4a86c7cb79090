// Downloads: the shell writes no file of the page's, so every download is
// refused before WebKit writes or removes anything.
#pragma once

#include "shell/gtk/compat.hpp"

namespace lumaso::shell::gtk {

// Refuses every download that `web_context` starts, in any frame and however
// it began, with one log line naming the suggested file.
void refuse_downloads(WebKitWebContext* web_context);

}  // namespace lumaso::shell::gtk
