/*
 * Runs a script against the live window, line by line. Each line is first tried as simulated
 * input, which goes into SDL's event queue and reaches the game when the loop polls it, as a
 * player's events do; a line that is no input command goes to the console. Both paths advance real
 * frames through the same loop, so events queued by one line are handled before the next is read.
 */
#include "app/window/WindowConsole.h"

#include <SDL.h>

#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "app/Console.h"
#include "app/window/WindowLoop.h"

namespace plonky::window {

namespace {

// The whole word must parse: "12px" stops short of the end and is refused, as is an empty word.
bool number(const std::string& s, float& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && p == s.data() + s.size();
}

void push_button(WindowLoop& loop, Vec2 canvas, bool down) {
  const Vec2 w = loop.window_point(canvas);
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = static_cast<int>(w.x);
  e.button.y = static_cast<int>(w.y);
  SDL_PushEvent(&e);
}

// The loop ignores motion until it has handled a press, so a frame must run between push_button
// and this.
void push_motion(WindowLoop& loop, Vec2 canvas) {
  const Vec2 w = loop.window_point(canvas);
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.state = SDL_BUTTON_LMASK;
  e.motion.x = static_cast<int>(w.x);
  e.motion.y = static_cast<int>(w.y);
  SDL_PushEvent(&e);
}

enum class Injected { No, Done, Failed };

// The window's own input commands; No when the line is a console command.
Injected inject(WindowLoop& loop, const std::string& line, std::ostream& err) {
  std::vector<Console::Token> t;
  std::string error;
  if (!Console::tokenize(line, t, error) || t.empty() || t[0].quoted) return Injected::No;
  const std::string& cmd = t[0].text;
  auto fail = [&](const std::string& why) {
    err << "error: " << why << std::endl;
    return Injected::Failed;
  };
  // Only unquoted numbers land here, so checking both counts catches a bad word: "pointer 10 x"
  // has three tokens but one number.
  std::vector<float> n;
  for (std::size_t i = 1; i < t.size(); ++i) {
    float v = 0;
    if (!t[i].quoted && number(t[i].text, v)) n.push_back(v);
  }
  if (cmd == "pointer") {
    if (t.size() != 3 || n.size() != 2) return fail("usage: pointer X Y");
    push_button(loop, {n[0], n[1]}, true);
    // Without this frame, press and release would be polled together and no frame would run with
    // the button down.
    loop.run_frames(1);
    push_button(loop, {n[0], n[1]}, false);
  } else if (cmd == "drag") {
    if (t.size() != 5 || n.size() != 4) return fail("usage: drag X1 Y1 X2 Y2");
    push_button(loop, {n[0], n[1]}, true);
    loop.run_frames(1);
    // Eight even steps, one a frame: from 100 to 260 the first lands on 120 and the last on 260.
    // Over a scroll view, the loop takes movement beyond 16 canvas units as a drag; a shorter one
    // stays a tap.
    for (int k = 1; k <= 8; ++k) {
      const float f = static_cast<float>(k) / 8.f;
      push_motion(loop, {n[0] + (n[2] - n[0]) * f, n[1] + (n[3] - n[1]) * f});
      loop.run_frames(1);
    }
    push_button(loop, {n[2], n[3]}, false);
  } else if (cmd == "key") {
    if (t.size() < 2 || t.size() > 3) return fail("usage: key NAME [down|up]");
    const SDL_Keycode k = SDL_GetKeyFromName(t[1].text.c_str());
    if (k == SDLK_UNKNOWN) return fail("no key named " + t[1].text);
    const std::string how = t.size() == 3 ? t[2].text : "tap";
    if (how != "tap" && how != "down" && how != "up") return fail("usage: key NAME [down|up]");
    for (bool down : {true, false}) {
      if ((down && how == "up") || (!down && how == "down")) continue;
      SDL_Event e{};
      e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.sym = k;
      e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
      SDL_PushEvent(&e);
      if (down && how == "tap") loop.run_frames(1);
    }
  } else if (cmd == "textinput") {
    if (t.size() != 2 || !t[1].quoted) return fail("usage: textinput \"TEXT\"");
    // SDL carries at most 31 bytes an event; longer text goes in pieces, never inside a character.
    const std::string& text = t[1].text;
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t len = std::min<std::size_t>(text.size() - at, SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
      while (len > 0 && at + len < text.size() && (static_cast<unsigned char>(text[at + len]) & 0xC0) == 0x80) --len;
      SDL_Event e{};
      e.type = SDL_TEXTINPUT;
      // The zeroed event supplies the terminator after the copied bytes.
      std::memcpy(e.text.text, text.data() + at, len);
      SDL_PushEvent(&e);
      at += len;
    }
  } else if (cmd == "window") {
    const std::string how = t.size() == 2 ? t[1].text : "";
    if (how != "hide" && how != "show" && how != "minimise" && how != "restore")
      return fail("usage: window hide|show|minimise|restore");
    // The second argument picks the pair, minimise/restore or hide/show; the first picks the
    // direction.
    loop.set_shown(how == "show" || how == "restore", how == "minimise" || how == "restore");
  } else {
    return Injected::No;
  }
  // The last events pushed above, such as a release, are still queued until these frames poll
  // them.
  loop.run_frames(2);
  return Injected::Done;
}

}  // namespace

int run_window_script(GameApp& app, WindowLoop& loop, std::istream& script, std::ostream& out, std::ostream& err) {
  Console console(app, out, err);
  console.run_frames = [&loop](long long frames) { loop.run_frames(frames); };
  console.screenshot = [&loop](const std::string& file, std::string& error) { return loop.screenshot(file, error); };
  std::string line;
  // Quit is tested first, so no further line runs once the window is closed.
  while (!loop.quit_requested() && std::getline(script, line)) {
    const Injected i = inject(loop, line, err);
    if (i == Injected::Failed) return 2;
    if (i == Injected::Done) continue;
    const Console::Status s = console.run_line(line);
    if (s == Console::Status::Quit) return 0;
    if (s == Console::Status::Failed) return 2;
  }
  if (loop.quit_requested()) return 0;
  return loop.run();
}

}  // namespace plonky::window
