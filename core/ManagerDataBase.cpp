#include "core/ManagerDataBase.h"

#include "boxes/AdsManager.h"
#include "core/AutManager.h"
#include "core/SavingLoading.h"
#include "core/TextTable.h"
#include "core/localized_text.h"

namespace plonky {

namespace {

// Keys that every start-up deletes; the snapshot brings the saved ones back.
// The last ones only mean something while the game runs: "Key" marks an ad
// reward on its way to the box opening (left set by a game killed during the
// ad, the next shop box would be taken for an ad's), and the hand-over keys of
// the tracks' picker and alternative-reward panels name the step an open panel
// waits to pay; no panel is open at a start.
const char* const kClearedAtStart[] = {"Coins",  "Crystals",     "TotalCups",     "donate",        "Ban",
                                       "noads",  "Tier",         "Token",         "ActPass",       "HowMuchPlays",
                                       "MultP",  "LastAd",       "LastChat",      "LastSave",      "Key",
                                       "IdPers", "IdPers2",      "IdPers3",       "IdPowerPoint",  "IdPowerPoint2",
                                       "IdPowerPoint3", "its3"};
}  // namespace

void ManagerDataBase::describe(Describe<ManagerDataBase>& d) {
  d.field("errorpan", &ManagerDataBase::errorpan)
      .field("podklstatus", &ManagerDataBase::podklstatus)
      .op("Aut", &ManagerDataBase::Aut)
      .op("Reconnect", &ManagerDataBase::Reconnect)
      .routine("ReconnectRoutine", &ManagerDataBase::ReconnectRoutine);
}

void ManagerDataBase::on_register() {
  slots().dBManager.claim(this, log_sink());
  if (auto shown = text("signin.connecting").pick(store().get_string("Language"))) set_label(podklstatus, *shown);
}

void ManagerDataBase::on_destroy() { slots().dBManager.release(this); }

void ManagerDataBase::Aut() {
  {
    // One commit for the whole wipe, not one a key; nothing waits for it.
    StoreTransaction wipe(store());
    for (const char* key : kClearedAtStart) store().delete_key(key);
    wipe.commit_then([](bool) {});
  }
  start_routine(SignInCheck(), "SignInCheck");
}

Routine ManagerDataBase::SignInCheck() {
  co_await seconds(1);
  if (auto* saveload = slots().saveload.get()) saveload->Loading();
  co_await seconds(0.5);
  // The panel goes 1.5 seconds after Aut, half a second after the load.
  if (auto* aut = slots().rankManager.get()) hide(aut->autpan);
  if (auto* ads = slots().adsManager.get()) ads->TimerGo();
}

void ManagerDataBase::Reconnect() {
  if (!device().network_available()) {
    start_routine("ReconnectRoutine");
    return;
  }
  auto* aut = slots().rankManager.get();
  auto* saveload = slots().saveload.get();
  // A snapshot refused while offline is written now, so offline progress survives.
  if (saveload && saveload->save_waiting()) saveload->Saving();
  // A panel still up means the sign-in sequence has not reached its end, so the scene restarts to
  // run it again.
  if (aut && shown(aut->autpan)) {
    scene_reload();
    return;
  }
  hide(errorpan);
}

Routine ManagerDataBase::ReconnectRoutine() {
  co_await seconds(3);
  Reconnect();
}

}  // namespace plonky
