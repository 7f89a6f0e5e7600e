#pragma once
// The trophy road: a horizontal list of reward steps that open up as the
// player's total trophies ("TotalCups") grow. The controller builds the steps
// from templates, gives every step its look (untouched, next goal, collectable,
// collected), keeps the main menu's road widget up to date and runs the two
// panels a step may open: the power-point picker and the alternative reward.
// Its claimed steps (`gettr`) travel in the save snapshot.
#include <optional>
#include <string>
#include <vector>

#include "core/Controller.h"

namespace plonky {

class parttrophy;

class roadtotrophy : public Controller<roadtotrophy> {
 public:
  static constexpr const char* kTypeName = "roadtotrophy";
  static void describe(Describe<roadtotrophy>& d);

  // Content.
  std::vector<SceneObject*> trophyprefabs;  // the step templates
  std::vector<int> trophyarray;             // for each step, its template; the length is the road's
  std::vector<std::string> roadnames;       // the eleven road Tovakers' names, in road order
  std::vector<SceneObject*> persnew;        // their models, found by name
  std::vector<Picture> trophyimg;           // league pictures 0..10
  Picture gettrsp;                          // reward card of a collectable step
  Picture nongetsp;                         // reward card of a collected or next-goal step

  // The road window.
  SceneObject* Content = nullptr;  // the steps, in road order
  SceneObject* scrollRect = nullptr;
  SceneObject* trophyroadtitle = nullptr;
  SceneObject* trophyroadops = nullptr;
  SceneObject* oldback = nullptr;
  SceneObject* newback = nullptr;
  // The power-point picker: the roster's grid of owned Tovakers moves into it.
  SceneObject* ContentPan = nullptr;
  SceneObject* ContentPers = nullptr;
  SceneObject* ContentParent = nullptr;
  SceneObject* ContentPersNative = nullptr;
  SceneObject* howmuchgetpers = nullptr;
  // The alternative-reward panel.
  SceneObject* winagaistpers = nullptr;
  SceneObject* winagainstperstxt = nullptr;
  // The main menu's road widget.
  SceneObject* Leagueimg = nullptr;
  SceneObject* Nextgoalimg = nullptr;
  SceneObject* fillamountmenu = nullptr;
  SceneObject* lastgoalobj = nullptr;
  SceneObject* lastgoalimg = nullptr;
  // The road window's own footer: the trophy total and the league it has reached.
  SceneObject* totalcupstxt = nullptr;
  SceneObject* leagueroad = nullptr;

  float posx = 0;
  int tempid = 0;          // the next-goal step
  std::vector<int> gettr;  // claimed steps, in the order claimed

  void on_register() override { slots()._trophyroad.claim(this, log_sink()); }
  void on_destroy() override { slots()._trophyroad.release(this); }

  void BuildArray();
  void checkroad();
  void Checkimgmenu();
  void ScrollToLeft();
  void CloseRoadTrPodtv();
  void ClosePowerPointPan();

  // Opened by a step: the picker for `step`'s power points, and the panel that
  // offers a box instead of a reward the player cannot take. `message` is left
  // out when the language has no text.
  void open_picker(int step, const std::string& amount);
  void alternative(int step, const std::optional<std::string>& message);

  // A step paid by another controller (a box instead, power points picked)
  // shown as collected: its button off, its mark on. False when there is no
  // such step on the road.
  bool mark_collected(int step);

  // The reward object (a step's `parttrophy`) of step `i`, or null.
  parttrophy* step_part(std::size_t i) const;

  // True when step `step` may be claimed now: the player's trophies reach it
  // and it is not claimed yet (step 84 again once its Tovaker left the roster).
  bool claimable(int step) const;

  // The step an open panel is waiting to pay: the picker's, and the
  // alternative reward's. Held here while the panel is open, so a key the
  // store could not write never hands out another step.
  std::optional<int> picker_step() const { return picker_step_; }
  std::optional<int> alternative_step() const { return alternative_step_; }

 private:
  void build_step(std::size_t t, int& total);
  // The picker's grid as it was before picking, put back on closing.
  std::optional<GridLayout> grid_before_;
  std::optional<int> picker_step_;
  std::optional<int> alternative_step_;
  // The language the road Tovakers' lines were last written in.
  std::string labelled_in_;
};

}  // namespace plonky
