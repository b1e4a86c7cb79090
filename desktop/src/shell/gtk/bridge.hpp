// The page-to-host command bridge of one web view.
#pragma once

#include <string>
#include <string_view>

#include "context/app_context.hpp"
#include "shell/gtk/compat.hpp"

namespace lumaso::shell::gtk {

// What the web-view setup hands to the bridge. Every pointer is valid for the
// web view's lifetime; keep state beyond the call on the web view itself
// (g_object_set_data_full). The context outlives every web view.
struct BridgeSite {
  WebKitUserContentManager* content_manager;  // the web view's own
  WebKitWebView* web_view;
  GtkWindow* window;
  std::string_view window_label;
  std::string_view run_key;          // this run's Z85 key
  std::string_view injected_script;  // the builder's injected script
  std::string_view origin;           // the shell's own page origin
  const context::AppContext& context;
};

// Called once per web view, before its first load; must not throw.
void install_bridge(const BridgeSite& site);

// The builder's default injected script.
std::string bridge_injected_script();

}  // namespace lumaso::shell::gtk
