#include "platform/device_services_web.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(char*, plonky_js_language, (), {
  var tag = (typeof navigator !== "undefined" && navigator.language) ? navigator.language : "";
  return stringToNewUTF8(tag);
});
EM_JS(int, plonky_js_online, (), {
  if (typeof navigator !== "undefined" && typeof navigator.onLine === "boolean") return navigator.onLine ? 1 : 0;
  // The console game under node: a network interface that is up, as the desktop asks the system.
  if (typeof process !== "undefined" && typeof require === "function") {
    var all = require("os").networkInterfaces();
    for (var name in all)
      for (var i = 0; i < all[name].length; ++i)
        if (!all[name][i].internal) return 1;
    return 0;
  }
  return -1;
});
EM_JS(int, plonky_js_open, (const char* url), {
  if (typeof window === "undefined") return 0;
  var tab = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
  // With noopener the browser gives back null even when the tab opened.
  return 1;
});
// clang-format on

namespace plonky::device_detail {

std::string browser_language_tag() {
  char* tag = plonky_js_language();
  std::string out = tag ? tag : "";
  std::free(tag);
  return out;
}

std::optional<bool> browser_online() {
  const int on = plonky_js_online();
  if (on < 0) return std::nullopt;
  return on == 1;
}

bool browser_open(const std::string& url) { return plonky_js_open(url.c_str()) == 1; }

}  // namespace plonky::device_detail
#endif
