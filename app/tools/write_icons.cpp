// Writes the game's icon at the given sizes, for the install:
//   plonky_write_icons OUT_DIR NAME SIZE...
// makes OUT_DIR/SIZExSIZE/apps/NAME.png (the icon theme's layout).
#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/window/Art.h"
#include "app/window/GameIcon.h"

// Handles the sizes in the order given. A bad size ends the run at once with 2, leaving the icons
// already written in place, while a failed write is reported, remembered as status 1 and does not
// stop the later sizes.
int main(int argc, char** argv) {
  using namespace plonky::window;
  if (argc < 4) {
    std::cerr << "usage: plonky_write_icons OUT_DIR NAME SIZE...\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const std::string name = argv[2];
  int status = 0;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    int size = 0;
    auto [p, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), size);
    // The whole argument must be a number from 8 to 1024, so "48px" is refused.
    if (ec != std::errc{} || p != arg.data() + arg.size() || size < 8 || size > 1024) {
      std::cerr << "plonky_write_icons: not a size: " << arg << '\n';
      return 2;
    }
    const std::string dir_name = arg + "x" + arg;
    const std::filesystem::path dir = out / dir_name / "apps";
    std::error_code fs_error;
    // With an error code this does not throw; a folder that could not be made shows up when the
    // save below fails.
    std::filesystem::create_directories(dir, fs_error);
    SDL_Surface* s = raster_surface(paint_game_icon(size));
    const std::string file = (dir / (name + ".png")).string();
    if (!s || IMG_SavePNG(s, file.c_str()) != 0) {
      std::cerr << "plonky_write_icons: cannot write " << file << ": " << IMG_GetError() << '\n';
      status = 1;
    }
    // raster_surface returns a new surface that belongs to the caller, or null.
    if (s) SDL_FreeSurface(s);
  }
  IMG_Quit();
  SDL_Quit();
  return status;
}
