#pragma once
// One player action that changes the profile: a purchase, a claim, a payout.
//
// Everything the action writes lands together or not at all: its keys in the
// store, the live state the save snapshot is built from (the roster, the
// claimed steps of the road and the pass), and the snapshot itself, in one
// store transaction. The game shows the action's effect only once it landed,
// and the store answers that a frame or more after commit() when the disk is
// slow (it commits on a writer of its own), so the screen follows in
// on_committed, never after commit() returns:
//
//   ProfileChange change(store(), "coin pack");
//   menu->GmesAdd(-price);                     // writes, in the change
//   menu->MoneyAdd(coins);
//   change.on_committed([] {                   // the screen follows
//     if (auto* m = slots().mainMenu.get()) m->start_gemsanim();
//   });
//   change.commit();                           // false: refused now, nothing happened
//
// Until the answer the live state already holds the change (so the button that
// asked for it shows held), and in_flight() is true: a change opened meanwhile
// is held, that is refused with nothing taken or given, so no change builds on
// one that may still fail. Actions run from on_committed find the controllers
// through slots(), never through a pointer taken before: the scene may have
// been rebuilt by the time the disk answers.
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
// With a store that answers at once (the headless game, the tests) they run
// inside commit(), whose answer is then whether the change landed.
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

  // Writes the snapshot and sends the commit. False when the change is known
  // not to land (refused, held, or answered at once as failed); true when it
  // landed, is on its way, or (for a joined change) the outer one may go on.
  bool commit();

  // True while a change is open (a plain Saving then leaves the snapshot to it).
  static bool open();
  // True while a committed change waits for the store's answer.
  static bool in_flight();

  struct Outer;

 private:
  ProfileStore& store_;
  std::string what_;
  Outer* outer_ = nullptr;          // the change this one is or joined
  // The store's answer runs it; the change itself may be gone by then.
  static bool finish(ProfileStore& store, const std::shared_ptr<Outer>& outer, bool landed, bool offline,
                     const std::string& snapshot);

  std::shared_ptr<Outer> owned_;    // set when this is the outermost change
  bool done_ = false;
};

}  // namespace plonky
