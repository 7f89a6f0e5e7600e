#pragma once
// The window's size, place and fullscreen switch, remembered between runs in
// the player's config folder ($XDG_CONFIG_HOME/plonky-stars/window.json).
// Pure functions, so the reading, writing and fitting are tested without a
// display.
#include <optional>
#include <string>
#include <vector>

namespace plonky::window {

struct WindowState {
  int width = 540;
  int height = 960;
  std::optional<int> x, y;  // unknown: the window is centred
  bool fullscreen = false;

  bool operator==(const WindowState&) const = default;
};

struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
};

inline constexpr int kMinWindowWidth = 180;
inline constexpr int kMinWindowHeight = 320;

// $XDG_CONFIG_HOME/plonky-stars/window.json, else ~/.config/plonky-stars/window.json.
std::string window_state_path();

std::string window_state_json(const WindowState& state);
// Nothing when the text is not a window state; missing entries keep their defaults.
std::optional<WindowState> parse_window_state(const std::string& text);

// The remembered state, or the defaults when there is none. A file that cannot
// be read as one is moved aside (never deleted) and `note` says so.
WindowState load_window_state(const std::string& path, std::string& note);
// Written whole to a temporary file first, then put in place: a crash leaves
// the old file or the new one, never half of one.
bool save_window_state(const std::string& path, const WindowState& state, std::string& error);

// The state made to fit the screens there are now: a size no smaller than the
// window's minimum nor larger than the largest screen, and a place kept only
// when the window's top edge is on one of the screens (a screen that has gone
// would leave it out of reach).
WindowState fit_to_screens(WindowState state, const std::vector<ScreenRect>& screens);

}  // namespace plonky::window
