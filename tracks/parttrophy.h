#pragma once
// One step of the trophy road: the reward object of the step's entry. Its
// button claims the step; the road controller gives it its looks.
#include <string>
#include <vector>

#include "core/Controller.h"

namespace plonky {

class parttrophy : public Controller<parttrophy> {
 public:
  static constexpr const char* kTypeName = "parttrophy";
  static void describe(Describe<parttrophy>& d);

  int id_trophy = 0;      // the step's index on the road
  std::string name_pers;  // a road Tovaker step: the Tovaker's name
  SceneObject* count = nullptr;         // the step's trophy threshold
  SceneObject* nextgoal = nullptr;      // "COLLECT" / "NEXT GOAL" holder; its label is itself or its first child
  SceneObject* got = nullptr;           // collected mark
  SceneObject* rankslavaobj = nullptr;  // league badge
  SceneObject* rankslavaimg = nullptr;
  SceneObject* trophyimgtxt = nullptr;  // league tier numeral
  // Pictures for the main menu's widget: 0 the step's own; a road Tovaker n step uses n - 1.
  std::vector<Picture> dopitems;

  // The step's button; `id` is the reward kind of the template (TrackReward, 0-9).
  void GetTrophy(int id);
  // The same with the kind by name ("MegaBox") or number.
  void GetReward(std::string kind);

  // The picture the main menu shows for this step.
  Picture menu_picture() const;
  // The label inside `nextgoal`.
  SceneObject* nextgoal_label() const;

 private:
  // The step is recorded as claimed: appended to the road's list, button off, mark on.
  void claim();
  // GetTrophy's claim, once no change is on its way to the disk.
  void claim_reward(int id);
  // A Tovaker reward: the roster entry named `name`; owned gives the alternative reward.
  void tovaker(const std::string& name);
  void power_points();
  int shown_amount() const;
};

}  // namespace plonky
