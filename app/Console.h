#pragma once
// The game console: a command language for the running game, one command a line.
// Headless it drives a virtual clock; in the window it runs against real time.
// See docs/console.md for every command.
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "platform/placement.h"

namespace plonky {

class Console {
 public:
  Console(GameApp& app, std::ostream& out, std::ostream& err);

  enum class Status { Ok, Quit, Failed };

  // Runs one line (which may hold several commands separated by ';').
  Status run_line(const std::string& line);
  // Runs every line of `in` until the end, `quit` or the first failure; the exit status.
  int run(std::istream& in);
  // What `buttons` prints, without printing or recording it: the paths of the
  // shown, interactable buttons a touch at their centre reaches, topmost first.
  std::vector<std::string> reachable_button_paths();

  // The window build adds `screenshot FILE` through this hook.
  std::function<bool(const std::string& file, std::string& error)> screenshot;
  // In the window, time passes by itself; `wait`/`frames` then run real frames through this.
  std::function<void(long long frames)> run_frames;

  // How much time and repetition commands may ask for; 0 means no bound. A
  // script of one's own has none; a replay file, which may come from anyone,
  // has them (SessionReplay::kBounds), so it cannot run for ever.
  struct Bounds {
    long long frames_per_command = 0;  // one `wait` or `frames`
    long long frames_in_all = 0;       // every `wait` and `frames` together
    long long repeat_runs = 0;         // one `repeat`, counting the runs of enclosing ones
  };
  Bounds bounds;

  // Splits a line into tokens: words, "quoted text" (\" \\ \n inside), ';' as its own token;
  // '#' outside quotes ends the line. False with a reason on an unclosed quote.
  struct Token {
    std::string text;
    bool quoted = false;
  };
  static bool tokenize(const std::string& line, std::vector<Token>& out, std::string& error);
  // One printed line: line breaks as \n, backslashes as \\.
  static std::string one_line(const std::string& text);
  // Tokens written back as one console line that tokenizes to the same tokens.
  static std::string join(const std::vector<Token>& tokens, std::size_t begin, std::size_t end);
  // Text in double quotes with the console's escapes.
  static std::string quote(const std::string& text);

  // One command as the handler sees it: the tokens of the line, `begin` at its name,
  // `end` one past its last argument.
  struct Invocation {
    const std::vector<Token>& tokens;
    std::size_t begin;
    std::size_t end;
    const std::string& name() const { return tokens[begin].text; }
    std::size_t argc() const { return end - begin - 1; }
    const Token& arg(std::size_t k) const { return tokens[begin + 1 + k]; }
  };
  // Every command the console knows, in the order `help` prints them: a new command
  // is one entry here. `args` is the usage form after the name ("" for none).
  struct Command {
    const char* name;
    const char* args;
    const char* help;
    Status (*run)(Console& console, const Invocation& call);
  };
  static const std::vector<Command>& commands();
  static const Command* find_command(const std::string& name);

 private:
  friend struct ConsoleCommands;
  Status run_command(const std::vector<Token>& tokens, std::size_t begin, std::size_t end);
  bool fail(const std::string& reason);

  GameApp& app_;
  std::ostream& out_;
  std::ostream& err_;
  Layout placement_;  // the canvas as the last layout command saw it
  long long frames_run_ = 0;    // by `wait` and `frames`, for bounds.frames_in_all
  long long repeat_outer_ = 1;  // runs of the enclosing repeats, for bounds.repeat_runs
};

}  // namespace plonky
