#include "shell/gtk/downloads.hpp"

#include <string>

#include "shell/gtk/log_text.hpp"
#include "shell/gtk/signal.hpp"
#include "shell/gtk/window_signals.hpp"

namespace lumaso::shell::gtk {
namespace {

// Left to WebKit, a download goes into the download folder and replaces or
// removes a file of its name there, even when it is cancelled at once after
// a destination is set. So none is ever set: the download is cancelled
// while WebKit still asks where to write, and no file is touched.
gboolean on_decide_destination(WebKitDownload* download, gchar* suggested_name, void*) noexcept {
  try {
    g_log(kLogDomain, G_LOG_LEVEL_MESSAGE, "refused a download: \"%s\"",
          text_for_log(suggested_name ? suggested_name : "").c_str());
  } catch (...) {
    // Only the text's allocation can fail; the download is refused anyway.
  }
  webkit_download_cancel(download);
  return TRUE;
}

void on_download_started(WebKitWebContext*, WebKitDownload* download, void*) noexcept {
  connect<on_decide_destination>(download, "decide-destination", nullptr);
}

}  // namespace

void refuse_downloads(WebKitWebContext* web_context) {
  connect<on_download_started>(web_context, "download-started", nullptr);
}

}  // namespace lumaso::shell::gtk
