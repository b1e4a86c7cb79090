// GTK and WebKitGTK headers, and every version-dependent call in one place.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace lumaso::shell::gtk::compat {

inline WebKitWebContext* new_web_context(WebKitWebsiteDataManager* data_manager) {
#if WEBKIT_CHECK_VERSION(2, 40, 0)
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
#endif
  // Deprecated in favour of network sessions, which only the 6.0 API has.
  return webkit_web_context_new_with_website_data_manager(data_manager);
#if WEBKIT_CHECK_VERSION(2, 40, 0)
  G_GNUC_END_IGNORE_DEPRECATIONS
#endif
}

inline WebKitWebsiteDataManager* new_data_manager(const char* data_dir, const char* cache_dir) {
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  return webkit_website_data_manager_new("base-data-directory", data_dir, "base-cache-directory",
                                         cache_dir, nullptr);
  G_GNUC_END_IGNORE_DEPRECATIONS
}

inline WebKitWebsiteDataManager* new_ephemeral_data_manager() {
  return webkit_website_data_manager_new_ephemeral();
}

// Every log line to standard error; GLib sends informational and debug
// lines to standard output unless told otherwise.
inline void log_to_standard_error() {
#if GLIB_CHECK_VERSION(2, 68, 0)
  g_log_writer_default_set_use_stderr(TRUE);
#endif
}

// Whether a debug line of `domain` would be written, so that one that is
// not is never built.
inline bool shows_debug_lines(const char* domain) {
#if GLIB_CHECK_VERSION(2, 68, 0)
  return !g_log_writer_default_would_drop(G_LOG_LEVEL_DEBUG, domain);
#else
  (void)domain;
  return true;
#endif
}

}  // namespace lumaso::shell::gtk::compat
