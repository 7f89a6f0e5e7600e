#pragma once
// Where the game's content folder (roster.json, settings.json) is. An installed
// game finds it beside its binary's install prefix, a built one in the build's
// source tree; --content-dir or PLONKY_CONTENT_DIR in the environment overrides
// both.
#include <string>
#include <vector>

namespace plonky {

struct ContentSearch {
  std::string requested;  // --content-dir; empty: none
  std::string from_env;   // PLONKY_CONTENT_DIR; empty: none
  std::string exe_dir;    // the folder of the running binary; empty: unknown
  std::string built_in;   // the source tree's content folder the build was made from
};

// The folders tried, in order. A requested folder (option, then environment)
// is the only one tried: asking for a folder and silently getting another
// would hide the mistake.
std::vector<std::string> content_candidates(const ContentSearch& search);

// The first candidate that holds roster.json; empty with `error` naming what
// was tried when none does.
std::string find_content_dir(const ContentSearch& search, std::string& error);

// The search for this process: its own binary, its environment, the build's folder.
ContentSearch content_search_for_this_process(const std::string& requested);

}  // namespace plonky
