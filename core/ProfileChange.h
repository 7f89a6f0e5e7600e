#pragma once
// One player action that changes the profile: a purchase, a claim, a payout.
//
// Everything the action writes lands together or not at all: its keys in the
// store, the live state the save snapshot is built from (the roster, the
// claimed steps of the road and the pass), and the snapshot itself, in one
// store transaction. The game shows the action's effect only once it landed:
//
//   ProfileChange change(store(), "coin pack");
//   menu->GmesAdd(-price);                     // writes, in the change
//   menu->MoneyAdd(coins);
//   if (!change.commit()) return;              // nothing happened; the player was told why
//   menu->start_gemsanim();                    // the screen follows
//
// A change opened while another is open joins it: its commit() answers true
// and its on_committed actions wait for the outer commit, so a road claim that
// opens a box is one change. An inner change dropped without commit() (a
// refusal: too few coins) fails the outer one too, so a claim never lands
// without the reward it stands for.
//
// When a commit fails (full disk, locked or read-only store) the store is
// rolled back, the live state is put back as it was before the change, the
// on_rolled_back actions run and the player is told why in a toast. Without a
// network the keys land and the snapshot waits, as a plain save does.
//
// Actions passed to on_committed / on_rolled_back run at most once, on the main
// thread, after the store has answered; they may open changes of their own.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/profile_store.h"

namespace plonky {

class ProfileChange {
 public:
  ProfileChange(ProfileStore& store, std::string what);
  ~ProfileChange();
  ProfileChange(const ProfileChange&) = delete;
  ProfileChange& operator=(const ProfileChange&) = delete;

  // The action's effect on screen, run once the whole change has landed.
  void on_committed(std::function<void()> action);
  // Undoes what the action kept outside the live state (a box's draw), when
  // the change does not land.
  void on_rolled_back(std::function<void()> action);

  // Writes the snapshot and commits. True when everything landed (or, for a
  // joined change, when the outer one may go on).
  bool commit();

  // True while a change is open (a plain Saving then leaves the snapshot to it).
  static bool open();

  struct Outer;

 private:
  ProfileStore& store_;
  std::string what_;
  Outer* outer_ = nullptr;          // the change this one is or joined
  std::unique_ptr<Outer> owned_;    // set when this is the outermost change
  bool done_ = false;
};

}  // namespace plonky
