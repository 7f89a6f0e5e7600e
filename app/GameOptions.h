#pragma once
// Command-line options of plonky-stars.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/date_time.h"

namespace plonky {

struct GameOptions {
  bool headless = false;
  std::string script;                       // --script FILE; empty: standard input (headless)
  std::string data_dir;                     // --data-dir; empty: the user's data folder
  std::optional<std::uint64_t> seed;        // --seed
  std::optional<std::string> device_id;     // --device-id
  std::optional<std::string> system_language;  // --system-language
  bool offline = false;                     // --offline
  bool store_behind = false;                // --store-behind: headless commits answered as in the window
  std::string settings_file;                // --settings; empty: the user's own file
  std::optional<DateTime> clock;            // --clock
  std::string record;                       // --record FILE: the session as a replay file
  std::string replay;                       // --replay FILE: plays a recorded session back
  int window_width = 0, window_height = 0;  // --window-size WxH; 0: the window's own default
  std::string content_dir;                  // --content-dir; empty: found beside the binary
  bool show_help = false;                   // --help: print the usage and stop
  bool show_version = false;                // --version: print the version and stop
};

// Parses argv; false with a message on a bad option.
bool parse_options(const std::vector<std::string>& args, GameOptions& out, std::string& error);
std::string usage_text();
// "plonky-stars 1.2.3"
std::string version_text();

// $XDG_DATA_HOME/plonky-stars, else ~/.local/share/plonky-stars.
std::string default_data_dir();
// $XDG_CONFIG_HOME/plonky-stars/settings.json, else ~/.config/plonky-stars/settings.json.
std::string user_settings_path();

}  // namespace plonky
