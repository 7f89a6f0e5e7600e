#pragma once
// Where the game's data files are: the folder the services name when the front
// end set one (the installed game finds its own), else the folder of the build.
#include <string>

namespace plonky {

struct Services;

// The content folder, without a trailing slash. Null services: the build's own.
std::string content_dir(const Services* services = nullptr);

}  // namespace plonky
