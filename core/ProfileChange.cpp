#include "core/ProfileChange.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <utility>

#include "core/SavingLoading.h"
#include "core/slots.h"
#include "menu/MajorSc.h"
#include "platform/button_tap.h"
#include "roster/MainShop.h"
#include "tracks/roadtotrophy.h"
#include "tracks/tovakpass.h"

namespace plonky {

namespace {
ProfileChange::Outer* g_open = nullptr;  // the outermost open change; the game has one main thread
int g_in_flight = 0;  // changes sent to the store and not yet answered

// What the game started while a change was on its way, in the order asked.
struct Waiting {
  std::string what;
  std::function<void()> start;
};
std::deque<Waiting> g_queue;
bool g_running_queue = false;  // run_queued() is starting them (it goes on by itself)
bool g_from_queue = false;     // the change opening now was started from the queue
// The fault a failed change told the player while the queue ran; a queued
// change failing for the same reason does not tell it again.
std::optional<StoreFault> g_told;
// The buttons whose taps started the changes in flight.
std::vector<SceneObject::Id> g_held;

void let_go(SceneObject::Id button) {
  if (!button) return;
  const auto it = std::find(g_held.begin(), g_held.end(), button);
  if (it != g_held.end()) g_held.erase(it);
  // Another change in flight from the same button keeps it held.
  if (std::find(g_held.begin(), g_held.end(), button) != g_held.end()) return;
  if (SavingLoading* save = slots().saveload.get()) hold_button(save->scene(), button, false);
}
}  // namespace

// The live state a snapshot is built from, as it was when the change opened,
// and what the change has collected so far.
struct ProfileChange::Outer {
  std::string what;
  bool failed = false;  // an inner change was dropped: the whole change is refused
  bool held = false;    // opened while another change was still on its way to the disk
  bool store_refused = false;  // a write the change needs first was refused
  bool queued = false;  // started from the queue, once the changes before it were answered
  std::vector<std::function<void()>> committed;
  std::vector<std::function<void()>> rolled_back;

  bool had_roster = false, had_road = false, had_pass = false, had_menu = false;
  std::vector<Tovakers> roster;
  std::vector<int> road, pass, pass2;
  int value = 0, oldvalue = 0, valuegems = 0, oldgems = 0;

  void capture() {
    if (MainShop* shop = slots().knifeshop.get()) had_roster = true, roster = shop->knifelist;
    if (roadtotrophy* r = slots()._trophyroad.get()) had_road = true, road = r->gettr;
    if (tovakpass* p = slots()._tovakpass.get()) had_pass = true, pass = p->gettr, pass2 = p->gettr2;
    if (MajorSc* m = slots().mainMenu.get()) {
      had_menu = true;
      value = m->value, oldvalue = m->oldvalue, valuegems = m->valuegems, oldgems = m->oldgems;
    }
  }

  // Puts the live state back; a controller that came or went meanwhile is left alone.
  void restore() {
    if (MainShop* shop = slots().knifeshop.get(); shop && had_roster) shop->knifelist = roster;
    if (roadtotrophy* r = slots()._trophyroad.get(); r && had_road) r->gettr = road;
    if (tovakpass* p = slots()._tovakpass.get(); p && had_pass) p->gettr = pass, p->gettr2 = pass2;
    if (MajorSc* m = slots().mainMenu.get(); m && had_menu) {
      m->value = value, m->oldvalue = oldvalue, m->valuegems = valuegems, m->oldgems = oldgems;
    }
  }
};

ProfileChange::ProfileChange(ProfileStore& store, std::string what) : store_(store), what_(std::move(what)) {
  if (g_open) {
    outer_ = g_open;
    return;
  }
  owned_ = std::make_shared<Outer>();
  owned_->what = what_;
  owned_->queued = g_from_queue;
  owned_->capture();
  outer_ = owned_.get();
  g_open = outer_;
  store_.begin();
  if (g_in_flight > 0) {
    // It would build on a change that may still fail: held, as a button is
    // while its change is being saved. Nothing of it lands.
    owned_->held = true;
    owned_->failed = true;
    if (SavingLoading* save = slots().saveload.get()) save->change_held(what_);
    return;
  }
  if (SavingLoading* save = slots().saveload.get(); save && !save->restore_pending_keys()) owned_->store_refused = true;
}

ProfileChange::~ProfileChange() {
  if (!owned_) {
    if (!done_) outer_->failed = true;
    return;
  }
  if (done_) return;
  // Dropped without commit: a refusal. Nothing of it may stay.
  g_open = nullptr;
  store_.rollback();
  owned_->restore();
  for (auto& action : owned_->rolled_back) action();
}

bool ProfileChange::open() { return g_open != nullptr; }

bool ProfileChange::in_flight() { return g_in_flight > 0; }

void ProfileChange::when_settled(std::string what, std::function<void()> start) {
  if (g_open || (g_in_flight == 0 && g_queue.empty())) {
    start();
    return;
  }
  if (SavingLoading* save = slots().saveload.get()) save->change_queued(what);
  g_queue.push_back({std::move(what), std::move(start)});
}

std::size_t ProfileChange::queued() { return g_queue.size(); }

std::vector<std::string> ProfileChange::drop_queued() {
  std::vector<std::string> dropped;
  for (const Waiting& w : g_queue) dropped.push_back(w.what);
  g_queue.clear();
  return dropped;
}

SceneObject::Id ProfileChange::held_button() { return g_held.empty() ? 0 : g_held.front(); }

// One at a time: each may send a change, and the next waits for its answer.
void ProfileChange::run_queued() {
  if (g_running_queue) return;
  g_running_queue = true;
  while (g_in_flight == 0 && !g_open && !g_queue.empty()) {
    Waiting next = std::move(g_queue.front());
    g_queue.pop_front();
    g_from_queue = true;
    next.start();
    g_from_queue = false;
  }
  g_running_queue = false;
  if (g_queue.empty() && g_in_flight == 0) g_told.reset();
}

void ProfileChange::on_committed(std::function<void()> action) { outer_->committed.push_back(std::move(action)); }

void ProfileChange::on_rolled_back(std::function<void()> action) { outer_->rolled_back.push_back(std::move(action)); }

bool ProfileChange::commit() {
  if (done_) return false;
  done_ = true;
  if (!owned_) return !outer_->failed;

  g_open = nullptr;  // what runs from here on opens changes of its own
  SavingLoading* save = slots().saveload.get();
  std::shared_ptr<Outer> outer = owned_;
  if (owned_->store_refused || owned_->failed) {
    store_.rollback();
    return finish(store_, outer, false, false, {});
  }
  bool offline = false;
  std::string snapshot;
  if (save && !save->snapshot_allowed()) {
    // No network: the keys land, the snapshot waits for the reconnect check.
    offline = true;
  } else if (save && !save->write_snapshot(snapshot)) {
    store_.rollback();
    return finish(store_, outer, false, false, {});
  }
  ++g_in_flight;
  // Set once commit_then has returned; an answer before that is this call's.
  auto returned = std::make_shared<bool>(false);
  auto now = std::make_shared<std::optional<bool>>();
  // The tapped button, held pressed once the answer did not come at once.
  auto button = std::make_shared<SceneObject::Id>(0);
  ProfileStore* store = &store_;
  const bool sent = store_.commit_then([store, outer, offline, snapshot, returned, now, button](bool landed) {
    --g_in_flight;
    let_go(*button);
    const bool ok = finish(*store, outer, landed, offline, snapshot);
    if (!*returned) *now = ok;
    run_queued();
    if (SavingLoading* s = slots().saveload.get()) s->change_answered();
  });
  *returned = true;
  if (now->has_value()) return **now;
  if (const SceneObject::Id tapped = ButtonTap::current(); tapped && save && hold_button(save->scene(), tapped, true)) {
    *button = tapped;
    g_held.push_back(tapped);
  }
  return sent;  // on its way: the screen follows in on_committed
}

bool ProfileChange::finish(ProfileStore& store, const std::shared_ptr<Outer>& outer, bool landed, bool offline,
                           const std::string& snapshot) {
  SavingLoading* save = slots().saveload.get();
  if (!landed && !outer->failed && store.plays_on_copy()) {
    // The real store cannot be written and this session plays on a copy:
    // the change stands in the copy, and the snapshot waits for the store.
    if (save) save->change_kept_unsaved(store.last_fault());
    std::vector<std::function<void()>> then = std::move(outer->committed);
    for (auto& action : then) action();
    return true;
  }
  if (!landed) {
    const StoreFault fault = store.last_fault();
    outer->restore();
    std::vector<std::function<void()>> undo = std::move(outer->rolled_back);
    for (auto& action : undo) action();
    // A refusal inside the change has told the player already; a store that
    // would not write is told here, once for a run of queued changes.
    const StoreFault told = fault == StoreFault::None ? StoreFault::Io : fault;
    if (!outer->failed && save) save->change_failed(outer->what, fault, !(outer->queued && g_told == told));
    if (!outer->failed && (outer->queued || !g_queue.empty())) g_told = told;
    return false;
  }
  g_told.reset();  // saving works again: a later failure is news
  if (save) {
    if (offline) save->snapshot_refused_offline();
    else save->snapshot_landed(snapshot);
  }
  std::vector<std::function<void()>> then = std::move(outer->committed);
  for (auto& action : then) action();
  return true;
}

}  // namespace plonky
