#include "app/window/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include <dlfcn.h>
#include <link.h>

namespace plonky::window {

namespace {

// The OpenGL driver stays loaded until the process ends. Unloading it with the
// renderer gains nothing at exit and leaves its last allocations without a
// name in leak reports (tests/window_lsan.supp names the driver instead).
void keep_gl_driver_loaded() {
#ifndef __EMSCRIPTEN__  // a page loads no driver
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        if (info->dlpi_name && std::strstr(info->dlpi_name, "/dri/"))
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}

}  // namespace

Window::~Window() { close(); }

bool Window::open(const std::string& title, int width, int height, std::string& error) {
  WindowState s;
  s.width = width;
  s.height = height;
  return open(title, s, error);
}

bool Window::open(const std::string& title, const WindowState& wanted, std::string& error) {
  if (window_) return true;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error = std::string("cannot start the video system: ") + SDL_GetError();
      return false;
    }
    started_video_ = true;
  }
  std::vector<ScreenRect> screens;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(i, &r) == 0) screens.push_back({r.x, r.y, r.w, r.h});
  }
  const WindowState state = fit_to_screens(wanted, screens);
  windowed_ = state;
  windowed_.fullscreen = false;
  const int x = state.x ? *state.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int y = state.y ? *state.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  window_ = SDL_CreateWindow(title.c_str(), x, y, state.width, state.height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                 (state.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  if (!window_) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    close();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
  const char* want = std::getenv("PLONKY_RENDERER");
  const bool force_software = want && std::strcmp(want, "software") == 0;
  // Presents wait for the display's refresh where the driver can (the loop
  // finds out when one only says so, FramePacer.h).
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
  if (!force_software)
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    software_ = true;
  }
  if (!renderer_) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    close();
    return false;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) {
    renderer_name_ = info.name;
    software_ = software_ || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (!software_) keep_gl_driver_loaded();
  return true;
}

void Window::close() {
  // The renderer goes before its window. Clearing the pointers and the flag makes a second call do
  // nothing, as when the destructor follows an explicit close().
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (started_video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  started_video_ = false;
}

void Window::set_fullscreen(bool on) {
  if (!window_ || on == fullscreen()) return;
  // Must come before the switch: once in full screen, note_geometry() returns early and the latest
  // size would be lost.
  if (on) note_geometry();
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!on) {
    // Back to the window as it was: not every desktop puts it back by itself.
    SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    if (windowed_.x && windowed_.y) SDL_SetWindowPosition(window_, *windowed_.x, *windowed_.y);
  }
  // The size changes that the switch itself causes arrive as events later:
  // they are not the player's choice of size.
  settle_until_ = SDL_GetTicks64() + 600;
}

bool Window::fullscreen() const {
  // The desktop mode shares a bit with real full screen, so testing for nonzero finds either.
  return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Window::note_geometry() {
  // Nothing is recorded for 600 ms after a switch, so quick toggling still returns to the size
  // saved before it began.
  if (!window_ || fullscreen() || SDL_GetTicks64() < settle_until_) return;
  const Uint32 flags = SDL_GetWindowFlags(window_);
  if (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;  // not a size the player chose to keep
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &w, &h);
  if (w <= 0 || h <= 0) return;
  windowed_.x = x;
  windowed_.y = y;
  windowed_.width = w;
  windowed_.height = h;
}

WindowState Window::state() const {
  WindowState s = windowed_;
  s.fullscreen = fullscreen();
  return s;
}

Letterbox Window::letterbox() const {
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return fit_canvas(w, h);
}

Vec2 Window::to_pixels(float x, float y) const {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  if (window_) SDL_GetWindowSize(window_, &ww, &wh);
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  // With a window 800 wide and 1600 pixels of output, x 100 becomes 200. Without a window the
  // point comes back unchanged, which also avoids dividing by zero.
  if (ww <= 0 || wh <= 0) return {x, y};
  return {x * static_cast<float>(pw) / static_cast<float>(ww), y * static_cast<float>(ph) / static_cast<float>(wh)};
}

}  // namespace plonky::window
