/*
 * Picks one index and applies it to three objects, so the window and its lights take matching
 * entries of the three colour lists. Registration claims the shared slot and seeds the private
 * random stream, so it has to come before the first ChangeColor for a seeded run to repeat its
 * colours. The text form of a colour is built here as well.
 */
#include "effects/MenuChanger.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace plonky {

namespace {

Color rgb(int r, int g, int b) { return Color{r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

void tint(SceneObject* o, const std::vector<Color>& scheme, int k) {
  // A missing object or an index outside the list changes nothing, so a list set to fewer entries
  // is never read past its end.
  if (!o || k < 0 || static_cast<std::size_t>(k) >= scheme.size()) return;
  if (!o->image) o->image.emplace();
  o->image->color = scheme[static_cast<std::size_t>(k)];
}

}  // namespace

std::string json_form(const Color& c) {
  // Clamping first keeps each channel within two hex digits: 0.5 gives 127.5, rounded to 128,
  // written as 80.
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  char out[16];
  if (byte(c.a) == 255) std::snprintf(out, sizeof out, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  else std::snprintf(out, sizeof out, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return json_quote(out);
}

void MenuChanger::describe(Describe<MenuChanger>& d) {
  d.field("menu1", &MenuChanger::menu1)
      .field("menu2", &MenuChanger::menu2)
      .field("menu3", &MenuChanger::menu3)
      .field("mainwin", &MenuChanger::mainwin)
      .field("light1", &MenuChanger::light1)
      .field("light2", &MenuChanger::light2)
      .field("scheme", &MenuChanger::scheme)
      .op("ChangeColor", &MenuChanger::ChangeColor);
}

// Our six night skies, each with its two lights: deep sea, violet dusk,
// emerald night, ember, midnight rose, ice.
MenuChanger::MenuChanger()
    : menu1{rgb(14, 42, 112), rgb(48, 22, 104), rgb(8, 70, 78), rgb(96, 34, 24), rgb(78, 20, 70), rgb(20, 64, 110)},
      menu2{rgb(80, 170, 255), rgb(190, 120, 255), rgb(90, 240, 190), rgb(255, 170, 70), rgb(255, 110, 190),
            rgb(170, 240, 255)},
      menu3{rgb(40, 110, 230), rgb(120, 70, 230), rgb(40, 180, 150), rgb(240, 110, 40), rgb(210, 60, 140),
            rgb(110, 190, 250)} {}

void MenuChanger::on_register() {
  slots().menuChanger.claim(this, log_sink());
  Random copy = random();  // a copy: the game's own stream is not advanced
  // Widened to 64 bits before multiplying: the product stays below 2^63, so no bits are lost.
  colours_.reseed(static_cast<std::uint64_t>(copy.random_int(0, 0x7fffffff)) * 2654435761u + 0x6d656e75u);
}

void MenuChanger::ChangeColor() {
  const int k = colours_.random_int(0, 6);
  scheme = k;
  tint(mainwin, menu1, k);
  tint(light1, menu2, k);
  tint(light2, menu3, k);
}

}  // namespace plonky
