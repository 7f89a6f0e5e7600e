// plonky: the game in a browser tab. The page (shell/index.html) has mounted the
// profile's folder and taken the profile's lock before main runs; here the game
// starts in the window SDL makes of the page's canvas, and the browser's
// animation frames drive WindowLoop::frame(). Everything lives on the heap for
// the page's lifetime, since main returns while the game goes on.
//
// From the page into the game: the back gesture (plonky_web_back), typing in the
// on-screen keyboard's hidden field (plonky_web_type, plonky_web_key); the
// device's tilt and safe-area margins are read every frame.
#include <emscripten.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Console.h"
#include "app/GameApp.h"
#include "app/GameOptions.h"
#include "app/web/BrowserDurableStore.h"
#include "app/window/FontMeasure.h"
#include "app/window/Motion.h"
#include "app/window/SdlAudio.h"
#include "app/window/Window.h"
#include "app/window/WindowLoop.h"

// clang-format off
EM_JS(int, plonky_js_make_durable, (), { return Module.plonkyStorage.makeDurable() ? 1 : 0; });
EM_JS(int, plonky_js_tilt, (float* x), {
  var t = Module.plonkyTilt;
  if (!t || typeof t.x !== 'number') return 0;
  HEAPF32[x >> 2] = t.x;
  return 1;
});
EM_JS(void, plonky_js_safe_area, (float* out), {
  var s = Module.plonkySafeArea ? Module.plonkySafeArea() : [0, 0, 0, 0];
  for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = s[i];
});
EM_JS(void, plonky_js_frame_done, (int typing, int frame, double work_ms), {
  if (Module.plonkyFrameDone) Module.plonkyFrameDone(typing !== 0, frame, work_ms);
});
EM_JS(void, plonky_js_game_over, (const char* why), {
  if (Module.plonkyGameOver) Module.plonkyGameOver(UTF8ToString(why));
});
EM_JS(int, plonky_js_console_allowed, (), { return Module.plonkyConsoleAllowed ? 1 : 0; });
EM_JS(int, plonky_js_css_width, (), { return window.innerWidth | 0; });
EM_JS(int, plonky_js_css_height, (), { return window.innerHeight | 0; });
// clang-format on

namespace plonky::web {
namespace {

struct WebGame {
  GameOptions options;
  window::SdlAudio audio;  // outlives the game, whose objects may still play and stop sounds
  window::Motion motion;
  window::FontMeasure measure;
  std::unique_ptr<GameApp> app;
  window::Window window;
  std::unique_ptr<window::WindowLoop> loop;
  SafeArea safe;
  int frames = 0;
};

WebGame* game = nullptr;

bool make_durable() { return plonky_js_make_durable() == 1; }

// The page's safe-area margins (CSS pixels: left, right, top, bottom) as canvas
// margins: only what reaches past the letterbox's bars onto the canvas counts.
SafeArea canvas_safe_area(const window::Window& w) {
  float css[4] = {0, 0, 0, 0};
  plonky_js_safe_area(css);
  const window::Letterbox b = w.letterbox();
  const Vec2 unit = w.to_pixels(1, 1);  // drawing pixels per CSS pixel
  if (b.scale <= 0) return {};
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(w.renderer(), &out_w, &out_h);
  const float left = css[0] * unit.x - b.left, top = css[2] * unit.y - b.top;
  const float right = css[1] * unit.x - (static_cast<float>(out_w) - b.left - b.width);
  const float bottom = css[3] * unit.y - (static_cast<float>(out_h) - b.top - b.height);
  auto canvas = [&b](float px) { return px > 0 ? px / b.scale : 0.f; };
  return {canvas(left), canvas(right), canvas(top), canvas(bottom)};
}

void push_key(SDL_Keycode sym) {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.windowID = game ? SDL_GetWindowID(game->window.sdl()) : 0;
    SDL_PushEvent(&e);
  }
}

void frame(void*) {
  WebGame& g = *game;
  if (const SafeArea s = canvas_safe_area(g.window); !(s == g.safe)) {
    g.safe = s;
    g.app->engine().layout().set_safe_area(s);
  }
  if (!g.loop->frame()) {
    emscripten_cancel_main_loop();
    g.app->stop();
    plonky_js_game_over("quit");
    return;
  }
  ++g.frames;
  // The frame's work as the desktop counts it (input, game, drawing, present; not the idle work after).
  const std::vector<double>& work = g.loop->frame_ms();
  plonky_js_frame_done(SDL_IsTextInputActive() ? 1 : 0, g.frames, work.empty() ? 0 : work.back());
}

int start(int argc, char** argv) {
  game = new WebGame;  // the page's lifetime: never freed
  WebGame& g = *game;
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  if (!parse_options(args, g.options, error)) {
    std::cerr << "error: " << error << '\n';
    return 2;
  }
  if (!g.measure.open(error)) {
    std::cerr << "error: " << error << '\n';
    return 1;
  }
  g.app = std::make_unique<GameApp>(g.options, /*real_time=*/true);
  g.app->set_front_end(&g.audio, &g.motion);
  g.app->set_text_measure(&g.measure);
  g.app->wrap_store = [](std::unique_ptr<ProfileStore> inner) -> std::unique_ptr<ProfileStore> {
    return std::make_unique<BrowserDurableStore>(std::move(inner), make_durable);
  };
  if (!g.app->start(error)) {
    std::cerr << "error: " << error << '\n';
    return 1;
  }
  window::WindowState fill;
  fill.width = std::max(1, plonky_js_css_width());
  fill.height = std::max(1, plonky_js_css_height());
  if (!g.window.open("Plonky Stars", fill, error)) {
    std::cerr << "error: " << error << '\n';
    return 1;
  }
  g.loop = std::make_unique<window::WindowLoop>(*g.app, g.window, g.motion, g.audio, g.measure);
  g.loop->set_paced_by_host(true);
  g.loop->set_accelerometer_source([](float& x) { return plonky_js_tilt(&x) == 1; });
  if (!g.loop->start(error)) {
    std::cerr << "error: " << error << '\n';
    return 1;
  }
  g.app->log().line("web: first frame " + std::to_string(static_cast<long>(emscripten_get_now())) +
                    " ms after the page started");
  emscripten_set_main_loop_arg(frame, nullptr, 0, false);
  return 0;
}

}  // namespace
}  // namespace plonky::web

extern "C" {

// The back gesture or the browser's back button: the game's own back.
EMSCRIPTEN_KEEPALIVE void plonky_web_back() { plonky::web::push_key(SDLK_AC_BACK); }

// Text from the on-screen keyboard, as SDL's typing events (at most 31 bytes each,
// cut between characters).
EMSCRIPTEN_KEEPALIVE void plonky_web_type(const char* utf8) {
  if (!utf8 || !plonky::web::game) return;
  const std::string text = utf8;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = std::min(text.size(), at + 31);
    while (end < text.size() && end > at && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    if (end == at) break;
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(plonky::web::game->window.sdl());
    text.copy(e.text.text, end - at, at);
    e.text.text[end - at] = '\0';
    SDL_PushEvent(&e);
    at = end;
  }
}

// Keys of the on-screen keyboard: 0 erase, 1 done (enter), 2 escape.
EMSCRIPTEN_KEEPALIVE void plonky_web_key(int which) {
  static constexpr SDL_Keycode keys[] = {SDLK_BACKSPACE, SDLK_RETURN, SDLK_ESCAPE};
  if (which >= 0 && which < 3) plonky::web::push_key(keys[which]);
}

// The game's console, for the page's tests (only when the page was opened with
// ?console): one line run in the live game, what it printed given back
// (malloc'd, the caller frees it), errors after a line "error:".
EMSCRIPTEN_KEEPALIVE char* plonky_web_console(const char* line) {
  if (!line || !plonky::web::game || !plonky::web::game->app || plonky_js_console_allowed() != 1) return nullptr;
  std::ostringstream out, err;
  plonky::Console console(*plonky::web::game->app, out, err);
  const plonky::Console::Status status = console.run_line(line);
  std::string text = out.str();
  if (status == plonky::Console::Status::Failed || !err.str().empty()) text += "error: " + err.str();
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

}  // extern "C"

int main(int argc, char** argv) {
  const int status = plonky::web::start(argc, argv);
  if (status != 0) plonky_js_game_over("error");
  return status;
}
