/*
 * Turns the command line into a GameOptions and supplies the default paths and texts that go with
 * it. parse_options walks the arguments once, from left to right, and stops at the first one it
 * cannot accept, with the reason in `error`. It touches neither the disk nor the environment. The
 * default folders are worked out separately from environment variables, and GameApp asks for them
 * when the matching option is empty.
 */
#include "app/GameOptions.h"

#include <charconv>
#include <cstdlib>

namespace plonky {

namespace {
// An unset variable and an empty one count the same. With XDG_DATA_HOME empty and HOME=/home/me
// the result is /home/me/.local/share; without HOME either, it is ./.local/share, under the
// working directory. Nothing is created here.
std::string env_or_home(const char* var, const char* fallback_under_home) {
  const char* v = std::getenv(var);
  if (v && *v) return v;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/" + fallback_under_home;
}
}  // namespace

std::string default_data_dir() { return env_or_home("XDG_DATA_HOME", ".local/share") + "/plonky-stars"; }

// GameApp::start() lays this file over the content folder's settings.json. Giving --settings
// replaces this path only, so the shipped settings still load first.
std::string user_settings_path() {
  return env_or_home("XDG_CONFIG_HOME", ".config") + "/plonky-stars/settings.json";
}

#ifndef PLONKY_VERSION
// A build that sets its own value must pass it as a quoted string, since version_text() joins it
// to text.
#define PLONKY_VERSION "0.0.0"
#endif

std::string version_text() { return std::string("plonky-stars ") + PLONKY_VERSION + "\n"; }

std::string usage_text() {
  return "usage: plonky-stars [--headless] [--script FILE] [--data-dir DIR] [--seed N]\n"
         "                    [--device-id TEXT] [--system-language NAME] [--offline]\n"
         "                    [--store-behind]\n"
         "                    [--settings FILE] [--clock YYYY-MM-DDTHH:MM:SS] [--window-size WxH]\n"
         "                    [--record FILE] [--replay FILE] [--content-dir DIR] [--help] [--version]\n"
         "\n"
         "Plays Plonky Stars in a window; with --headless, without one, reading console\n"
         "commands from --script FILE or standard input.\n"
         "\n"
         "  --headless          no window: a virtual clock and the console\n"
         "  --script FILE       console commands to run (live in the window)\n"
         "  --data-dir DIR      where the profile and the log are kept\n"
         "                      (default $XDG_DATA_HOME/plonky-stars)\n"
         "  --seed N            the random source's seed, for a run that repeats\n"
         "  --device-id TEXT    the device identifier to sign in with\n"
         "  --system-language NAME  the system language the game sees\n"
         "  --offline           the device has no network\n"
         "  --store-behind      headless: the store's answers come between frames, as in\n"
         "                      the window (the log then tells each frame's own work)\n"
         "  --settings FILE     installation settings over the shipped ones\n"
         "                      (default $XDG_CONFIG_HOME/plonky-stars/settings.json)\n"
         "  --clock DATE        the device's local date and time at start\n"
         "  --window-size WxH   the window's size in pixels (not remembered)\n"
         "  --record FILE       write the session as a replay file\n"
         "  --replay FILE       play a recorded session back\n"
         "  --content-dir DIR   the game's content folder (also PLONKY_CONTENT_DIR);\n"
         "                      by default found beside the installed binary\n"
         "  --help, --version   print this text or the version and stop\n";
}

// Options are written into `out` as they are read, so after a false return those before the bad
// one are already set. A repeated option keeps its last value.
bool parse_options(const std::vector<std::string>& args, GameOptions& out, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves `i` onto the value, so the loop's own step then passes it. The next argument is taken
    // whatever it looks like: `--script --offline` names a script called --offline. `a` was bound
    // before the move and still names the option in messages.
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--offline") {
      out.offline = true;
    } else if (a == "--store-behind") {
      out.store_behind = true;
    } else if (a == "--script") {
      if (!value(out.script)) return false;
    } else if (a == "--data-dir") {
      if (!value(out.data_dir)) return false;
    } else if (a == "--record") {
      if (!value(out.record)) return false;
    } else if (a == "--replay") {
      if (!value(out.replay)) return false;
    } else if (a == "--settings") {
      if (!value(out.settings_file)) return false;
    } else if (a == "--content-dir") {
      if (!value(out.content_dir)) return false;
    } else if (a == "--device-id") {
      if (!value(v)) return false;
      out.device_id = v;
    } else if (a == "--system-language") {
      if (!value(v)) return false;
      out.system_language = v;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      std::uint64_t seed = 0;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
      // from_chars stops at the first character that is not a digit, so the end must be checked
      // too: "12x" reads 12 but is refused. Empty text, a sign and a number beyond 64 bits fail
      // through `ec`.
      if (ec != std::errc{} || p != v.data() + v.size()) {
        error = "--seed needs a whole number, got " + v;
        return false;
      }
      out.seed = seed;
    } else if (a == "--clock") {
      if (!value(v)) return false;
      auto t = DateTime::parse(v);
      if (!t) {
        error = "--clock needs a date and time like 2026-12-23T13:05:00, got " + v;
        return false;
      }
      out.clock = *t;
    } else if (a == "--window-size") {
      if (!value(v)) return false;
      // Two whole numbers joined by an x, each within what a window can be.
      const auto x = v.find('x');
      int w = 0, h = 0;
      const char* end = v.data() + v.size();
      // The x must be found before its position is used in the pointers below. For "1280x720" it
      // is at 4: the first read covers "1280", the second starts at 5 and must reach the end, so
      // "1280x720x2" is refused.
      bool ok = x != std::string::npos;
      if (ok) {
        auto [pw, ew] = std::from_chars(v.data(), v.data() + x, w);
        auto [ph, eh] = std::from_chars(v.data() + x + 1, end, h);
        ok = ew == std::errc{} && pw == v.data() + x && eh == std::errc{} && ph == end;
      }
      // The bounds are inclusive, and the lower ones also turn away negative numbers, which
      // from_chars reads into an int.
      if (!ok || w < 180 || h < 320 || w > 8192 || h > 8192) {
        error = "--window-size needs WIDTHxHEIGHT in pixels, at least 180x320, got " + v;
        return false;
      }
      out.window_width = w;
      out.window_height = h;
    } else if (a == "--help" || a == "-h") {
      // Only a flag: parsing goes on, so a bad option after --help still fails.
      out.show_help = true;
    } else if (a == "--version") {
      out.show_version = true;
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  return true;
}

}  // namespace plonky
