// plonky-stars: the game. It opens its window and plays; a --script FILE of
// console commands then runs live in the window. With --headless it runs
// without a window on a virtual clock and reads console commands from
// --script FILE or standard input.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/Console.h"
#include "app/GameApp.h"
#include "app/GameOptions.h"
#include "app/window/FontMeasure.h"
#include "app/Session.h"
#include "app/window/WindowLoop.h"

int main(int argc, char** argv) {
  using namespace plonky;
  std::vector<std::string> args(argv + 1, argv + argc);
  GameOptions options;
  std::string error;
  if (!parse_options(args, options, error)) {
    std::cerr << "error: " << error << '\n' << usage_text();
    return 2;
  }
  if (options.show_help) {
    std::cout << usage_text();
    return 0;
  }
  if (options.show_version) {
    std::cout << version_text();
    return 0;
  }
  if (!options.headless) return window::play_in_window(options);
  Session session;
  if (!session.prepare(options, error)) {
    std::cerr << "error: " << error << '\n';
    return 2;
  }
  // Labels are fitted with the window's fonts here too, so the console sees the window's
  // lines. The measure outlives the game that uses it.
  window::FontMeasure measure;
  std::string font_error;
  const bool fonts = measure.open(font_error);
  GameApp app(options, /*real_time=*/false);
  if (fonts) app.set_text_measure(&measure);
  session.attach(app, /*window=*/false);
  if (!app.start(error)) {
    std::cerr << "error: " << error << '\n';
    return 1;
  }
  if (!fonts) app.log().line("text: " + font_error + "; labels are fitted with a rough estimate of their width");
  Console console(app, std::cout, std::cerr);
  int status = 0;
  if (session.replaying()) {
    status = session.replay.play(app, console, [&app](double dt) { app.frame(dt); }, std::cerr);
  } else if (!options.script.empty()) {
    std::ifstream in(options.script);
    if (!in) {
      std::cerr << "error: cannot read " << options.script << '\n';
      return 2;
    }
    status = console.run(in);
  } else {
    status = console.run(std::cin);
  }
  return session.finish(status, std::cerr);
}
