#pragma once
// The painters behind each kind of picture, one group per file; paint_picture()
// in ArtPaint.cpp chooses among them by name. Each fills the raster it is
// given; a name `n` is the picture's name in lower case.
#include <cstdint>
#include <string>

#include "app/window/Raster.h"

namespace plonky::window::art {

// ArtIcons.cpp: the small marks and rewards.
void paint_coin(Raster& r, bool big);
void paint_gem(Raster& r, bool big);
void paint_trophy(Raster& r);
void paint_box(Raster& r, const std::string& n);
Rgba rank_colour(int tier);  // the shield colour of every fifth rank
void paint_shield(Raster& r, Rgba c, bool wings);
void paint_lock(Raster& r, bool grey);
void paint_check(Raster& r);
// The saving spinner: a ring of dots on a dark plate, each brighter and larger
// than the one before it, so turning it reads as a chase.
void paint_saving_dots(Raster& r);
void paint_arrow(Raster& r);
void paint_crown(Raster& r);
void paint_star_icon(Raster& r, Rgba c, float fill = 1.f);
void paint_milestone(Raster& r, const std::string& n);
void paint_info(Raster& r);
void paint_flip(Raster& r);
void paint_close(Raster& r);
void paint_hand(Raster& r);
void paint_bolt_disc(Raster& r);
void paint_star_power(Raster& r, const std::string& n);
void paint_gadget(Raster& r, const std::string& n);

// ArtTracks.cpp: the trophy road and the season pass.
void paint_road_league(Raster& r, const std::string& n);
void paint_road_card(Raster& r, const std::string& n);
void paint_road_multiplier(Raster& r);
void paint_road_remind(Raster& r);
void paint_pass(Raster& r, const std::string& n);

// ArtBackdrops.cpp: designs over the whole picture.
void paint_sky(Raster& r);
void paint_star_field(Raster& r, std::uint32_t seed, float density);
void paint_star_tile(Raster& r);
// A soft light, optionally with rays; `colour` null means rainbow by angle.
void paint_glow(Raster& r, const Rgba* colour, bool rays, float strength);
void paint_pattern(Raster& r, const std::string& n);
void paint_reveal(Raster& r, const std::string& n);
void paint_banner(Raster& r, const std::string& n);
void paint_frame(Raster& r);
void paint_bar(Raster& r, const std::string& n);
void paint_candy(Raster& r, Rgba c, float corner);
void paint_mode_jump(Raster& r);
void paint_mode_fly(Raster& r);
void paint_badge(Raster& r, std::uint32_t h);
// The glow's colour named in `n`; `rainbow` says it is drawn in every colour.
Rgba glow_colour(const std::string& n, bool& rainbow);

// ArtWorld.cpp: the mini-games.
void paint_hint(Raster& r, const std::string& n);
void paint_day_sky(Raster& r);
void paint_paper_sky(Raster& r);
void paint_platform(Raster& r, const std::string& n);
void paint_pipe(Raster& r, bool hangs_down);
void paint_cloud_bank(Raster& r);
void paint_ground(Raster& r, bool deep);

}  // namespace plonky::window::art
