/*
 * Sets up the box opening in two passes around the loading of the screen files. The first creates
 * the controllers and gives them their picture and sound names, so they exist when the files load.
 * The second finds them again by type name, because no pointers are kept between the passes, and
 * joins the reveal to the menu's backdrop.
 */
#include "scene/BoxScene.h"

#include "boxes/Opencases.h"
#include "menu/MajorSc.h"
#include "roster/InfoPers.h"
#include "scene/SceneKit.h"

namespace plonky {

using namespace kit;

namespace {

// Finds or creates, so a "Game" object the main scene has already made is reused rather than
// doubled, and the pass also works in a scene without one.
SceneObject& holder_node(Scene& s, const char* name) {
  if (SceneObject* o = s.root().find_child(name)) return *o;
  return node(s, nullptr, name);
}

SceneObject& child_node(Scene& s, SceneObject& parent, const char* name) {
  if (SceneObject* o = parent.find_child(name)) return *o;
  return node(s, &parent, name);
}

}  // namespace

void build_box_controllers(Scene& s, const RosterContent& content) {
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

  // The lights hang under their own root object, apart from "Game" and the canvas.
  SceneObject& lights = holder_node(s, "Lights");
  oc.LightTrophy = &child_node(s, lights, "LightTrophy");
  oc.LightTovak = &child_node(s, lights, "LightTovak");
}

void finish_box_screens(Scene& s) {
  // dynamic_cast turns a missing behaviour into null, so each pointer is tested before use.
  auto* oc = dynamic_cast<Opencases*>(s.find_behaviour(Opencases::kTypeName));
  auto* menu = dynamic_cast<MajorSc*>(s.find_behaviour(MajorSc::kTypeName));
  if (!oc) return;
  // The reveal is drawn on the menu's backdrop (its drifting background spawns there too).
  if (menu && menu->finishpan) oc->FinishPanDrop = menu->finishpan;
  // Fills in a dark blue backdrop only where there is no image yet, so one that is already set is
  // kept.
  if (oc->FinishPanDrop && !oc->FinishPanDrop->image) oc->FinishPanDrop->image = Image{{}, rgb(6, 11, 98), 1, {}};
  // Sibling order counts only within one parent, hence the check that the background sits directly
  // under the backdrop.
  if (oc->backgroundpan && oc->backgroundpan->parent() == oc->FinishPanDrop) oc->backgroundpan->set_first_sibling();
}

}  // namespace plonky
