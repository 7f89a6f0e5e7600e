// Fuzz target: the console's command parser. Every line goes through the
// tokenizer, whose tokens must read back the way they were written; lines made
// only of commands that look and do not change the game then run against one
// live headless game, which exercises the object paths, field printing and
// argument checks.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Console.h"
#include "app/GameApp.h"

namespace {

using plonky::Console;

// Writes a token back as console text, so that tokenizing it gives it again.
std::string rewrite(const Console::Token& t) {
  if (!t.quoted) return t.text;
  std::string out = "\"";
  for (char c : t.text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') out += "\\n";
    else out += c;
  }
  return out + "\"";
}

void check_tokens(const std::string& line) {
  std::vector<Console::Token> tokens;
  std::string error;
  if (!Console::tokenize(line, tokens, error)) return;
  std::string again;
  for (const Console::Token& t : tokens) {
    if (!t.quoted && t.text.empty()) {
      std::fprintf(stderr, "an empty word from: %s\n", line.c_str());
      std::abort();
    }
    again += rewrite(t) + " ";
  }
  std::vector<Console::Token> second;
  if (!Console::tokenize(again, second, error) || second.size() != tokens.size()) {
    std::fprintf(stderr, "tokens do not read back: %s\n", line.c_str());
    std::abort();
  }
  for (std::size_t i = 0; i < tokens.size(); ++i)
    if (second[i].text != tokens[i].text || second[i].quoted != tokens[i].quoted) {
      std::fprintf(stderr, "token %zu changed on reading back: %s\n", i, line.c_str());
      std::abort();
    }
}

// The commands that only look: they never advance time nor write the store.
bool only_looks(const std::vector<Console::Token>& tokens) {
  static const std::set<std::string> looking = {"text", "shown", "count", "pos", "field", "get", "keys",
                                                "roster", "drops", "toasts", "snapshot", "help", "log"};
  bool at_start = true;
  for (const Console::Token& t : tokens) {
    if (!t.quoted && t.text == ";") {
      at_start = true;
      continue;
    }
    if (at_start && !looking.count(t.text)) return false;
    at_start = false;
  }
  return true;
}

struct LiveGame {
  std::string dir;
  std::unique_ptr<plonky::GameApp> app;
  std::ostringstream out, err;
  std::unique_ptr<Console> console;

  LiveGame() {
    char pattern[] = "/tmp/plonky-fuzz-console-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    dir = pattern;
    plonky::GameOptions options;
    options.headless = true;
    options.data_dir = dir;
    options.seed = 1;
    options.device_id = "abc";
    options.settings_file = dir + "/settings.json";
    app = std::make_unique<plonky::GameApp>(options, false);
    std::string error;
    if (!app->start(error)) {
      std::fprintf(stderr, "the game did not start: %s\n", error.c_str());
      std::abort();
    }
    console = std::make_unique<Console>(*app, out, err);
    console->run_line("wait 1.5 ; tap @Languages.contentoflangpan2/English ; type @AutManager.IF \"Fuzz\" ; tap @AutManager.savebtn ; wait 3");
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static LiveGame* game = new LiveGame();  // one game for the whole run, never torn down
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::istringstream lines(input);
  std::string line;
  while (std::getline(lines, line)) {
    check_tokens(line);
    std::vector<Console::Token> tokens;
    std::string error;
    if (!Console::tokenize(line, tokens, error) || !only_looks(tokens)) continue;
    game->console->run_line(line);
    game->out.str("");
    game->err.str("");
  }
  return 0;
}
