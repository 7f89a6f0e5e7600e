#include "scene/BoxScene.h"

#include <string>

#include "boxes/BoxRewards.h"
#include "boxes/Opencases.h"
#include "menu/MajorSc.h"
#include "roster/InfoPers.h"
#include "scene/Palette.h"
#include "scene/SceneKit.h"

namespace plonky {

using namespace kit;
using namespace palette;

namespace {

const Color kDim = rgb(8, 12, 40, 200);
const Color kCard = rgb(36, 58, 150, 245);

SceneObject& image_of(Scene& s, SceneObject* parent, std::string name, Picture pic, float w, float h, float x = 0,
                      float y = 0, bool visible = true) {
  SceneObject& o = picture(s, parent, std::move(name), std::move(pic), w, h, x, y);
  o.set_active(visible);
  return o;
}

SceneObject& particles(Scene& s, SceneObject* parent, std::string name, Color color) {
  SceneObject& o = node(s, parent, std::move(name));
  o.particles = ParticleEffect{false, 0, color, "spark"};
  o.set_active(false);
  return o;
}

SceneObject& clips(SceneObject& o, std::vector<std::string> names) {
  o.animation = Animation{std::move(names), {}, true};
  return o;
}

// The summary tile: child 0 the picture, child 1 the amount or name, then an optional badge.
SceneObject& end_tile(Scene& s, SceneObject& library, std::string name, Picture icon, Color back, Picture badge = {}) {
  SceneObject& t = panel(s, &library, std::move(name), 300, 340, back);
  picture(s, &t, "Icon", std::move(icon), 220, 220, 0, 40);
  label(s, &t, "Amount", "", 56, 280, 80, 0, -120, kWhite);
  if (!badge.empty()) picture(s, &t, "Badge", std::move(badge), 90, 90, 100, 120);
  return t;
}

void build_shop_offers(Scene& s, SceneObject& shop, Opencases& oc) {
  SceneObject& offers = node(s, &shop, "BoxOffers", 0, 380);
  SceneObject* target = &oc.object();

  // The standard box only comes from the road and the pass; the shop shows it without a price.
  SceneObject& tovak = panel(s, &offers, "TovakBox", 320, 460, rgb(60, 96, 210), -350, 0);
  picture(s, &tovak, "Picture", oc.boxessp[boxrules::kTovakBox], 260, 260, 0, 60);
  label(s, &tovak, "Name", "TOVAK BOX", 44, 300, 70, 0, -120, kWhite);
  picture(s, &tovak, "Road", "TrophySmall", 70, 70, 0, -190);

  SceneObject& big = button(s, &offers, "BigBox", 320, 460, rgb(70, 150, 240), 0, 0,
                            {make_action(target, "Opencases", "SureOpen", {Arg::of_int(boxrules::kBigBox)})});
  picture(s, &big, "Picture", oc.boxessp[boxrules::kBigBox], 260, 260, 0, 60);
  label(s, &big, "Name", "BIG BOX", 44, 300, 70, 0, -120, kWhite);
  label(s, &big, "Price", std::to_string(boxrules::kBigBoxPrice), 48, 160, 70, -30, -190, kGold);
  picture(s, &big, "Currency", oc.coins_lit, 60, 60, 80, -190);

  SceneObject& mega = button(s, &offers, "MegaBox", 320, 460, rgb(170, 80, 230), 350, 0,
                             {make_action(target, "Opencases", "SureOpen", {Arg::of_int(boxrules::kMegaBox)})});
  picture(s, &mega, "Picture", oc.boxessp[boxrules::kMegaBox], 260, 260, 0, 60);
  label(s, &mega, "Name", "MEGA BOX", 44, 300, 70, 0, -120, kWhite);
  label(s, &mega, "Price", std::to_string(boxrules::kMegaBoxPrice), 48, 160, 70, -30, -190, kGold);
  picture(s, &mega, "Currency", oc.cryst_lit, 60, 60, 80, -190);
}

void build_confirmation(Scene& s, SceneObject& canvas, Opencases& oc) {
  SceneObject* target = &oc.object();
  SceneObject& pan = panel(s, &canvas, "BoxConfirm", 1080, 1920, kDim, 0, 0, false);
  SceneObject& card = clips(panel(s, &pan, "Card", 820, 1100, kCard), {"boxpodtvflip", "boxpodtvflipback"});

  // Front face.
  SceneObject& box = picture(s, &card, "BoxPicture", "", 520, 520, 0, 200);
  SceneObject& name = label(s, &card, "BoxName", "", 64, 760, 100, 0, 470, kWhite);
  SceneObject& buy = button(s, &card, "Buy", 420, 150, kGreen, 0, -300,
                            {make_action(target, "Opencases", "OpenBox", {Arg::of_int(boxrules::kBigBox)})});
  SceneObject& price = label(s, &buy, "Price", "", 64, 220, 120, -50, 0, kWhite);
  SceneObject& currency = picture(s, &buy, "Currency", "", 80, 80, 120, 0);
  SceneObject& info = button(s, &card, "Info", 110, 110, kGold, 330, 470,
                             {make_action(target, "Opencases", "OpenAboutBoxesWin")});
  picture(s, &info, "Icon", "InfoSmall", 70, 70);
  // Back face.
  SceneObject& back = panel(s, &card, "mininfobox", 760, 900, rgb(24, 40, 110), 0, 0, false);
  SceneObject& teaser = label(s, &back, "Teaser", "", 52, 700, 700, 0, 0, kWhite);
  // Outside both faces, so the card can always be turned back.
  SceneObject& flip = button(s, &card, "Flip", 110, 110, rgb(60, 90, 200), -330, 470,
                             {make_action(target, "Opencases", "FlipBox")});
  picture(s, &flip, "Icon", "FlipSmall", 70, 70);
  SceneObject& close = button(s, &pan, "Close", 120, 120, kRed, 400, 620,
                              {make_action(target, "Opencases", "CloseSure")});
  picture(s, &close, "Icon", "CloseSmall", 70, 70);

  oc.podtvpan = &pan;
  oc.flipboxpodtv = &card;
  oc.caseinpodtv = &box;
  oc.boxpodtvname = &name;
  oc.podtvcoins = &price;
  oc.casecostimgpodtv = &currency;
  oc.flipboxtext = &teaser;
  oc.flipboxactive = {&box, &name, &buy, &info, &back};

  // The box information window, opened from the card.
  SceneObject& win = panel(s, &canvas, "BoxInfo", 1000, 1600, kCard, 0, 0, false);
  oc.boxinfotitle = &label(s, &win, "Title", "", 60, 940, 100, 0, 700, kGold);
  oc.boxinfoimg = &picture(s, &win, "Picture", "", 360, 360, 0, 450);
  oc.boxinfotxt = &label(s, &win, "Text", "", 38, 920, 1000, 0, -250, kWhite, TextAlign::Left);
  SceneObject& done = button(s, &win, "Close", 120, 120, kRed, 420, 720,
                             {make_action(target, "Opencases", "CloseAboutBoxWin")});
  picture(s, &done, "Icon", "CloseSmall", 70, 70);
  oc.boxinfopan = &win;
  oc.ClosewithInfoBox = {&card, &close};
}

void build_reveal(Scene& s, SceneObject& canvas, MajorSc* menu, Opencases& oc) {
  // The backdrop is the menu's too (its drifting background spawns on it).
  SceneObject* backdrop = menu ? menu->finishpan : nullptr;
  if (!backdrop) {
    backdrop = &panel(s, &canvas, "FinishPanDrop", 1080, 1920, rgb(6, 11, 98), 0, 0, false);
    if (menu) menu->finishpan = backdrop;
  }
  SceneObject& pan = *backdrop;
  if (!pan.image) pan.image = Image{{}, rgb(6, 11, 98), 1, {}};

  // Child 0: the drifting patterned background (its copies are put in front of it).
  SceneObject& pattern = node(s, &pan, "BackgroundPattern");
  pattern.set_first_sibling();
  pattern.tag = "Start";
  for (int row = 0; row < 6; ++row)
    for (int column = 0; column < 4; ++column)
      picture(s, &pattern, "Tile" + std::to_string(row * 4 + column), oc.backbox, 270, 320,
              -405.f + 270.f * static_cast<float>(column), 800.f - 320.f * static_cast<float>(row));

  oc.lightmain = &image_of(s, &pan, "LightMain", "GlowMain", 1000, 1000, 0, 100);
  oc.lightdop = &image_of(s, &pan, "LightExtra", "GlowExtra", 1080, 1080, 0, 100, false);
  oc.lightend = &image_of(s, &pan, "LightEnd", "GlowRays", 1200, 1200, 0, 150);
  oc.lightend2 = &image_of(s, &pan, "LightEnd2", oc.backblue, 1080, 1080, 0, 150);
  oc.lightcoinsend = &image_of(s, &pan, "LightCoins", "GlowCoins", 900, 900, 0, 100, false);
  oc.lightpowback = &clips(image_of(s, &pan, "LightPowerBack", "GlowPower", 1000, 1000, 0, 100), {"lightpowkrut"});
  oc.lightendback = &clips(image_of(s, &pan, "LightEndBack", "GlowEnd", 1100, 1100, 0, 150), {"lightpowkrut"});
  oc.particledroppers = &particles(s, &pan, "ParticlesRarity", rgb(255, 230, 120));
  oc.particlecoins = &particles(s, &pan, "ParticlesCoins", kGold);
  oc.starpart = &particles(s, &pan, "ParticlesStars", rgb(255, 250, 200));

  // The line display.
  SceneObject& drop = clips(node(s, &pan, "DropContent"), {"111", "222", "333", "444", "555", "666"});
  drop.set_active(false);
  oc.shadow = &image_of(s, &drop, "Shadow", "ShadowRound", 600, 120, 0, -280, false);
  oc.DropIm = &picture(s, &drop, "DropIm", "", 600, 600, 0, 100);
  oc.name_drop = &label(s, &drop, "Name", "", 72, 1000, 110, 0, -420, kWhite);
  oc.howmuch = &label(s, &drop, "Amount", "", 90, 600, 130, 0, -540, kGold);
  SceneObject& power_icon = picture(s, &drop, "PowerIcon", "PowerPointSmall", 110, 110, -240, -540);
  SceneObject& power_for = panel(s, &drop, "PowerFor", 760, 100, rgb(92, 72, 215, 200), 0, -660);
  oc.powerwho = &label(s, &power_for, "Who", "", 52, 740, 90, 0, 0, kWhite);
  oc.powerpointspan = {&power_icon, &power_for};
  SceneObject& card = panel(s, &drop, "StarCard", 900, 520, rgb(20, 20, 60, 220), 0, -560, false);
  oc.Zvsilaimg = &picture(s, &card, "Picture", "", 200, 200, -320, 120);
  oc.zvsilawho = &label(s, &card, "Who", "", 56, 560, 80, 80, 180, kWhite);
  oc.zvsilatext = &label(s, &card, "Kind", "", 48, 560, 70, 80, 100, kGold);
  oc.zvsilaopis = &label(s, &card, "Description", "", 36, 840, 280, 0, -110, kWhite, TextAlign::Left);
  oc.zvsilapan = &card;
  oc.DropContent = &drop;
  oc.dropmenuanim = &drop;

  // A revealed Tovaker: its model, its card.
  oc.shadowpersdrop = &image_of(s, &pan, "ShadowTovaker", "ShadowRound", 640, 140, 0, -200, false);
  SceneObject& holder = node(s, &pan, "TovakerHolder", 0, 150);
  holder.set_active(false);
  node(s, &holder, "Directional Light");
  picture(s, &holder, "Shadow", "ShadowRound", 500, 100, 0, -330);
  oc.afterpersonttr = &holder;
  SceneObject& anim = clips(node(s, &pan, "TovakerAnim"), {"persin"});
  anim.set_active(false);
  oc.persanimobj = &anim;
  SceneObject& pers = node(s, &pan, "TovakerCard");
  pers.set_active(false);
  oc.persmat = &picture(s, &pers, "Art", "", 700, 700, 0, 250);
  oc.persname = &label(s, &pers, "Name", "", 84, 1000, 120, 0, -330, kWhite);
  oc.perscountiz = &label(s, &pers, "Count", "", 44, 1000, 70, 0, -420, kWhite);
  oc.persopis = &label(s, &pers, "Description", "", 38, 940, 260, 0, -620, kWhite, TextAlign::Left);
  oc.perscont = &pers;

  // The summary.
  SceneObject& summary = clips(node(s, &pan, "Summary", 0, 100), {"contentend"});
  summary.grid = GridLayout{{300, 340}, {30, 30}, 0, 0, 0, 0, 3};
  summary.set_active(false);
  oc.ContentEnd = &summary;
  oc.contentendanim = &summary;
  oc.endtxt = &image_of(s, &pan, "RewardsBanner", "BannerRewards", 800, 160, 0, 780);

  // How many lines are left.
  SceneObject& left = panel(s, &pan, "LinesLeft", 200, 200, rgb(20, 30, 90, 220), -400, -800);
  picture(s, &left, "Icon", oc.boxessp[boxrules::kTovakBox], 120, 120, 0, 20);
  oc.howost = &label(s, &left, "Count", "0", 60, 120, 80, 50, -50, kWhite);
  oc.ostalospan = &left;

  // The whole screen is the tap target; it is away for a moment after each line.
  SceneObject& tap = button(s, &pan, "TapToSkip", 1080, 1920, kClear, 0, 0,
                            {make_action(&oc.object(), "Opencases", "Skip")});
  picture(s, &tap, "Hint", "TapHand", 120, 120, 380, -820);
  oc.TapToSkip = &tap;
  oc.FinishPanDrop = &pan;
  oc.backgroundpan = &pattern;
}

void build_summary_tiles(Scene& s, Opencases& oc) {
  SceneObject& lib = node(s, &s.library(), "BoxSummaryTiles");
  oc.EndPrefab = {
      &end_tile(s, lib, "EndCoins", oc.coins_sp, rgb(240, 170, 30)),
      &end_tile(s, lib, "EndGems", oc.cryst_sp, rgb(60, 200, 120)),
      &end_tile(s, lib, "EndPowerPoints", "", rgb(92, 72, 215), "PowerPointSmall"),
      &end_tile(s, lib, "EndTovaker", "", rgb(0, 132, 255)),
      &end_tile(s, lib, "EndStarPower", "", rgb(250, 200, 40), "StarPowerSmall"),
      &end_tile(s, lib, "EndGadget", "", rgb(60, 200, 90), "GadgetSmall"),
  };
}

MajorSc* find_menu(SceneObject& at) {
  if (auto* m = at.get<MajorSc>()) return m;
  for (SceneObject* c : at.children())
    if (MajorSc* m = find_menu(*c)) return m;
  return nullptr;
}

SceneObject& holder_node(Scene& s, const char* name) {
  if (SceneObject* o = s.root().find_child(name)) return *o;
  return node(s, nullptr, name);
}

}  // namespace

void build_box_screens(Scene& s, SceneObject& canvas, const RosterContent& content) {
  MajorSc* menu = find_menu(canvas);

  // The controllers sit off the canvas, so switching windows never hides them.
  SceneObject& game = holder_node(s, "Game");
  SceneObject& oc_object = node(s, &game, "Opencases");
  Opencases& oc = oc_object.add<Opencases>();
  InfoPers& info = node(s, &game, "InfoPers").add<InfoPers>();
  info.descriptionEn = content.descriptionEn;
  info.descriptionRu = content.descriptionRu;

  oc.boxessp = {"BoxTovak", "BoxBig", "BoxMega"};
  oc.coins_sp = "CoinBig";
  oc.cryst_sp = "GemBig";
  oc.coins_lit = "CoinSmall";
  oc.cryst_lit = "GemSmall";
  oc.top = "RevealTop";
  oc.backbox = "PatternBox";
  oc.backcoin = "PatternCoin";
  oc.zvsilasprite = "StarPowerBig";
  oc.gadjetsp = "GadgetBig";
  oc.backzv = "PatternStar";
  oc.gradientsp = "RevealGradient";
  oc.backgad = "PatternGadget";
  oc.backgroundgreen = "PatternGreen";
  oc.backgreen = "RevealGreen";
  oc.backblue = "GlowBlue";
  oc.backred = "GlowRed";
  oc.backpurple = "GlowPurple";
  oc.backyellow = "GlowYellow";
  oc.backhrom = "RevealChromatic";
  oc.backhrom2 = "GlowChromatic";
  oc.dropsounds = {"box_shown", "box_open", "coins", "power_points", "summary", "close"};
  oc.typepers = {"rarity_road", "rarity_super_rare", "rarity_rare", "rarity_epic", "rarity_mythic",
                 "rarity_legendary"};
  oc.gadget = "gadget";
  SceneObject& audio = node(s, &oc_object, "DropAudio");
  audio.sound = SoundSource{};
  oc.Drop_audio = &audio;

  SceneObject& lights = holder_node(s, "Lights");
  oc.LightTrophy = lights.find_child("LightTrophy") ? lights.find_child("LightTrophy") : &node(s, &lights, "LightTrophy");
  oc.LightTovak = lights.find_child("LightTovak") ? lights.find_child("LightTovak") : &node(s, &lights, "LightTovak");

  SceneObject* shop = menu ? menu->shoppan : nullptr;
  if (!shop) {
    shop = &panel(s, &canvas, "Shop", 1080, 1920, rgb(30, 60, 150), 0, 0, false);
    if (menu) menu->shoppan = shop;
  }
  build_shop_offers(s, *shop, oc);
  build_confirmation(s, canvas, oc);
  build_reveal(s, canvas, menu, oc);
  build_summary_tiles(s, oc);

  // Toasts draw over the box screens too.
  if (menu && menu->object().parent() == &canvas) menu->object().set_last_sibling();
}

}  // namespace plonky
