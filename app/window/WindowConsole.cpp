#include "app/window/WindowConsole.h"

#include <string>

#include "app/Console.h"
#include "app/window/WindowLoop.h"

namespace plonky::window {

int run_window_script(GameApp& app, WindowLoop& loop, std::istream& script, std::ostream& out, std::ostream& err) {
  Console console(app, out, err);
  console.run_frames = [&loop](long long frames) { loop.run_frames(frames); };
  console.screenshot = [&loop](const std::string& file, std::string& error) { return loop.screenshot(file, error); };
  std::string line;
  while (!loop.quit_requested() && std::getline(script, line)) {
    const Console::Status s = console.run_line(line);
    if (s == Console::Status::Quit) return 0;
    if (s == Console::Status::Failed) return 2;
  }
  if (loop.quit_requested()) return 0;
  return loop.run();
}

}  // namespace plonky::window
