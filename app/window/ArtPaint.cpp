// Which picture a name is drawn as, and the painters behind each kind; the
// painters themselves live in ArtIcons, ArtTracks, ArtBackdrops, ArtWorld
// and ArtTovaker.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/window/Art.h"
#include "app/window/ArtKit.h"
#include "app/window/ArtPainters.h"

namespace plonky::window {

using namespace art;

// Scatters stars over a width by height area, in the same units as those sizes, and gives the same
// list for the same arguments. Each star draws from the dice in a fixed order (x, y, alpha,
// colour, sparkle, radius), so adding or moving a draw changes the stars that follow.
std::vector<FieldStar> field_stars(float width, float height, std::uint32_t seed, float density) {
  // The low bit is set because this generator would stay at zero if it started there. Seeds 6 and
  // 7 therefore give the same field.
  Dice d{seed | 1u};
  // One star per 2600 square units at density 1, rounded down: 512 by 512 gives 262144 / 2600, so
  // 100 stars.
  const int n = static_cast<int>(width * height / 2600.f * density);
  // Star sizes follow the longer side, with 512 as 1, so a field twice as large gets stars twice
  // as large.
  const float unit = std::max(width, height) / 512.f;
  std::vector<FieldStar> stars;
  // A negative density makes n negative, and casting that to an unsigned size would ask for a huge
  // reserve. With zero reserved and the loop skipped, the list comes back empty.
  stars.reserve(static_cast<std::size_t>(std::max(n, 0)));
  for (int i = 0; i < n; ++i) {
    FieldStar s;
    s.x = d.range(0, width);
    s.y = d.range(0, height);
    const float a = d.range(0.35f, 0.95f);
    s.colour = d.unit() < 0.2f ? Rgba{1, 0.93f, 0.6f, a} : Rgba{1, 1, 1, a};
    s.sparkle = d.unit() < 0.12f;
    s.radius = s.sparkle ? d.range(3.f, 7.f) * unit : d.range(0.6f, 1.8f) * unit;
    stars.push_back(s);
  }
  return stars;
}

// Draws one white star, either the four-pointed sparkle or a plain dot, centred on a square
// raster. Both reaches are fractions of half the side, so the proportions hold at any size.
Raster paint_field_star(bool sparkle_shape, int size) {
  Raster r(size, size);
  const float c = static_cast<float>(size) / 2;
  if (sparkle_shape) sparkle(r, c, c, c * kFieldSparkleReach);
  else r.fill([&](float x, float y) { return sdf::circle(x, y, c, c, c * kFieldDotReach); }, Rgba{1, 1, 1, 1}, r.all());
  return r;
}

// The 32-bit FNV-1a hash, which relies on unsigned overflow wrapping around. It hashes the
// spelling as given, so "Coin" and "coin" differ here although picture_kind() treats them alike.
// An empty name returns the starting value.
std::uint32_t name_hash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (char c : name) {
    // Without the cast, a byte above 127 could be sign-extended where char is signed, and the hash
    // would then differ between platforms.
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return h;
}

// Builds the name-to-look table that picture_kind() and paint_picture() search. Tovakers and looks
// are paired by index, and the loop stops at the shorter list, so an entry without a partner is
// left out.
ArtLooks looks_from(const RosterContent& content) {
  ArtLooks out;
  for (std::size_t i = 0; i < content.tovakers.size() && i < content.looks.size(); ++i) {
    // emplace keeps an entry that is already there, so of two Tovakers with the same name the
    // first one's look stays.
    out.by_name.emplace(content.tovakers[i].weapName, content.looks[i]);
    for (const std::string& skin : content.tovakers[i].skins) out.by_name.emplace(skin, content.looks[i]);
  }
  // Runs after the loop and overwrites, so a skin with a look of its own replaces the one it took
  // from its Tovaker.
  for (const SkinEntry& s : content.skins) out.by_name[s.name] = s.look;
  return out;
}

// The first matching test wins, so the order is part of the rules: longer or more particular words
// must stay above the short words they contain. The "model:" prefix and the look table need the
// exact case, while the later tests work on the lower-case name. A name that matches nothing
// becomes a Badge.
PictureKind picture_kind(std::string_view name, const ArtLooks& looks) {
  if (name.rfind("model:", 0) == 0) return PictureKind::Model;
  // Comes before the keyword tests so that a figure whose name happens to contain a word such as
  // "star" or "box" still gets its portrait.
  if (looks.by_name.count(std::string(name))) return PictureKind::Portrait;
  const std::string n = lower(name);
  if (n == "savingdots") return PictureKind::SavingDots;
  if (n.rfind("milestone", 0) == 0) return PictureKind::Milestone;
  if (n.rfind("roadleague", 0) == 0) return PictureKind::RoadLeague;
  if (n.rfind("roadcard", 0) == 0) return PictureKind::RoadCard;
  if (n.rfind("roadmultiplier", 0) == 0) return PictureKind::RoadMultiplier;
  if (n.rfind("roadremind", 0) == 0) return PictureKind::RoadRemind;
  // The prefix alone is not enough: "passticket" is a Pass, but "passlock" falls through to the
  // later tests and becomes a Lock.
  if (n.rfind("pass", 0) == 0 &&
      (has(n, "plate") || has(n, "ticket") || has(n, "circle") || has(n, "medal") || n.rfind("passleft", 0) == 0))
    return PictureKind::Pass;
  if (n.rfind("hint", 0) == 0) return PictureKind::Hint;
  // Stands above the "jump" and "fly" tests, so "skyfly" is a Sky; paint_picture() then reads the
  // same words to choose which sky.
  if (has(n, "sky")) return PictureKind::Sky;
  if (has(n, "platform")) return PictureKind::Platform;
  if (has(n, "pipe")) return PictureKind::Pipe;
  if (has(n, "cloudbank")) return PictureKind::CloudBank;
  if (has(n, "ground")) return PictureKind::Ground;
  if (has(n, "starfield")) return PictureKind::StarField;
  if (has(n, "startile")) return PictureKind::StarTile;
  // Must precede the Glow test below, which accepts any name containing "light".
  if (has(n, "menulight")) return PictureKind::MenuLight;
  if (n.rfind("pattern", 0) == 0) return PictureKind::Pattern;
  if (n.rfind("reveal", 0) == 0) return PictureKind::Reveal;
  if (n.rfind("glow", 0) == 0 || has(n, "light")) return PictureKind::Glow;
  if (has(n, "banner")) return PictureKind::Banner;
  if (has(n, "button")) return PictureKind::Button;
  if (has(n, "starpower")) return PictureKind::StarPower;
  if (has(n, "gadget")) return PictureKind::Gadget;
  if (has(n, "powerpoint")) return PictureKind::PowerPoint;
  if (has(n, "bar")) return PictureKind::Bar;
  if (has(n, "box")) return PictureKind::Box;
  if (has(n, "coin")) return PictureKind::Coin;
  if (has(n, "gem") || has(n, "cryst")) return PictureKind::Gem;
  if (has(n, "trophy") || has(n, "cup")) return PictureKind::Trophy;
  if (n.rfind("rank", 0) == 0) return PictureKind::Rank;
  // Names starting with "roadleague" have already been taken above, so they do not reach this
  // broader test.
  if (has(n, "league")) return PictureKind::League;
  if (has(n, "lock")) return PictureKind::Lock;
  if (has(n, "check")) return PictureKind::Check;
  if (has(n, "arrow")) return PictureKind::Arrow;
  if (has(n, "maxlevel") || has(n, "crown")) return PictureKind::Crown;
  // The bare word comes after "starfield", "startile" and "starpower", which it would otherwise
  // swallow.
  if (has(n, "star")) return PictureKind::StarMark;
  if (has(n, "info")) return PictureKind::Info;
  if (has(n, "flip")) return PictureKind::Flip;
  if (has(n, "close")) return PictureKind::Close;
  if (has(n, "hand")) return PictureKind::Hand;
  if (has(n, "shadow")) return PictureKind::Shadow;
  if (has(n, "frame")) return PictureKind::Frame;
  // The mode words come last, so they count where no earlier word did: "jumpplatform" is a
  // Platform, not a ModeJump.
  if (has(n, "jump")) return PictureKind::ModeJump;
  if (has(n, "fly")) return PictureKind::ModeFly;
  return PictureKind::Badge;
}

// Chooses the kind from the name, then lets that kind's painter fill the raster. Details such as
// "big" or "top" are read from the lower-case name, while hash-based variation comes from the
// original spelling.
Raster paint_picture(std::string_view name, int width, int height, const ArtLooks& looks) {
  // A zero or negative size becomes 1, so the painters get a raster with at least one pixel.
  Raster r(std::max(1, width), std::max(1, height));
  const std::string n = lower(name);
  const std::uint32_t h = name_hash(name);
  switch (picture_kind(name, looks)) {
    case PictureKind::Model: {
      // Skips the six characters of "model:", which picture_kind() has already checked: "model:Bo"
      // gives "Bo".
      const std::string who(name.substr(6));
      auto it = looks.by_name.find(who);
      // The prefix alone makes a name a Model, so the figure may be absent from the table; it is
      // then drawn with this stand-by look.
      const TovakerLook look = it != looks.by_name.end() ? it->second
                                                          : TovakerLook{"#7FD1FF", "#FFB347", "round", "none", 2};
      // Seeded from the bare name rather than the prefixed one, so a figure's model and its
      // portrait get the same ears and face.
      paint_tovaker(r, look, name_hash(who), true);
      break;
    }
    // at() finds its entry because picture_kind() returned Portrait on finding this same name in
    // the same table.
    case PictureKind::Portrait: paint_tovaker(r, looks.by_name.at(std::string(name)), h, false); break;
    case PictureKind::Sky:
      if (has(n, "fly")) paint_day_sky(r);
      else if (has(n, "jump")) paint_paper_sky(r);
      else paint_sky(r);
      break;
    case PictureKind::Platform: paint_platform(r, n); break;
    case PictureKind::Pipe: paint_pipe(r, has(n, "top")); break;
    case PictureKind::CloudBank: paint_cloud_bank(r); break;
    case PictureKind::Ground: paint_ground(r, has(n, "start")); break;
    case PictureKind::StarField: paint_star_field(r, h, 1.f); break;
    case PictureKind::StarTile: paint_star_tile(r); break;
    case PictureKind::MenuLight: {
      const Rgba white{1, 1, 1, 1};
      paint_glow(r, &white, false, 0.7f);
      break;
    }
    case PictureKind::Glow: {
      bool rainbow = false;
      // glow_colour() also sets `rainbow`, so it has to run before the two lines below read the
      // flag.
      const Rgba c = glow_colour(n, rainbow);
      const bool rays = has(n, "rays") || has(n, "end") || has(n, "power") || has(n, "main") || rainbow;
      paint_glow(r, rainbow ? nullptr : &c, rays, has(n, "extra") ? 1.f : 0.9f);
      break;
    }
    case PictureKind::Pattern: paint_pattern(r, n); break;
    case PictureKind::Reveal: paint_reveal(r, n); break;
    case PictureKind::Box: paint_box(r, n); break;
    case PictureKind::Coin: paint_coin(r, has(n, "big")); break;
    case PictureKind::Gem: paint_gem(r, has(n, "big")); break;
    case PictureKind::Trophy: paint_trophy(r); break;
    case PictureKind::Rank: {
      // Joins the digits found in the name into one number: "rank12" gives 12, and a name without
      // digits gives 0.
      int number = 0;
      for (char c : n)
        if (c >= '0' && c <= '9') number = number * 10 + (c - '0');
      // Five ranks share a colour through integer division, so rank 12 uses tier 2. Wings start at
      // rank 25.
      paint_shield(r, rank_colour(number / 5), number >= 25);
      break;
    }
    case PictureKind::League: paint_shield(r, hsv(static_cast<float>(h % 360) / 360.f, 0.6f, 1), true); break;
    case PictureKind::Lock: paint_lock(r, has(n, "grey")); break;
    case PictureKind::Check: paint_check(r); break;
    case PictureKind::SavingDots: paint_saving_dots(r); break;
    case PictureKind::Arrow: paint_arrow(r); break;
    case PictureKind::Crown: paint_crown(r); break;
    case PictureKind::StarMark: paint_star_icon(r, rgb8(255, 210, 40), 0.96f); break;
    case PictureKind::Info: paint_info(r); break;
    case PictureKind::Flip: paint_flip(r); break;
    case PictureKind::Close: paint_close(r); break;
    case PictureKind::Hand: paint_hand(r); break;
    case PictureKind::Hint: paint_hint(r, n); break;
    case PictureKind::Shadow: {
      const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
      paint_all(r, [&](float x, float y) {
        // dx and dy run from -1 to 1 across the picture, so the shadow is an ellipse touching its
        // sides. Alpha is 0.5 in the centre, 0.375 halfway to a side and 0 from the ellipse out to
        // the corners.
        const float dx = (x - W / 2) / (W / 2), dy = (y - H / 2) / (H / 2);
        return Rgba{0.02f, 0.02f, 0.08f, clamp01(1 - (dx * dx + dy * dy)) * 0.5f};
      });
      break;
    }
    case PictureKind::Banner: paint_banner(r, n); break;
    case PictureKind::PowerPoint: paint_bolt_disc(r); break;
    case PictureKind::StarPower: paint_star_power(r, n); break;
    case PictureKind::Gadget: paint_gadget(r, n); break;
    case PictureKind::Frame: paint_frame(r); break;
    case PictureKind::Bar: paint_bar(r, n); break;
    case PictureKind::Button: {
      Rgba c = hsv(static_cast<float>(h % 360) / 360.f, 0.6f, 0.95f);
      if (has(n, "active") || has(n, "on")) c = rgb8(80, 210, 70);
      if (has(n, "idle")) c = rgb8(70, 110, 230);
      if (has(n, "off")) c = rgb8(120, 130, 150);
      // A colour swatch's frame rounds its corners less: the square swatch inside
      // it would otherwise poke through the rim at each corner.
      const float round = has(n, "colorbutton") ? 0.16f : 0.3f;
      // The corner follows the shorter side, so a 200 by 80 button with the 0.3 factor gets a
      // corner of 24.
      paint_candy(r, c, std::min(r.width(), r.height()) * round);
      break;
    }
    case PictureKind::ModeJump: paint_mode_jump(r); break;
    case PictureKind::ModeFly: paint_mode_fly(r); break;
    case PictureKind::Milestone: paint_milestone(r, n); break;
    case PictureKind::Pass: paint_pass(r, n); break;
    case PictureKind::Badge: paint_badge(r, h); break;
    case PictureKind::RoadLeague: paint_road_league(r, n); break;
    case PictureKind::RoadCard: paint_road_card(r, n); break;
    case PictureKind::RoadMultiplier: paint_road_multiplier(r); break;
    case PictureKind::RoadRemind: paint_road_remind(r); break;
  }
  return r;
}

// Draws one piece of the interface. `size` and `width` matter to Fill; the other pieces have a
// fixed size and ignore them.
Raster paint_ui(UiPiece piece, int size, int width) {
  switch (piece) {
    case UiPiece::Button: {
      Raster r(kUiSliceTexture, kUiSliceTexture);
      const float W = kUiSliceTexture;
      const float ow = 3;
      // Inset by the outline width plus one, so that the outline, grown outwards by `ow`, still
      // ends one unit inside the texture.
      auto shape = [&](float x, float y) { return sdf::round_box(x, y, W / 2, W / 2, W / 2 - ow - 1, W / 2 - ow - 1, kUiSliceCorner - ow - 2); };
      r.fill([&](float x, float y) { return shape(x, y) - ow; }, Rgba{0.28f, 0.28f, 0.32f, 1}, r.all());
      r.fill(shape, Rgba{0.58f, 0.58f, 0.6f, 1}, r.all());
      // The light face is cut off 12 units above the bottom, which leaves the grey beneath showing
      // as a lip. Taking the larger of two distances keeps what lies inside both.
      r.fill([&](float x, float y) { return std::max(shape(x, y), y - (W - ow - 9)); }, vgrad(Rgba{0.98f, 0.98f, 0.98f, 1}, Rgba{0.8f, 0.8f, 0.82f, 1}, 0, W),
             r.all());
      r.fill([&](float x, float y) { return std::max(shape(x, y) + 4, y - W * 0.4f); }, Rgba{1, 1, 1, 0.55f}, r.all());
      return r;
    }
    case UiPiece::Panel: {
      Raster r(kUiSliceTexture, kUiSliceTexture);
      const float W = kUiSliceTexture;
      auto shape = [&](float x, float y) { return sdf::round_box(x, y, W / 2, W / 2, W / 2 - 1, W / 2 - 1, kUiSliceCorner - 6); };
      r.fill(shape, Rgba{1, 1, 1, 1}, r.all());
      // Adding 4 shrinks the shape by that much, so the white below remains as a rim.
      r.fill([&](float x, float y) { return shape(x, y) + 4; }, vgrad(Rgba{0.9f, 0.9f, 0.92f, 1}, Rgba{0.8f, 0.8f, 0.84f, 1}, 0, W), r.all());
      return r;
    }
    case UiPiece::Border: {
      Raster r(kUiSliceTexture, kUiSliceTexture);
      const float W = kUiSliceTexture;
      auto shape = [&](float x, float y) { return sdf::round_box(x, y, W / 2, W / 2, W / 2 - 2, W / 2 - 2, kUiSliceCorner - 6); };
      // A band centred 4 units inside the edge and 4 wide to each side, covering depths 0 to 8.
      // The fainter line below covers depths 9 to 13, leaving a gap of one unit.
      r.fill([&](float x, float y) { return std::fabs(shape(x, y) + 4) - 4; }, Rgba{1, 1, 1, 1}, r.all());
      r.fill([&](float x, float y) { return std::fabs(shape(x, y) + 11) - 2; }, Rgba{1, 1, 1, 0.35f}, r.all());
      return r;
    }
    case UiPiece::Fill: {
      // A window's backdrop: light from the top centre and a few soft round lights.
      const int h = std::max(32, size);
      // Without a positive width the picture is upright at 9 to 16: a height of 512 gives a width
      // of 288.
      Raster r(width > 0 ? width : h * 9 / 16, h);
      const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
      paint_all(r, [&](float x, float y) {
        const float t = y / H;
        const float dx = (x - W / 2) / W, dy = (y - H * 0.18f) / H;
        // Peaks at 1 on the centre line, 18% down. At that height it is still 0.25 at the side
        // edges, and straight down it fades out at about 59% of the height.
        const float glow = std::max(0.f, 1 - (dx * dx * 3 + dy * dy * 6));
        const float v = std::min(1.f, 0.9f - 0.2f * t + 0.12f * glow * glow);
        return Rgba{v, v, std::min(1.f, v * 1.02f), 1};
      });
      // The fixed seed keeps the nine lights in the same relative places on each call.
      Dice d{12345};
      for (int i = 0; i < 9; ++i) {
        const float cx = d.range(0, W), cy = d.range(0, H), rr = d.range(0.05f, 0.13f) * W;
        r.fill([&](float x, float y) { return sdf::circle(x, y, cx, cy, rr); }, Rgba{1, 1, 1, 0.06f}, around(cx, cy, rr * 1.6f, rr * 1.6f), rr * 0.5f);
      }
      return r;
    }
    case UiPiece::Spark: {
      Raster r(32, 32);
      paint_all(r, [](float x, float y) {
        // Distance from the centre as a share of the radius. Squaring the falloff makes the glow
        // drop quickly: halfway out the alpha is 0.25.
        const float d = sdf::length(x - 16, y - 16) / 16;
        return Rgba{1, 1, 1, clamp01(1 - d) * clamp01(1 - d)};
      });
      const auto star = sdf::star_points(16, 16, 15, 3, 4);
      r.fill([&](float x, float y) { return sdf::polygon(x, y, star); }, Rgba{1, 1, 1, 1}, r.all());
      return r;
    }
    case UiPiece::ButtonSharp: return paint_ui(UiPiece::Button, size, width);
    case UiPiece::PanelSharp: return paint_ui(UiPiece::Panel, size, width);
  }
  // Reached when `piece` holds a value that no case handles; the caller still gets a valid
  // one-pixel raster.
  return Raster(1, 1);
}

}  // namespace plonky::window
