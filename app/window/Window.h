#pragma once
// The desktop window: portrait 540x960 by default, resizable, with the game's
// 1080x1920 canvas letterboxed inside. A hardware renderer when there is one,
// the software renderer otherwise (or when PLONKY_RENDERER=software).
#include <string>

#include "app/window/Letterbox.h"
#include "app/window/WindowState.h"

struct SDL_Window;
struct SDL_Renderer;

namespace plonky::window {

class Window {
 public:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool open(const std::string& title, int width, int height, std::string& error);
  // Opens it as remembered (fitted to the screens there are now).
  bool open(const std::string& title, const WindowState& state, std::string& error);
  void close();

  // Fullscreen on the desktop's own resolution, or back to the window.
  void set_fullscreen(bool on);
  bool fullscreen() const;
  // Size and place as a window (while fullscreen: as it was before).
  WindowState state() const;
  // The window moved or was resized by the player: remember it (not while fullscreen).
  void note_geometry();

  SDL_Window* sdl() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  bool software() const { return software_; }
  // The driver says its presents wait for the display's refresh.
  bool vsync() const { return vsync_; }
  const std::string& renderer_name() const { return renderer_name_; }

  // The canvas inside the renderer's output (drawing pixels).
  Letterbox letterbox() const;
  // Window coordinates (events) to drawing pixels; they differ on high-density screens.
  Vec2 to_pixels(float x, float y) const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;
  bool vsync_ = false;
  bool started_video_ = false;
  std::string renderer_name_;
  WindowState windowed_;  // the last size and place as a window
  unsigned long long settle_until_ = 0;  // SDL ticks: geometry events of a fullscreen switch until then
};

}  // namespace plonky::window
