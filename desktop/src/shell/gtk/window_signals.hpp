// What the shell does on the signals of one window and its web view: the
// log lines, the top frame kept at the application's origin, servers'
// authentication requests refused, the right-click menu cut to the
// application's items, the application started again when its web process
// ended, and drops on the window taken by the shell.
#pragma once

#include <string>

#include "shell/gtk/compat.hpp"

namespace lumaso::shell::gtk {

// Lines of the "lumaso" log domain; debug lines show with G_MESSAGES_DEBUG=lumaso.
inline constexpr const char* kLogDomain = "lumaso";

struct WindowWatch {
  std::string label;
  std::string origin;  // the application's: the top frame never leaves it
  std::string start;   // where the application starts again after its web process ended
  bool shell_takes_drops = true;
};

// Connects the handlers. Their data belongs to the objects that emit the
// signals, so a signal during teardown never reads freed memory.
void connect_window_signals(GtkWindow* window, WebKitWebView* web_view, WindowWatch watch);

}  // namespace lumaso::shell::gtk
