#include "core/SavingLoading.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "boxes/AdsManager.h"
#include "boxes/SkinsGenerator.h"
#include "core/AutManager.h"
#include "core/ManagerDataBase.h"
#include "effects/MenuChanger.h"
#include "menu/Languages.h"
#include "menu/MajorSc.h"
#include "roster/MainShop.h"
#include "roster/ManageProf.h"
#include "tracks/roadtotrophy.h"
#include "tracks/tovakpass.h"

namespace plonky {

namespace {
// The season whose pass progress a snapshot holds; an older one resets the pass.
constexpr int kCurrentSeason = 24;
}  // namespace

void SavingLoading::describe(Describe<SavingLoading>& d) {
  d.field("save_waiting", &SavingLoading::save_waiting_)
      .op("Saving", &SavingLoading::Saving)
      .op("Loading", &SavingLoading::Loading)
      .op("delete", &SavingLoading::delete_)
      .routine("relog", &SavingLoading::relog);
}

void SavingLoading::on_register() { slots().saveload.claim(this, log_sink()); }
void SavingLoading::on_destroy() { slots().saveload.release(this); }

SaveData SavingLoading::capture() {
  SaveData d;
  if (auto* shop = slots().knifeshop.get())
    for (const Tovakers& t : shop->knifelist)
      if (t.bought) d.shopList.push_back(t);
  ProfileStore& s = store();
  d.name = s.get_string("username");
  d.money = s.get_int("Coins");
  d.crystals = s.get_int("Crystals");
  d.totalcups = s.get_int("TotalCups");
  d.tkb = s.get_int("TovakB");
  d.bib = s.get_int("BigB");
  d.meb = s.get_int("MegaB");
  d.coln = s.get_int("Colorname");
  d.donate = s.get_int("donate");
  d.ads = s.get_int("noads");
  d.curpass = kCurrentSeason;
  d.token = s.get_int("Token");
  d.tier = s.get_int("Tier");
  d.pass = s.get_int("ActPass");
  d.ban = s.has_key("Ban") ? 1 : 0;
  if (auto* road = slots()._trophyroad.get()) d.gottr = road->gettr;
  if (auto* pass = slots()._tovakpass.get()) {
    d.gotpas = pass->gettr;
    d.gotpas2 = pass->gettr2;
  }
  return d;
}

void SavingLoading::Saving() {
  auto* db = slots().dBManager.get();
  if (!device().network_available()) {
    save_waiting_ = true;
    if (db) {
      show(db->errorpan);
      db->start_routine("ReconnectRoutine");
    }
    return;
  }
  store().set_int("CurPass", kCurrentSeason);
  SaveData d = capture();
  store().set_string("SaveData", to_json_text(d));
  save_waiting_ = false;
  log("Saved: " + store().get_string("SaveData"));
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

void SavingLoading::restore(const SaveData& d) {
  ProfileStore& s = store();
  s.set_int("Coins", d.money);
  s.set_int("Crystals", d.crystals);
  s.set_int("TotalCups", d.totalcups);
  s.set_string("username", d.name);
  s.set_int("noads", d.ads);
  s.set_int("donate", d.donate);
  s.set_int("Colorname", d.coln);
  s.set_int("TovakB", d.tkb);
  s.set_int("BigB", d.bib);
  s.set_int("MegaB", d.meb);
  s.set_int("Token", d.token);
  s.set_int("Tier", d.tier);
  s.set_int("CurPass", d.curpass);
  s.set_int("ActPass", d.pass);

  auto* road = slots()._trophyroad.get();
  auto* pass = slots()._tovakpass.get();
  if (road) road->gettr = d.gottr;
  if (pass) {
    pass->gettr = d.gotpas;
    pass->gettr2 = d.gotpas2;
  }
  if (!s.has_key("CurPass") || s.get_int("CurPass") != kCurrentSeason)
    if (pass) pass->ResetPass2();

  auto* shop = slots().knifeshop.get();
  if (shop) {
    for (const Tovakers& saved : d.shopList) {
      if (!saved.bought) continue;  // never written by Saving; never let it overwrite
      for (Tovakers& live : shop->knifelist) {
        if (live.knifeID != saved.knifeID) continue;
        live.knifeID = saved.knifeID;
        live.choosenum = saved.choosenum;
        live.cups = saved.cups;
        live.rank = saved.rank;
        live.powerpoint = saved.powerpoint;
        live.power = saved.power;
        live.fillamountrank = saved.fillamountrank;
        live.fillamountpower = saved.fillamountpower;
        live.bought = saved.bought;
        live.choosen = saved.choosen;
        live.starpower = saved.starpower;
        live.gadjet = saved.gadjet;
        live.skins = saved.skins;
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

void SavingLoading::delete_() {
  store().set_int("Tier", 0);
  store().set_int("ActPass", 0);
  store().set_int("Token", 0);
  if (auto* pass = slots()._tovakpass.get()) {
    pass->gettr.clear();
    pass->gettr2.clear();
  }
  start_routine(relog(), "relog");
}

Routine SavingLoading::relog() {
  co_await seconds(2);
  store().set_string("SaveData", "");
  co_await seconds(1);
  scene_reload();
}

}  // namespace plonky
