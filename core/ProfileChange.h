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
//   change.on_committed([this] { start_gemsanim(); });   // the screen follows
//   change.commit();                           // false: refused now, nothing happened
//
// Until the answer the live state already holds the change, and in_flight()
// is true. A change must never build on one that may still fail, so:
// - what the game starts itself (a match payout, a claim, a reward a reveal
//   gives) goes through when_settled(): it runs at once when nothing is on its
//   way, and otherwise waits in a queue and runs once every earlier change has
//   been answered, on the state those answers left (an earlier one that failed
//   has been put back by then). So a payout that ends while a purchase is
//   being written lands after it, and still lands when the purchase failed.
//   Queued changes run one at a time, in the order they were asked for; each
//   one's commit may fail on its own, as any change's. A run of queued changes
//   that fail for one reason tells the player once.
// - a change opened directly meanwhile (a player's tap) is held, that is
//   refused with nothing taken or given; the button that started the change
//   in flight stays held pressed and takes no tap until the answer.
// A plain Saving waits for the answer. The game lets the store answer before
// it tears the scene down (a reload, the quit), which also runs the queue; an
// action may use the controller that opened the change; one made by a list
// entry the answer may outlive (FillList rebuilds them) looks its controller
// up through slots(). What is still queued when the scene goes anyway is
// dropped with a log line (nothing of it was taken or given).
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
#include "platform/scene_object.h"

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

  // Runs `start` now when no change is on its way (or when one is open: it
  // then joins it), otherwise once the changes on their way are answered.
  // `start` opens its own ProfileChange; `what` names it in the log.
  static void when_settled(std::string what, std::function<void()> start);
  // Changes waiting in the queue.
  static std::size_t queued();
  // Forgets the queue (the scene that asked for them goes); logged by the caller.
  static std::vector<std::string> drop_queued();
  // The button whose tap started the change in flight, held pressed until the
  // answer (0: none, or no change in flight).
  static SceneObject::Id held_button();

  struct Outer;

 private:
  ProfileStore& store_;
  std::string what_;
  Outer* outer_ = nullptr;          // the change this one is or joined
  // The store's answer runs it; the change itself may be gone by then.
  static bool finish(ProfileStore& store, const std::shared_ptr<Outer>& outer, bool landed, bool offline,
                     const std::string& snapshot);
  // Starts what waits in the queue while nothing is on its way.
  static void run_queued();

  std::shared_ptr<Outer> owned_;    // set when this is the outermost change
  bool done_ = false;
};

}  // namespace plonky
