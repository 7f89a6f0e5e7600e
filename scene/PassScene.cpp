/*
 * Prepares a tovakpass window before it draws its track: picture names, the grid borrowed from the
 * shop, the named paid items with their models, and the two rows of tiers read from
 * tracks/pass.json. The track file is read last, so if it fails to load the reason is logged, the
 * looks and paid items stay set and the tier fields keep what they had. Models and PassTemplates
 * are looked up in the scene library, so both must be there before the call.
 */
#include "scene/PassScene.h"

#include "content/content_dir.h"
#include "content/pass_content.h"
#include "content/roster_content.h"
#include "roster/MainShop.h"
#include "tracks/parttovak.h"
#include "tracks/tovakpass.h"

namespace plonky {

namespace {

void log_line(Scene& s, const std::string& line) {
  if (s.services().log) s.services().log->line(line);
}

}  // namespace

void build_pass_track(Scene& s, tovakpass& pass, MainShop& shop, const RosterContent& content) {
  // The looks, painted by the window by these names.
  pass.gettrsp = "PassPlateReady";
  pass.nongetsp = "PassPlateLocked";
  pass.gotsp = "PassPlateDone";
  pass.gettrsp2 = "PassPlatePaidReady";
  pass.nongetsp2 = "PassPlatePaidLocked";
  pass.gotcheck = "PassCheck";
  pass.gotclosed = "PassLock";
  pass.spritecircleact = "PassCircleReached";
  pass.mainmact = "PassButtonPlateReady";
  pass.mainmnonact = "PassButtonPlateIdle";
  pass.mainmcircact = "PassTicketReady";
  pass.mainmcircnonact = "PassTicketIdle";

  // The roster grid serves as the power-point picker.
  pass.ContentPers = shop.Contentunlock;
  pass.ContentPersNative = shop.scrollRect;

  // The named paid items of the roster content, and pass Tovaker A from its skin's owner.
  pass.passSkinA = content.passSkinA;
  pass.passTovakerB = content.passTovakerB;
  pass.passSkinB = content.passSkinB;
  pass.passTovakerA.clear();
  // A skin's id is an index into content.tovakers: id 3 gives the name of tovakers[3]. An id
  // outside the list leaves passTovakerA empty, and if several skins match, the last one wins.
  for (const SkinEntry& skin : content.skins)
    if (skin.name == content.passSkinA && skin.id >= 0 && static_cast<std::size_t>(skin.id) < content.tovakers.size())
      pass.passTovakerA = content.tovakers[static_cast<std::size_t>(skin.id)].weapName;
  pass.persnew.clear();
  if (SceneObject* models = s.library().find_child("Models"))
    for (const std::string& name : {content.passSkinA, content.passTovakerB, content.passSkinB}) {
      // A missing model is left out, not stored as null, so persnew may be shorter than the name
      // list and a position in it does not prove which item it holds.
      if (SceneObject* m = models->find_child(name)) pass.persnew.push_back(m);
      else log_line(s, "pass: no model \"" + name + "\"");
    }

  PassTrack track;
  std::string error;
  if (!load_pass_track(content_dir(&s.services()) + "/tracks/pass.json", track, error)) {
    log_line(s, "pass: " + error);
    return;
  }
  SceneObject* templates = s.library().find_child("PassTemplates");
  auto lookup = [&](const std::vector<std::string>& names, std::vector<SceneObject*>& out) {
    out.clear();
    for (const std::string& name : names) {
      SceneObject* t = templates ? templates->find_child(name) : nullptr;
      if (!t) log_line(s, "pass: no tier template \"" + name + "\"");
      // A missing template is stored as null so that the ones after it keep their position in the
      // name list; the loop over trophyprefabs therefore checks for null.
      out.push_back(t);
    }
  };
  lookup(track.freeTemplates, pass.trophyprefabs);
  // A free reward's tier number sits in the entry's tier circle; the copies keep the link.
  for (SceneObject* t : pass.trophyprefabs)
    if (SceneObject* reward = t ? t->find("#0/#3") : nullptr)
      if (auto* part = reward->get<parttovak>()) part->count = t->find("#0/#4/#0");
  lookup(track.paidTemplates, pass.trophyprefabs2);
  pass.trophyarray = track.trophyarray;
  pass.trophyarray2 = track.trophyarray2;
}

}  // namespace plonky
