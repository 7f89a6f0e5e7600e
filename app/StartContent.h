#pragma once
// What the game refuses to start without: every text file of content/text (a
// missing or empty one would leave whole screens without words) and a road
// file with one entry for every step the road's rules know. Each problem reads
// "FILE: problem", as the screen loader's do.
#include <string>
#include <vector>

namespace plonky {

// The text files the game ships, by name; a new one joins this list.
inline constexpr const char* kGameTextFiles[] = {"ads.json",      "games.json",    "labels.json",        "messages.json",
                                                 "pass.json",     "road.json",     "screens.json",       "screens_extra.json",
                                                 "settings.json", "shops.json",    "tovakers.json",      "web.json"};

// The problems of the content folder `content_dir` that stop the start; none
// when the game can start.
std::vector<std::string> start_content_problems(const std::string& content_dir);

}  // namespace plonky
