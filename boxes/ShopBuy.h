#pragma once
// The coin packs of the shop: four packs bought with gems through a
// confirmation panel, and the shop page moved back to its left end on request.
//
//   gems  300 ->  1000 coins      gems 1500 ->  5000 coins
//   gems 1000 ->  2500 coins      gems 2500 -> 15000 coins
//
// A pack is known by its gem price. The coin page is a part of the shop window;
// it closes by itself when the shop is left, so the shop opens on its boxes.
#include <optional>

#include "core/Controller.h"

namespace plonky {

class ShopBuy : public Controller<ShopBuy> {
 public:
  static constexpr const char* kTypeName = "ShopBuy";
  static void describe(Describe<ShopBuy>& d);

  // The coins a pack of `gems` gives; none for a price that is no pack.
  static std::optional<int> pack_coins(int gems);

  SceneObject* shopmenu = nullptr;      // the shop page (scroll view)
  SceneObject* podtvcoins = nullptr;    // confirmation panel of a coin pack
  SceneObject* howmuchcryst = nullptr;  // gem price in the panel
  SceneObject* howmuchcoins = nullptr;  // coin amount in the panel
  SceneObject* coinspage = nullptr;     // the coin packs' page of the shop window

  void on_register() override { slots().shopManager.claim(this, log_sink()); }
  void on_destroy() override { slots().shopManager.release(this); }
  void update(float dt) override;

  void ShowPodtvCoins(int k);
  void BuyCoins();
  void ClosePodtvCoins();
  void ScrollToLeft();
  void OpenCoinsPage();
  void CloseCoinsPage();

  int pack() const { return g; }

 private:
  int g = 0;  // gem price of the pack in the panel
};

}  // namespace plonky
