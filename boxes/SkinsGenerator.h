#pragma once
// The skin shop: every catalogue skin of a Tovaker the player owns and has not
// got yet, three tiles a page, each with a turning model, its name, its price
// and the currency it is paid in; the confirmation panel with the large
// preview the player turns with a finger; and the purchase.
//
// Offers (boughtskin, despite the name) follow the roster's order, and within
// one Tovaker the catalogue's. Page s shows the tiles at positions p with
// k2 < p < k1 (page 1: k2 = -1, k1 = 3). The right arrow shows while
// n / s > 3 (real division), so with 4 offers page 2 has none and with 7 page
// 2 has one.
#include <cstdint>
#include <string>
#include <vector>

#include "boxes/Skins.h"
#include "core/Controller.h"
#include "core/localized_text.h"

namespace plonky {

class KupitKnopk;

class SkinsGenerator : public Controller<SkinsGenerator> {
 public:
  static constexpr const char* kTypeName = "SkinsGenerator";
  static void describe(Describe<SkinsGenerator>& d);

  std::vector<Skins> skinlist;    // the catalogue
  std::vector<Skins> boughtskin;  // the offers now
  std::vector<std::string> skincolor;  // tile backgrounds, "#RRGGBB", one at random per tile
  std::vector<SceneObject*> skinNEW;   // model templates, matched by name
  SceneObject* shopPersPrefabNEW = nullptr;  // the offer tile
  SceneObject* ContentShopPers = nullptr;    // parent of the tiles

  int s = 1;    // page, from 1
  int k1 = 3;   // tiles shown: k2 < position < k1
  int k2 = -1;
  SceneObject* leftb = nullptr;
  SceneObject* rightb = nullptr;
  SceneObject* pagelabel = nullptr;  // "page/pages" between the arrows
  SceneObject* coinslabel = nullptr; // the player's coins and gems, over the offers
  SceneObject* gemslabel = nullptr;
  SceneObject* emptytext = nullptr;  // shown while nothing is on offer
  SceneObject* allownedtext = nullptr;  // shown instead once every Tovaker and skin is owned

  // The confirmation panel.
  SceneObject* podtvbuypan = nullptr;
  std::vector<SceneObject*> skinshow;    // shown for a skin
  std::vector<SceneObject*> bundleshow;  // hidden for a skin
  std::vector<SceneObject*> skinshowNEW; // 0: flat preview area, 1: holder of the turning model
  SceneObject* podtvskinimg = nullptr;
  SceneObject* imgcurrency = nullptr;
  Picture coins_sp, cryst_sp;
  SceneObject* costofskin = nullptr;
  SceneObject* nameofpers = nullptr;
  bool itwasbundle = false;  // move the shop page to its left end at the next close
  SceneObject* bundlepan = nullptr;

  float tileturn = 60;  // the tile models' sway: its pace in degrees of phase a second
  float tilesway = 40;  // and how far each way it turns them, in degrees
  float dragturn = 0.6f;  // degrees of the preview per pixel of finger movement

  void on_register() override;
  void on_destroy() override { slots().bundleGenerator.release(this); }
  void update(float dt) override;

  void GetSkins();
  void ClearSkinsList();
  void ShowSkinShop();
  void GoLeft();
  void GoRight();
  void ChangePage();
  void BuySkin();
  void ClosePodtvSkin();
  // The screen once the skin and its price landed.
  void skin_bought(bool coins, int id, const std::string& name);

  Routine paging();
  Routine close_later();

  // After a purchase the reveal presents the skin; closing it comes back here.
  bool back_to_skins = false;

  // The panel's parts, set by KupitKnopk for the tile it opens.
  void open_panel(const KupitKnopk& tile, bool turning_model);

 private:
  int tile_count() const;
  std::size_t colour_pick();
  std::uint32_t colour_state_ = 1;
  float swaytime_ = 0;
  void click_sound();
  void toast(const LocalizedText& text);
};

}  // namespace plonky
