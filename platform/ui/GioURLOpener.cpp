/*
 * Hands a URL to GIO's default handler for its scheme and reports whether the launch started. A
 * failure is logged and the GLib error cleared.
 */
#include "platform/ui/GioURLOpener.h"

#include <gio/gio.h>

#include "platform/foundation/Log.h"

namespace platform {

bool GioURLOpener::open(const std::string& url) {
  GError* error = nullptr;
  const bool opened = g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error);
  if (!opened) {
    log("Cannot open " + url + ": " + (error ? error->message : "no handler"));
    g_clear_error(&error);
  }
  return opened;
}

}  // namespace platform
