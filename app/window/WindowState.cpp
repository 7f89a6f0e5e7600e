/*
 * Turns the window's state into JSON and back, keeps it on disk and corrects it against a list of
 * screens. Loading hands the file's text to parse_window_state and falls back to the defaults when
 * that rejects it; saving writes what window_state_json produces. Parsing limits numbers only
 * loosely, so fit_to_screens is the step that makes a loaded size and place usable. The functions
 * share no state.
 */
#include "app/window/WindowState.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace plonky::window {

namespace fs = std::filesystem;

std::string window_state_path() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  if (config && *config) base = config;
  else {
    const char* home = std::getenv("HOME");
    base = std::string(home && *home ? home : ".") + "/.config";
  }
  return base + "/plonky-stars/window.json";
}

std::string window_state_json(const WindowState& s) {
  nlohmann::json j;
  j["width"] = s.width;
  j["height"] = s.height;
  if (s.x && s.y) {
    j["x"] = *s.x;
    j["y"] = *s.y;
  }
  j["fullscreen"] = s.fullscreen;
  return j.dump(2) + "\n";
}

std::optional<WindowState> parse_window_state(const std::string& text) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  // With exceptions off, bad syntax gives a discarded value, which is not an object either, so
  // this one test covers both.
  if (!j.is_object()) return std::nullopt;
  WindowState s;
  auto whole = [&j](const char* key, int& into) {
    if (!j.contains(key)) return true;
    const nlohmann::json& v = j[key];
    if (!v.is_number_integer()) return false;
    const long long n = v.get<long long>();
    // Checked while still a long long, so the narrowing to int cannot overflow.
    if (n < -1000000 || n > 1000000) return false;
    into = static_cast<int>(n);
    return true;
  };
  int x = 0, y = 0;
  if (!whole("width", s.width) || !whole("height", s.height) || !whole("x", x) || !whole("y", y)) return std::nullopt;
  // A lone x or y is dropped, since a place needs both.
  if (j.contains("x") && j.contains("y")) {
    s.x = x;
    s.y = y;
  }
  if (j.contains("fullscreen")) {
    if (!j["fullscreen"].is_boolean()) return std::nullopt;
    s.fullscreen = j["fullscreen"].get<bool>();
  }
  return s;
}

WindowState load_window_state(const std::string& path, std::string& note) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return {};
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (auto s = parse_window_state(text.str())) return *s;
  const std::string aside = path + ".unreadable";
  fs::rename(path, aside, ec);
  note = "window state " + path + " could not be read; " +
         (ec ? "it stays where it is" : "moved to " + aside) + "; the window opens as at first";
  return {};
}

bool save_window_state(const std::string& path, const WindowState& state, std::string& error) {
  std::error_code ec;
  const fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // In the target's own folder, so the rename stays within one filesystem; the process id keeps
  // two running games off each other's temporary file.
  const std::string temp = path + ".new-" + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << window_state_json(state);
    out.flush();
    if (!out) {
      error = "cannot write " + temp;
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    error = "cannot put " + temp + " in place of " + path + ": " + ec.message();
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

WindowState fit_to_screens(WindowState s, const std::vector<ScreenRect>& screens) {
  int max_w = 0, max_h = 0;
  for (const ScreenRect& r : screens) {
    max_w = std::max(max_w, r.w);
    max_h = std::max(max_h, r.h);
  }
  s.width = std::max(s.width, kMinWindowWidth);
  s.height = std::max(s.height, kMinWindowHeight);
  // With no screens max_w is 0, and the minimum stands.
  if (max_w >= kMinWindowWidth) s.width = std::min(s.width, max_w);
  if (max_h >= kMinWindowHeight) s.height = std::min(s.height, max_h);
  if (s.x && s.y) {
    // Some of the top edge, where the title bar is, must be on a screen.
    bool reachable = false;
    for (const ScreenRect& r : screens) {
      const bool row = *s.y >= r.y && *s.y < r.y + r.h;
      // More than 40 units must overlap sideways: on a screen spanning 0 to 1920, a window 540
      // wide passes with x from -499 to 1879.
      const bool overlap = *s.x < r.x + r.w - 40 && *s.x + s.width > r.x + 40;
      reachable = reachable || (row && overlap);
    }
    if (!reachable) s.x = s.y = std::nullopt;
  }
  return s;
}

}  // namespace plonky::window
