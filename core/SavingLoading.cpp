#include "core/SavingLoading.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "boxes/AdsManager.h"
#include "boxes/SkinsGenerator.h"
#include "core/AutManager.h"
#include "core/ManagerDataBase.h"
#include "core/ProfileChange.h"
#include "core/TextTable.h"
#include "core/localized_text.h"
#include "core/nickname_text.h"
#include "effects/MenuChanger.h"
#include "menu/Languages.h"
#include "menu/MajorSc.h"
#include "platform/text_utf8.h"
#include "roster/MainShop.h"
#include "roster/ManageProf.h"
#include "tracks/roadtotrophy.h"
#include "tracks/tovakpass.h"

namespace plonky {

namespace {
// The season whose pass progress a snapshot holds; an older one resets the pass.
constexpr int kCurrentSeason = 24;

// The log shows this much of a written snapshot; the store has all of it.
constexpr std::size_t kLoggedSnapshotBytes = 2000;

template <typename... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <typename... F>
Overloaded(F...) -> Overloaded<F...>;

const LocalizedText& not_saved_text(StoreFault fault) {
  switch (fault) {
    case StoreFault::DiskFull: return text("save.failed_disk_full");
    case StoreFault::ReadOnly: return text("save.failed_read_only");
    case StoreFault::Locked: return text("save.failed_locked");
    default: return text("save.failed");
  }
}

float clamp01(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }

// The live list of claimed steps that a snapshot list field mirrors (null when
// its controller is not in the scene).
std::vector<int>* live_list(std::vector<int> SaveData::*field) {
  auto* road = slots()._trophyroad.get();
  auto* pass = slots()._tovakpass.get();
  if (field == &SaveData::gottr) return road ? &road->gettr : nullptr;
  if (field == &SaveData::gotpas) return pass ? &pass->gettr : nullptr;
  if (field == &SaveData::gotpas2) return pass ? &pass->gettr2 : nullptr;
  return nullptr;
}
}  // namespace

void SavingLoading::describe(Describe<SavingLoading>& d) {
  d.field("save_waiting", &SavingLoading::save_waiting_)
      .field("spinner", &SavingLoading::spinner)
      .op("Saving", &SavingLoading::Saving)
      .op("Loading", &SavingLoading::Loading)
      .op("delete", &SavingLoading::delete_)
      .routine("relog", &SavingLoading::relog);
}

void SavingLoading::on_register() { slots().saveload.claim(this, log_sink()); }
void SavingLoading::on_destroy() {
  // The scene is going: what still waits would run on the next one's controllers.
  for (const std::string& what : ProfileChange::drop_queued())
    log(what + ": dropped, the scene went before it could start; nothing was taken or given");
  slots().saveload.release(this);
}

// The spinner tells the player the game is saving: only once a change has
// waited past kSpinnerAfter, so a quick disk shows nothing.
void SavingLoading::update(float dt) {
  waited_ = ProfileChange::in_flight() ? waited_ + dt : 0.0f;
  const bool spin = waited_ > kSpinnerAfter;
  if (spinner && spin != spinner->active_self()) {
    if (spin) show(spinner);
    else hide(spinner);
  }
}

SaveData SavingLoading::capture() {
  SaveData d;
  ProfileStore& s = store();
  auto* shop = slots().knifeshop.get();
  for (const SaveField& f : save_fields()) {
    std::visit(Overloaded{[&](std::vector<Tovakers> SaveData::*p) {
                            if (shop)
                              for (const Tovakers& t : shop->knifelist)
                                if (t.bought) (d.*p).push_back(t);
                          },
                          [&](std::vector<int> SaveData::*p) {
                            if (const std::vector<int>* live = live_list(p)) d.*p = *live;
                          },
                          [&](std::string SaveData::*p) { d.*p = s.get_string(f.key); },
                          [&](int SaveData::*p) {
                            if (f.link == StoreLink::Key) d.*p = s.get_int(f.key);
                            else if (f.link == StoreLink::Presence) d.*p = s.has_key(f.key) ? 1 : 0;
                            else if (f.link == StoreLink::Season) d.*p = kCurrentSeason;
                          }},
               f.member);
  }
  return d;
}

void SavingLoading::Saving() {
  // A purchase, claim or payout in progress writes the snapshot with its own
  // keys when it commits; a second write now would land half of it.
  if (ProfileChange::open()) return;
  // One on its way may still fail and be undone: a snapshot taken now would
  // record it. This one is written once the store has answered.
  if (ProfileChange::in_flight()) {
    save_after_change_ = true;
    return;
  }
  if (!snapshot_allowed()) {
    snapshot_refused_offline();
    return;
  }
  // The season mark and the snapshot land together or not at all.
  StoreTransaction tx(store());
  std::string text;
  if (!(restore_pending_keys() && write_snapshot(text))) {
    save_failed(store().last_fault());
    return;  // rolled back
  }
  ProfileStore* s = &store();
  tx.commit_then([s, text](bool landed) {
    SavingLoading* save = slots().saveload.get();
    if (!save) return;  // the scene went meanwhile; its successor saves again
    if (landed) save->snapshot_landed(text);
    else save->save_failed(s->last_fault());
  });
}

void SavingLoading::change_answered() {
  if (!save_after_change_ || ProfileChange::in_flight()) return;
  save_after_change_ = false;
  Saving();
}

void SavingLoading::change_held(const std::string& what) {
  log(what + ": held, the last change is still being saved; nothing was taken or given");
}

void SavingLoading::change_queued(const std::string& what) {
  log(what + ": waits for the change being saved");
}

void SavingLoading::write_failed(StoreFault fault) { save_failed(fault); }

bool SavingLoading::snapshot_allowed() { return device().network_available(); }

void SavingLoading::snapshot_refused_offline() {
  save_waiting_ = true;
  if (auto* db = slots().dBManager.get()) {
    show(db->errorpan);
    db->start_reconnect();
  }
}

// The counters the start-up could not write back are still only in the old
// snapshot: they go in before anything reads or saves them, or the next
// snapshot would record them as zero. Inside the caller's transaction.
bool SavingLoading::restore_pending_keys() {
  if (!keys_to_restore_) return true;
  return restore_keys(*keys_to_restore_) || store().plays_on_copy();
}

bool SavingLoading::write_snapshot(std::string& text) {
  text = to_json_text(capture());
  return store().set_int("CurPass", kCurrentSeason) && store().set_string("SaveData", text);
}

void SavingLoading::snapshot_landed(const std::string& text) {
  keys_to_restore_.reset();
  save_waiting_ = false;
  save_fault_ = StoreFault::None;
  log_saved(text);
}

void SavingLoading::log_saved(const std::string& saved) {
  if (saved.size() <= kLoggedSnapshotBytes) {
    log("Saved: " + saved);
  } else {
    log("Saved: " + utf8::first_bytes(saved, kLoggedSnapshotBytes) + "... (" + std::to_string(saved.size()) +
        " bytes)");
  }
}

// Nothing of the change landed and the live state is as before it, so no
// snapshot is left waiting for it; the player tapped for it and is told each
// time why nothing happened.
void SavingLoading::change_failed(const std::string& what, StoreFault fault, bool tell) {
  if (fault == StoreFault::None) fault = StoreFault::Io;
  log(what + ": not saved (" + fault_name(fault) + "); nothing was taken or given" +
      (tell ? "" : " (the player was told for the change before it)"));
  if (tell) tell_not_saved(fault);
}

void SavingLoading::change_kept_unsaved(StoreFault fault) { save_failed(fault); }

void SavingLoading::tell_not_saved(StoreFault fault) {
  if (auto* menu = slots().mainMenu.get()) {
    // Before the player has chosen a language the English text is shown:
    // this one must not be missed.
    const LocalizedText& message = not_saved_text(fault);
    menu->NotificationStart(message.pick(store().get_string("Language")).value_or(message.english()));
  }
}

// The snapshot stays waiting (the next Saving, a reconnect check or the retry
// below writes it); the player is told once, in their language, when saving
// starts to fail, and the log tells each kind of failure once.
void SavingLoading::save_failed(StoreFault fault) {
  if (fault == StoreFault::None) fault = StoreFault::Io;
  const bool newly_failing = save_fault_ == StoreFault::None;
  save_waiting_ = true;
  save_fault_ = fault;
  if (std::find(logged_faults_.begin(), logged_faults_.end(), fault) == logged_faults_.end()) {
    logged_faults_.push_back(fault);
    log(std::string("Saving failed (") + fault_name(fault) + "); the snapshot waits and is written again later");
  }
  if (newly_failing) tell_not_saved(fault);
  if (!retry_running_) start_routine(RetrySave(), "RetrySave");
}

// Every 3 seconds while a write failure keeps the snapshot waiting: the disk
// may have been freed or the other program closed. Offline waits are the
// reconnect check's. The player, told that saving failed, is told when a
// snapshot is written again.
Routine SavingLoading::RetrySave() {
  retry_running_ = true;
  while (save_waiting_ && save_fault_ != StoreFault::None) {
    co_await seconds(3);
    if (save_waiting_ && save_fault_ != StoreFault::None && device().network_available()) Saving();
  }
  retry_running_ = false;
  if (save_fault_ == StoreFault::None) tell_player(text("save.resumed"));
}

// What the store found about its file. Back on the file after a fault: the
// store already holds the live state, a waiting snapshot is written now.
void SavingLoading::store_notice(const StoreNotice& notice) {
  switch (notice.kind) {
    case StoreNotice::Kind::None: return;
    case StoreNotice::Kind::Resumed:
      log("the store can be written again");
      save_fault_ = StoreFault::None;
      if (save_waiting_) Saving();
      // A running retry sees the fault gone and tells the player itself.
      if (!retry_running_ && save_fault_ == StoreFault::None) tell_player(text("save.resumed"));
      return;
    case StoreNotice::Kind::Rewritten: tell_player(text("save.rewritten")); return;
    case StoreNotice::Kind::Lost: save_failed(notice.fault); return;
  }
}

// Before the player has chosen a language the English text is shown: these
// ones must not be missed.
void SavingLoading::tell_player(const LocalizedText& message) {
  if (auto* menu = slots().mainMenu.get())
    menu->NotificationStart(message.pick(store().get_string("Language")).value_or(message.english()));
}

void SavingLoading::Loading() {
  const std::string text = store().get_string("SaveData");
  if (text.empty()) {
    first_run();
    common_finish();
    return;
  }
  SaveData data;
  std::string error;
  if (!parse_save_data(text, data, error)) {
    // A damaged save must never keep the player on the sign-in panel, and must
    // never be thrown away: keep the text beside the store and start afresh.
    keep_unreadable(text, error);
    first_run();
    common_finish();
    return;
  }
  auto* shop = slots().knifeshop.get();
  if (shop && !shop->itemHolderList.empty()) {
    log("COUNT NOT NULL");
    common_finish();
    return;
  }
  restore(data);
  common_finish();
}

// Every restored key in one transaction: after a kill or a failed write the
// store holds all of them or none (and one commit is cheaper than fourteen).
bool SavingLoading::restore_keys(const SaveData& d) {
  StoreTransaction tx(store());
  const bool ok = write_restored_keys(d);
  return tx.commit() && ok;
}

bool SavingLoading::write_restored_keys(const SaveData& d) {
  ProfileStore& s = store();
  bool ok = true;
  for (const SaveField& f : save_fields()) {
    if (f.link != StoreLink::Key && f.link != StoreLink::Season) continue;
    std::visit(Overloaded{[&](int SaveData::*p) { ok = s.set_int(f.key, d.*p) && ok; },
                          [&](std::string SaveData::*p) {
                            // A name from an older build may hold what names no longer may.
                            const std::string value = p == &SaveData::name ? clean_nickname(d.*p) : d.*p;
                            ok = s.set_string(f.key, value) && ok;
                          },
                          [](auto) {}},
               f.member);
  }
  return ok;
}

// The store cannot write now, so nothing of this session will be saved
// either: the player is told here, once (a failing save then adds nothing).
void SavingLoading::restore_failed(const SaveData& d, StoreFault fault) {
  ProfileStore& s = store();
  if (fault == StoreFault::None) fault = StoreFault::Io;
  log(std::string("the snapshot could not be written back into the store (") + fault_name(fault) + ")");
  // A session on a copy holds the keys in the copy; otherwise they wait.
  if (!s.plays_on_copy()) keys_to_restore_ = d;
  if (save_fault_ == StoreFault::None)
    if (auto* menu = slots().mainMenu.get()) {
      const LocalizedText& message = not_saved_text(fault);
      menu->NotificationStart(message.pick(s.get_string("Language")).value_or(message.english()));
    }
  save_fault_ = fault;
}

void SavingLoading::restore(const SaveData& d) {
  ProfileStore& s = store();
  {
    // The start-up goes on while the keys are written; a refusal is told
    // when the store answers (at once, headless).
    StoreTransaction tx(s);
    const bool written = write_restored_keys(d);
    ProfileStore* st = &s;
    tx.commit_then([d, written, st](bool landed) {
      if (landed && written) return;
      if (SavingLoading* save = slots().saveload.get()) save->restore_failed(d, st->last_fault());
    });
  }

  auto* road = slots()._trophyroad.get();
  auto* pass = slots()._tovakpass.get();
  for (const SaveField& f : save_fields())
    if (auto* p = std::get_if<std::vector<int> SaveData::*>(&f.member))
      if (std::vector<int>* live = live_list(*p)) *live = d.**p;
  if (!s.has_key("CurPass") || s.get_int("CurPass") != kCurrentSeason)
    if (pass) pass->ResetPass2();

  auto* shop = slots().knifeshop.get();
  if (shop) {
    for (std::size_t i = 0; i < d.shopList.size(); ++i) {
      const Tovakers& saved = d.shopList[i];
      if (!saved.bought) continue;  // never written by Saving; never let it overwrite
      // An entry written without its skin list keeps the scene's.
      const bool has_skins = std::find(d.skins_missing.begin(), d.skins_missing.end(), i) == d.skins_missing.end();
      for (Tovakers& live : shop->knifelist) {
        if (live.knifeID != saved.knifeID) continue;
        for (const TovakerField& f : tovaker_fields()) {
          if (!f.restored) continue;
          if (f.member == decltype(f.member){&Tovakers::skins} && !has_skins) continue;
          std::visit([&](auto p) { live.*p = saved.*p; }, f.member);
        }
        // The bars are fractions; a hand-edited or older save may hold anything.
        live.fillamountrank = clamp01(live.fillamountrank);
        live.fillamountpower = clamp01(live.fillamountpower);
        if (live.choosen && sound_on() && shop->PersSpeak)
          for (const std::string& clip : shop->pers_audio)
            if (clip == live.weapName) shop->PersSpeak->play_sound(clip);
      }
    }
  }
  log("LOADED");

  auto* lang = slots().localManager.get();
  if (s.has_key("Language")) {
    if (lang) lang->SetLanguage(s.get_string("Language"));
  } else {
    if (lang) lang->LanguageBegin();
    if (shop) shop->FillList();
  }
  auto* prof = slots().profileManager.get();
  if (prof) prof->FillProfile();
  if (road)
    for (int step : road->gettr) {
      if (step == 155) s.set_int("MultP", 10);
      else if (step == 121) s.set_int("MultP", 8);
      else if (step == 101) s.set_int("MultP", 6);
    }
  if (prof) prof->SetAvatar(s.has_key("Avatar") ? s.get_int("Avatar") : 0);
}

void SavingLoading::first_run() {
  auto* aut = slots().rankManager.get();
  auto* shop = slots().knifeshop.get();
  if (aut) hide(aut->autpan);
  if (shop) hide(shop->PersMenuContent);
  if (aut) show(aut->inputnamepan);
  if (auto* lang = slots().localManager.get()) lang->LanguageBegin();
  store().set_int("GoToTimer", 1);
  log("2solve");
  if (shop) shop->FillList();
}

void SavingLoading::common_finish() {
  if (auto* m = slots().menuChanger.get()) m->ChangeColor();
  if (auto* g = slots().bundleGenerator.get()) g->GetSkins();
  auto* menu = slots().mainMenu.get();
  if (menu) menu->checkmoneyandgems();
  if (auto* shop = slots().knifeshop.get()) {
    shop->TotalCupsChecker();
    shop->CheckToken();
  }
  if (auto* pass = slots()._tovakpass.get()) pass->buypasscheck();
  if (menu) menu->CheckActiveMode();
  if (auto* ads = slots().adsManager.get()) ads->AdsInit();
}

void SavingLoading::keep_unreadable(const std::string& text, const std::string& reason) {
  log("SaveData unreadable (" + reason + "); kept as " + keep_beside_store(text) + " in the data folder; starting as a first run");
}

std::string SavingLoading::keep_beside_store(const std::string& text) {
  namespace fs = std::filesystem;
  const std::string& dir = services().data_dir;
  if (dir.empty()) return "nothing (no data folder)";
  std::error_code ec;
  // The same damaged text found at every start is kept once.
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (entry.path().filename().string().rfind("SaveData-unreadable-", 0) != 0) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string existing((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (existing == text) return entry.path().filename().string();
  }
  std::string stamp = device().local_now().to_text();  // "2026-12-23 13:05:09"
  for (char& c : stamp) c = c == ' ' ? '_' : c == ':' ? '-' : c;
  fs::path target = fs::path(dir) / ("SaveData-unreadable-" + stamp + ".json");
  for (int n = 2; fs::exists(target, ec); ++n)
    target = fs::path(dir) / ("SaveData-unreadable-" + stamp + "-" + std::to_string(n) + ".json");
  // Written beside and renamed, so the kept copy is never half a file.
  fs::path temp = target;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) return "nothing (the copy could not be written)";
  }
  fs::rename(temp, target, ec);
  if (ec) return "nothing (" + ec.message() + ")";
  return target.filename().string();
}

void SavingLoading::delete_() { start_routine(relog(), "relog"); }

// The zeros of the pass and the blank snapshot land together, two seconds on,
// or not at all: a reset the disk refused must not look done and then come
// back at the next start (or be saved half by a later snapshot).
Routine SavingLoading::relog() {
  co_await seconds(2);
  {
    StoreTransaction wipe(store());
    const bool written = store().set_int("Tier", 0) && store().set_int("ActPass", 0) &&
                         store().set_int("Token", 0) && store().set_string("SaveData", "");
    if (!(written && wipe.commit())) {
      const StoreFault fault = store().last_fault();
      change_failed("account reset", fault);
      co_return;
    }
  }
  if (auto* pass = slots()._tovakpass.get()) {
    pass->gettr.clear();
    pass->gettr2.clear();
  }
  co_await seconds(1);
  scene_reload();
}

}  // namespace plonky
