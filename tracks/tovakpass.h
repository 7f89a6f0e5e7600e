#pragma once
// The season pass ("Plonky Pass"): 71 tiers in a horizontal list, each with a
// free reward and maybe a paid one. Tokens from matches raise "Tier"; every
// tier up to it can be collected, the paid track once the pass is bought.
// The claimed tiers of both tracks travel in the save snapshot.
#include <optional>
#include <string>
#include <vector>

#include "core/Controller.h"
#include "platform/components.h"

namespace plonky {

class tovakpass : public Controller<tovakpass> {
 public:
  static constexpr const char* kTypeName = "tovakpass";
  static void describe(Describe<tovakpass>& d);

  // The season this build plays; a snapshot of another season resets the pass.
  static constexpr int kSeason = 24;
  static constexpr int kPassPrice = 300;   // gems
  static constexpr int kTiersPrice = 800;  // gems, the pass and 10 tiers
  static constexpr int kTiersBought = 10;

  // Entry layout, children by index: the entry's child 0 is its body.
  enum Body : std::size_t { kMarkTop = 0, kMarkHere = 1, kBar = 2, kFree = 3, kCircle = 4, kPaidHolder = 5 };
  // A paid item's children.
  enum Paid : std::size_t { kPaidModels = 0, kPaidText = 1, kPaidMark = 2 };

  std::vector<SceneObject*> trophyprefabs;   // free-reward tier templates
  std::vector<int> trophyarray;              // per tier, its template in trophyprefabs
  std::vector<SceneObject*> trophyprefabs2;  // paid-item templates
  std::vector<int> trophyarray2;             // per tier, its paid template, or -1
  SceneObject* Content = nullptr;            // parent of the tier entries

  // The power-point picker: the roster grid moves into the picker panel.
  SceneObject* ContentPers = nullptr;
  SceneObject* ContentParent = nullptr;
  SceneObject* ContentPersNative = nullptr;
  SceneObject* ContentPan = nullptr;
  SceneObject* oldback = nullptr;
  SceneObject* newback = nullptr;

  SceneObject* winagaistpers = nullptr;      // alternative-reward panel
  SceneObject* winagainstperstxt = nullptr;  // its message
  SceneObject* howmuchgetpers = nullptr;     // power points being handed out
  SceneObject* buypasswin = nullptr;         // the buy-pass offer
  SceneObject* activatebtn = nullptr;        // opens the offer
  SceneObject* resetpaspan = nullptr;        // reset confirmation

  std::vector<SceneObject*> persnew;  // models of the named paid items, by object name
  // The named paid items (roster content): pass Tovaker A's skin at tier 0,
  // pass Tovaker B at tier 30, B's skin at tier 70.
  std::string passTovakerA, passSkinA, passTovakerB, passSkinB;

  Picture gettrsp, nongetsp, gotsp;  // free reward: collectable, locked, collected
  Picture gettrsp2, nongetsp2;       // paid item: collectable, locked
  Picture gotcheck;                  // collected check on a paid item's mark
  Picture gotclosed;                 // lock on a paid item while the pass is not bought
  Picture spritecircleact;           // tier circle of a refreshed entry
  SceneObject* mainm = nullptr;      // main menu pass button
  SceneObject* mainmcir = nullptr;   // its circle
  Picture mainmact, mainmnonact, mainmcircact, mainmcircnonact;
  SceneObject* howmuchrewgo = nullptr;  // main menu badge
  SceneObject* howmuchrew = nullptr;    // its number
  SceneObject* scrollRect = nullptr;
  float posx = 0;
  int tempid = 0;  // the next tier's entry; the last entry when there is none (the track opens there)
  int pcount = 0;  // rewards that can be collected now

  std::vector<int> gettr;   // claimed tiers of the free track, in claim order
  std::vector<int> gettr2;  // claimed tiers of the paid track

  void on_register() override { slots()._tovakpass.claim(this, log_sink()); }
  void on_destroy() override { slots()._tovakpass.release(this); }

  void BuildArray();
  void checkroad();
  void ScrollToLeft();
  void buypassshow();
  void closebuypass();
  void buypasscheck();
  void buypass();
  void buypasslevel();
  void ResetPassPodtv();
  void CloseResetpan();
  void ResetPass();
  // New-season reset at start-up: no save, no reload.
  void ResetPass2();
  void CloseRoadTrPodtv();
  void ClosePowerPointPan();

  // For the tier rewards (parttovak, dopitemtk).
  void click_sound();
  // Opens the picker for `amount` power points of a free (paid = false) or
  // paid tier, or the alternative reward when nobody can take them.
  void power_point_picker(int tier, bool paid, const std::string& amount);
  // Shows the alternative-reward panel for a tier of either track.
  // "You already have a NAME, so you will get an alternative reward."
  std::string already_have(const std::string& name) const;
  void alternative_reward(int tier, bool paid, const std::string& message);
  // True when the free (paid = false) or paid reward of `tier` may be claimed
  // now: the tier is reached, the reward is not claimed yet, and for the paid
  // track the pass is bought.
  bool claimable(int tier, bool paid) const;
  // True when the reward of `tier` on that track is in its claimed list.
  bool claimed(int tier, bool paid) const;

  // A tier an open panel is waiting to pay, with its track.
  struct WaitingTier {
    int tier = 0;
    bool paid = false;
  };
  // Held here while the power-point picker or the alternative-reward panel is
  // open, so a key the store could not write never pays another tier.
  std::optional<WaitingTier> picker_tier() const { return picker_tier_; }
  std::optional<WaitingTier> alternative_tier() const { return alternative_tier_; }

  // A tier paid by another controller (a box instead, power points picked)
  // shown as collected on its track, as a refresh shows a claimed one. False
  // when the pass has no such reward.
  bool mark_collected(int tier, bool paid);

  // The entry of tier `tier` (null when there is none).
  SceneObject* entry(int tier) const;
  SceneObject* free_reward(int tier) const;
  SceneObject* paid_item(int tier) const;
  // The amounts table: the text a tier's free reward or paid item shows
  // ("" for none) and the name of a tier's named paid item.
  static std::string free_amount(int tier);
  static std::string paid_amount(int tier);
  std::string named_item(int tier) const;

 private:
  void refresh_entry(int i, bool pass);
  void next_tier(int i, bool pass);
  void beyond_next_tier(int i, bool pass);
  void menu_button();
  void pay(int price, bool tiers);
  void reset();
  // The roster grid's own cell and margins, restored when the picker closes.
  Vec2 native_cell_{0, 0};
  int native_padding_[4] = {0, 0, 0, 0};
  bool picker_moved_ = false;
  std::optional<WaitingTier> picker_tier_;
  std::optional<WaitingTier> alternative_tier_;
};

}  // namespace plonky
