// One window of the configuration with the web view that fills it.
#pragma once

#include <memory>
#include <string>

#include "context/app_context.hpp"
#include "shell/gtk/compat.hpp"
#include "shell/gtk/gobject_ptr.hpp"

namespace lumaso::shell::gtk {

struct WindowEnvironment {
  WebKitWebContext* web_context;
  const context::AppContext& context;
  std::string_view run_key;
  std::string_view injected_script;
  bool automation;
};

class Window {
 public:
  const std::string& label() const { return label_; }
  GtkWindow* gtk_window() const { return window_.get(); }
  WebKitWebView* web_view() const { return web_view_.get(); }

 private:
  friend Result<std::unique_ptr<Window>> create_window(const context::WindowSettings&,
                                                       const WindowEnvironment&);
  Window() = default;
  std::string label_;
  WindowPtr window_;
  WebViewPtr web_view_;
};

// The start address: the page origin + "/" + url, or url when it is absolute.
std::string start_address(std::string_view url);

// An error when the settings cannot make a window.
Result<void> validate_window_settings(const context::WindowSettings& settings);

// An error when the settings cannot make a window; nothing is shown then.
Result<std::unique_ptr<Window>> create_window(const context::WindowSettings& settings,
                                              const WindowEnvironment& environment);

}  // namespace lumaso::shell::gtk
