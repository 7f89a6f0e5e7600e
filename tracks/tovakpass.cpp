/*
 * Builds the season pass track from templates, paints its entries by progress and claims, and
 * handles the pass purchase, the resets and the two panels a reward may open. Progress sits in the
 * store ("Tier", "ActPass", "Token") and claims in gettr and gettr2; checkroad derives the look
 * from both. BuildArray has to run first, because the other methods find a tier by its child index
 * under Content. checkroad opens the entries up to the reached one, hands the following one to
 * next_tier and the rest to beyond_next_tier, leaving tempid for ScrollToLeft and pcount for the
 * menu button. Purchases and the player's own reset go through a ProfileChange and touch the
 * screen after it has committed.
 */
#include "tracks/tovakpass.h"

#include <algorithm>
#include <array>

#include "boxes/Opencases.h"
#include "core/ProfileChange.h"
#include "core/SavingLoading.h"
#include "core/TextTable.h"
#include "effects/RotateController.h"
#include "effects/rotate.h"
#include "menu/ButtonsAudio.h"
#include "menu/MajorSc.h"
#include "roster/MainShop.h"
#include "roster/RosterTables.h"
#include "core/saturating.h"
#include "tracks/dopitemtk.h"
#include "tracks/parttovak.h"
#include "tracks/pass_parts.h"

namespace plonky {

using namespace passparts;

namespace {

// These four lookups pass null through, so they can be chained: got_of(free_of(reward)) is null
// when the reward, its component or the mark is missing.
parttovak* free_of(SceneObject* reward) { return reward ? reward->get<parttovak>() : nullptr; }
dopitemtk* paid_of(SceneObject* item) { return item ? item->get<dopitemtk>() : nullptr; }
SceneObject* got_of(parttovak* p) { return p ? p->got : nullptr; }
SceneObject* got_of(dopitemtk* p) { return p ? p->got : nullptr; }

// An object's own size: its rectangle, or the size its anchors give it before the first layout.
Vec2 size_of(const SceneObject& o) {
  // A width of 0 counts as not laid out yet. The height is not tested here and {0, 0} is a
  // possible answer, so the caller has to check both sides before dividing by them.
  if (o.rect && o.rect->size.x > 0) return o.rect->size;
  if (o.anchors) return o.anchors->size;
  return {0, 0};
}

}  // namespace

// Ties names to members by pointer, so a string here and its C++ name can differ. The ops are the
// entry points without parameters. The waiting tiers and the saved grid layout are left out: they
// hold only while a panel is open.
void tovakpass::describe(Describe<tovakpass>& d) {
  d.field("trophyprefabs", &tovakpass::trophyprefabs)
      .field("trophyarray", &tovakpass::trophyarray)
      .field("trophyprefabs2", &tovakpass::trophyprefabs2)
      .field("trophyarray2", &tovakpass::trophyarray2)
      .field("Content", &tovakpass::Content)
      .field("ContentPers", &tovakpass::ContentPers)
      .field("ContentParent", &tovakpass::ContentParent)
      .field("ContentPersNative", &tovakpass::ContentPersNative)
      .field("ContentPan", &tovakpass::ContentPan)
      .field("oldback", &tovakpass::oldback)
      .field("newback", &tovakpass::newback)
      .field("winagaistpers", &tovakpass::winagaistpers)
      .field("winagainstperstxt", &tovakpass::winagainstperstxt)
      .field("howmuchgetpers", &tovakpass::howmuchgetpers)
      .field("buypasswin", &tovakpass::buypasswin)
      .field("activatebtn", &tovakpass::activatebtn)
      .field("resetpaspan", &tovakpass::resetpaspan)
      .field("persnew", &tovakpass::persnew)
      .field("passTovakerA", &tovakpass::passTovakerA)
      .field("passSkinA", &tovakpass::passSkinA)
      .field("passTovakerB", &tovakpass::passTovakerB)
      .field("passSkinB", &tovakpass::passSkinB)
      .field("gettrsp", &tovakpass::gettrsp)
      .field("nongetsp", &tovakpass::nongetsp)
      .field("gotsp", &tovakpass::gotsp)
      .field("gettrsp2", &tovakpass::gettrsp2)
      .field("nongetsp2", &tovakpass::nongetsp2)
      .field("gotcheck", &tovakpass::gotcheck)
      .field("gotclosed", &tovakpass::gotclosed)
      .field("spritecircleact", &tovakpass::spritecircleact)
      .field("mainm", &tovakpass::mainm)
      .field("mainmcir", &tovakpass::mainmcir)
      .field("mainmact", &tovakpass::mainmact)
      .field("mainmnonact", &tovakpass::mainmnonact)
      .field("mainmcircact", &tovakpass::mainmcircact)
      .field("mainmcircnonact", &tovakpass::mainmcircnonact)
      .field("howmuchrewgo", &tovakpass::howmuchrewgo)
      .field("howmuchrew", &tovakpass::howmuchrew)
      .field("scrollRect", &tovakpass::scrollRect)
      .field("posx", &tovakpass::posx)
      .field("tempid", &tovakpass::tempid)
      .field("pcount", &tovakpass::pcount)
      .field("gettr", &tovakpass::gettr)
      .field("gettr2", &tovakpass::gettr2)
      .op("BuildArray", &tovakpass::BuildArray)
      .op("checkroad", &tovakpass::checkroad)
      .op("ScrollToLeft", &tovakpass::ScrollToLeft)
      .op("buypassshow", &tovakpass::buypassshow)
      .op("closebuypass", &tovakpass::closebuypass)
      .op("buypasscheck", &tovakpass::buypasscheck)
      .op("buypass", &tovakpass::buypass)
      .op("buypasslevel", &tovakpass::buypasslevel)
      .op("ResetPassPodtv", &tovakpass::ResetPassPodtv)
      .op("CloseResetpan", &tovakpass::CloseResetpan)
      .op("ResetPass", &tovakpass::ResetPass)
      .op("ResetPass2", &tovakpass::ResetPass2)
      .op("CloseRoadTrPodtv", &tovakpass::CloseRoadTrPodtv)
      .op("ClosePowerPointPan", &tovakpass::ClosePowerPointPan);
}

// ---------------------------------------------------------------- the amounts table

std::string tovakpass::free_amount(int tier) {
  // Keyed by the entry's index from 0, not by the number in its circle: index 2 gives "10" and is
  // labelled 3. An empty result tells BuildArray to leave the template's own text.
  switch (tier) {
    case 2: case 14: case 36: case 44: case 52: return "10";
    case 6: case 18: case 26: case 34: return "50";
    case 22: case 62: return "20";
    case 32: case 50: case 64: return "100";
    case 42: return "75";
    case 48: case 56: return "200";
    case 67: case 70: return "500";
    default: return {};
  }
}

std::string tovakpass::paid_amount(int tier) {
  // Same index from 0 as free_amount: index 12 gives "50" on the entry labelled 13.
  switch (tier) {
    case 4: case 8: case 16: case 20: case 24: case 38: return "100";
    case 12: return "50";
    case 28: case 40: case 46: case 54: case 58: return "200";
    case 66: return "300";
    case 68: return "500";
    default: return {};
  }
}

std::string tovakpass::named_item(int tier) const {
  // The name does double duty in BuildArray: it picks the model from persnew by object name and
  // becomes the card's text, so it has to match a model's name exactly.
  if (tier == 0) return passSkinA;
  if (tier == 30) return passTovakerB;
  if (tier == 70) return passSkinB;
  return {};
}

// ---------------------------------------------------------------- entries

SceneObject* tovakpass::entry(int tier) const {
  // The sign is tested before the cast, since a negative tier would turn into a huge unsigned
  // index.
  if (!Content || tier < 0) return nullptr;
  return Content->child(static_cast<std::size_t>(tier));
}

// Path: entry, body (child 0), then the free reward at kFree.
SceneObject* tovakpass::free_reward(int tier) const { return part(entry(tier), {0, kFree}); }

// The paid item is the first child of its holder, where BuildArray instantiates it. An empty
// holder means the tier has no paid reward.
SceneObject* tovakpass::paid_item(int tier) const { return part(entry(tier), {0, kPaidHolder, 0}); }

bool tovakpass::mark_collected(int tier, bool paid) {
  // Only the look changes here. The claimed lists and pcount stay as they are, so a tier that is
  // not also in gettr or gettr2 gets its unclaimed look back at the next checkroad.
  if (paid) {
    SceneObject* item = paid_item(tier);
    if (!item) return false;
    set_interactable(item, false);
    SceneObject* got = got_of(paid_of(item));
    show(got);
    set_picture(got, gotcheck);
    set_picture(item, gotsp);
    set_playing(item, false);
    return true;
  }
  SceneObject* reward = free_reward(tier);
  if (!reward) return false;
  set_interactable(reward, false);
  show(got_of(free_of(reward)));
  set_picture(reward, gotsp);
  return true;
}

void tovakpass::BuildArray() {
  // The entries are built once. With children already in place, a further call only scrolls and
  // refreshes.
  if (Content && Content->child_count() == 0) {
    for (std::size_t i = 0; i < trophyarray.size(); ++i) {
      const int tier = static_cast<int>(i);
      SceneObject* tmpl = at(trophyprefabs, trophyarray[i]);
      if (!tmpl) {
        // A missing template would shift every later tier: keep the place with an empty entry.
        log("BuildArray: tier " + std::to_string(tier) + " has no template " + std::to_string(trophyarray[i]));
        // An empty entry has no body, so refresh_entry leaves it early and does not count it as a
        // reward.
        scene().create("Missing", Content);
        continue;
      }
      SceneObject& e = scene().instantiate(*tmpl, Content, Content->world_position());
      e.name = "Tier" + std::to_string(tier);  // one name per entry, for paths and the log
      e.rotation = {};
      e.scale = {1, 1, 1};
      e.set_active(true);
      SceneObject* body = e.child(0);
      SceneObject* reward = part(&e, {0, kFree});
      parttovak* free = free_of(reward);
      // The component gets the index from 0, the same number that the claimed lists and the
      // store's "Tier" are compared with.
      if (free) free->id_trophy = tier;
      hide(body ? body->child(kMarkHere) : nullptr);

      SceneObject* paid = nullptr;
      // trophyarray2 may be shorter than trophyarray; tiers past its end are treated like -1,
      // without a paid item.
      const int paid_template = i < trophyarray2.size() ? trophyarray2[i] : -1;
      SceneObject* holder = body ? body->child(kPaidHolder) : nullptr;
      if (paid_template != -1 && holder) {
        if (SceneObject* ptmpl = at(trophyprefabs2, paid_template)) {
          paid = &scene().instantiate(*ptmpl, holder, holder->world_position());
          paid->scale = {1, 1, 1};
          paid->set_active(true);
          dopitemtk* item = paid_of(paid);
          // A paid item starts out with its lock showing. The checkroad at the end of this method
          // hides the lock again when the pass is owned.
          show(got_of(item));
          set_picture(paid->child(kPaidMark), gotclosed);
          // Stretched over the holder.
          Anchors fill;
          fill.min = {0, 0};
          fill.max = {1, 1};
          paid->anchors = fill;
          // The rectangle is optional, so it has to exist before its offsets are written.
          if (!paid->rect) paid->rect.emplace();
          paid->rect->offset_min = {0, 0};
          paid->rect->offset_max = {0, 0};
          if (item) item->id_trophy = tier;
        } else {
          log("BuildArray: tier " + std::to_string(tier) + " has no paid template " + std::to_string(paid_template));
        }
      }
      if (tier == 1) show(part(&e, {0, kCircle, 1}));
      // The tier circle numbers the entry as the pass window's tier label counts ("Tier" + 1);
      // that label stops at the top tier, so the entry past it carries a star, not a 71.
      const bool past_top = i + 1 == trophyarray.size() && tier + 1 > kTopTier;
      if (free) set_label(free->count, past_top ? std::string("\u2605") : std::to_string(tier + 1));

      // Amounts are written only where the table has one; elsewhere the text that came with the
      // template stays.
      if (std::string a = free_amount(tier); !a.empty()) set_label(reward ? reward->child(1) : nullptr, a);
      if (std::string a = paid_amount(tier); !a.empty() && paid) set_label(paid->child(kPaidText), a);
      if (std::string name = named_item(tier); !name.empty() && paid) {
        SceneObject* models = paid->child(kPaidModels);
        for (SceneObject* model : persnew) {
          // The search does not stop at the first match, so two models with the same name in
          // persnew would both be placed on the card.
          if (!model || !models || model->name != name) continue;
          SceneObject& m = scene().instantiate(*model, models);
          m.rotation = {};
          m.position = {};
          // A model is drawn for a whole page: scaled to stand in the card's picture place.
          const Vec2 place = size_of(*models), own = size_of(m);
          // All four sides must be positive, or the division below would fail; otherwise the copy
          // keeps its scale.
          if (place.x > 0 && place.y > 0 && own.x > 0 && own.y > 0) {
            // The tighter side decides, which keeps the proportions, and 1.25 lets the model reach
            // a quarter beyond the place on that side. A 200 x 400 model in a 100 x 80 place:
            // min(0.5, 0.2) * 1.25 = 0.25, so it is drawn 50 x 100.
            const float k = std::min(place.x / own.x, place.y / own.y) * 1.25f;
            m.scale = {k, k, 1};
          }
          // Both turning components are switched off before the copy is activated, so the model
          // stands still on its card.
          if (auto* spin = m.get<rotate>()) spin->enabled = false;
          if (auto* turn = m.get<RotateController>()) turn->enabled = false;
          m.set_active(true);
          set_label(paid->child(kPaidText), name);
          if (dopitemtk* item = paid_of(paid)) item->pers_name = name;
        }
      }
    }
  }
  ScrollToLeft();
  checkroad();
}

// ---------------------------------------------------------------- refresh

void tovakpass::refresh_entry(int i, bool pass) {
  // Paints the entry as open first and then corrects it from the claimed lists. checkroad also
  // runs it on the next tier, whose open look and count next_tier takes back afterwards.
  SceneObject* e = entry(i);
  SceneObject* body = e ? e->child(0) : nullptr;
  if (!body) return;
  SceneObject* reward = body->child(kFree);
  SceneObject* paid = paid_item(i);
  dopitemtk* paid_part = paid_of(paid);

  set_fill(part(body, {kBar, 0}), 1);
  set_picture(body->child(kCircle), spritecircleact);
  hide(body->child(kMarkTop));
  hide(body->child(kMarkHere));
  set_interactable(reward, true);
  // The lock is shown first and hidden again below when the pass is owned. Without the pass the
  // item stays locked and is not added to pcount.
  if (paid) {
    set_interactable(paid, pass);
    show(got_of(paid_part));
  }
  set_playing(reward, true);
  // Counted as collectable in advance; a claim found below takes it back. With the pass and a paid
  // item an entry adds 2, and with only its free reward claimed it ends up adding 1.
  ++pcount;
  set_picture(reward, gettrsp);
  if (paid && pass) {
    set_picture(paid, gettrsp2);
    hide(got_of(paid_part));
    set_playing(paid, true);
    ++pcount;
  }
  // Each match lowers pcount, so a tier must stand in gettr at most once: a duplicate would be
  // subtracted twice and the badge would show too few. The same holds for gettr2 below.
  for (int c : gettr) {
    if (c != i) continue;
    set_interactable(reward, false);
    show(got_of(free_of(reward)));
    --pcount;
    set_picture(reward, gotsp);
    set_playing(reward, false);
    hide(body->child(kMarkTop));
  }
  if (paid && pass)
    for (int c : gettr2) {
      if (c != i) continue;
      set_interactable(paid, false);
      SceneObject* got = got_of(paid_part);
      show(got);
      set_picture(got, gotcheck);
      set_picture(paid, gotsp);
      set_playing(paid, false);
      --pcount;
    }
}

// The tier after the reached one: locked, with the token progress on its bar.
void tovakpass::next_tier(int i, bool pass) {
  // Relies on refresh_entry having just run for this entry: the two decrements below undo what
  // that call added to pcount.
  SceneObject* body = part(entry(i), {0});
  if (!body) return;
  MainShop* shop = slots().knifeshop.get();
  // The progress is copied from the shop's own token bar, so that bar must be up to date before
  // checkroad runs. Without a shop or a bar image the fill is 0.
  set_fill(part(body, {kBar, 0}), shop && shop->fillamounttovak && shop->fillamounttovak->image
                                      ? shop->fillamounttovak->image->fill_amount
                                      : 0.f);
  // ScrollToLeft reads this to bring the entry into view.
  tempid = i;
  SceneObject* reward = body->child(kFree);
  set_playing(reward, false);
  set_interactable(reward, false);
  // Paid already this season (before a reset of the pass): it keeps its collected look.
  const bool paid_free = claimed(i, false);
  set_shown(got_of(free_of(reward)), paid_free);
  set_picture(reward, paid_free ? gotsp : nongetsp);
  show(body->child(kMarkTop));
  show(body->child(kMarkHere));
  if (!paid_free) --pcount;  // the refresh counted it as collectable (a collected one it already took back)
  if (SceneObject* paid = paid_item(i)) {
    set_interactable(paid, false);
    set_playing(paid, false);
    const bool paid_paid = pass && claimed(i, true);
    set_picture(paid, paid_paid ? gotsp : nongetsp2);
    if (paid_paid) {
      show(got_of(paid_of(paid)));
      set_picture(got_of(paid_of(paid)), gotcheck);
    }
    // Mirrors the refresh, which counted the paid item only with the pass and only if it was
    // unclaimed. With "Tier" at 5, the pass, paid items throughout and no claims, entries 0 to 6
    // add 14 and this method removes 2, leaving 12 for the six reached tiers.
    if (pass && !paid_paid) --pcount;
  }
  menu_button();
}

// A tier past the next one: locked until "Tier" reaches it. A reward already
// paid in this season (before a reset of the pass) keeps its collected look.
void tovakpass::beyond_next_tier(int i, bool pass) {
  // These entries never went through refresh_entry in this pass of checkroad, so everything it
  // would set is set here and pcount needs no correction.
  SceneObject* body = part(entry(i), {0});
  if (!body) return;
  set_fill(part(body, {kBar, 0}), 0);
  hide(body->child(kMarkTop));
  hide(body->child(kMarkHere));
  SceneObject* reward = body->child(kFree);
  set_playing(reward, false);
  set_interactable(reward, false);
  const bool paid_free = claimed(i, false);
  set_shown(got_of(free_of(reward)), paid_free);
  set_picture(reward, paid_free ? gotsp : nongetsp);
  if (SceneObject* paid = paid_item(i)) {
    set_interactable(paid, false);
    set_playing(paid, false);
    const bool paid_paid = pass && claimed(i, true);
    SceneObject* got = got_of(paid_of(paid));
    if (paid_paid) {
      show(got);
      set_picture(got, gotcheck);
      set_picture(paid, gotsp);
    } else {
      // Without the pass the lock shows, as on every paid item.
      set_shown(got, !pass);
      set_picture(paid, nongetsp2);
    }
  }
}

bool tovakpass::claimed(int tier, bool paid) const {
  const std::vector<int>& list = paid ? gettr2 : gettr;
  return std::find(list.begin(), list.end(), tier) != list.end();
}

bool tovakpass::claimable(int tier, bool paid) const {
  // The range check comes first, so a stale or negative tier is refused before the store is read.
  if (!Content || tier < 0 || static_cast<std::size_t>(tier) >= Content->child_count()) return false;
  const int reached = store().get_int("Tier");
  const int last = static_cast<int>(Content->child_count()) - 1;
  // With the last entry next (or passed) there is no locked tier left: all are open.
  if (tier > reached && !(reached + 1 >= last)) return false;
  if (paid) {
    // A paid reward also needs the pass to be active and an item to exist on that tier.
    if (store().get_int("ActPass") != 1 || !paid_item(tier)) return false;
    return !claimed(tier, true);
  }
  return !claimed(tier, false);
}

void tovakpass::menu_button() {
  // Expects the final pcount. next_tier calls this after its corrections, and the entries beyond
  // do not change the count.
  if (pcount < 1) {
    set_picture(mainm, mainmnonact);
    set_picture(mainmcir, mainmcircnonact);
    hide(howmuchrewgo);
  } else {
    set_picture(mainm, mainmact);
    set_picture(mainmcir, mainmcircact);
    show(howmuchrewgo);
    set_label(howmuchrew, std::to_string(pcount));
  }
}

void tovakpass::checkroad() {
  // Cleared before the Content test, so without a track the count is 0 and not a leftover.
  pcount = 0;
  if (!Content) return;
  const int tier = store().get_int("Tier");
  const bool pass = store().get_int("ActPass") == 1;
  const int last = static_cast<int>(Content->child_count()) - 1;
  for (int i = 0; i <= last; ++i) {
    // The refresh runs before the next-tier test on purpose, because next_tier builds on its
    // result. With "Tier" at 5, entries 0 to 6 are refreshed, 6 is then repainted as the next tier
    // and 7 onward are locked.
    refresh_entry(i, pass);
    if (i != last && tier < last && i == tier + 1) {
      next_tier(i, pass);
      for (int later = i + 1; later <= last; ++later) beyond_next_tier(later, pass);
      return;
    }
  }
  // No next tier: every entry is open and the player stands at the track's
  // end, where it opens (an earlier next tier would leave it at tier 1).
  if (last >= 0) tempid = last;
}

// Brings the next tier into view with the reached one beside it. `posx` is
// its offset in hundredths of the track; the scroll view's position puts the
// entry before it at the track's start edge (until the track's end is reached).
void tovakpass::ScrollToLeft() {
  // Back to the start first, so the early return below leaves the view at the beginning of the
  // track.
  if (scrollRect && scrollRect->scroll) scrollRect->scroll->normalized_x = 0;
  // For tempid 10 this gives 26.5. The scroll position below is worked out from the entry widths
  // instead, not from this value.
  posx = static_cast<float>(tempid) * 2.65f;
  const std::size_t n = Content ? Content->child_count() : 0;
  if (!scrollRect || !scrollRect->scroll || n < 2) return;
  const float before = static_cast<float>(std::max(0, tempid - 1));
  const SceneObject* first = Content->child(0);
  const float w = first && first->rect ? first->rect->size.x : 0.f;
  const float view = scrollRect->rect ? scrollRect->rect->size.x : 0.f;
  float x = 0;
  // The position is a share of the hidden width, not of the whole track, and it takes all entries
  // to be as wide as the first. With 71 entries of 200 in a view of 800, spare is 13400; tempid 10
  // puts 9 entries before the edge, and 1800 / 13400 is about 0.13. A track that fits the view
  // stays at 0.
  if (w > 0 && view > 0) {
    const float spare = static_cast<float>(n) * w - view;
    x = spare > 0 ? before * w / spare : 0.f;
  } else {
    // Not laid out yet: as if three entries showed at once.
    x = n > 3 ? before / static_cast<float>(n - 3) : 0.f;
  }
  // Near the end the share passes 1: in that same track tempid 70 gives 13800 / 13400, which is
  // cut to 1.
  scrollRect->scroll->normalized_x = std::clamp(x, 0.f, 1.f);
  scrollRect->mark_layout_dirty();
}

// ---------------------------------------------------------------- buying

void tovakpass::buypassshow() {
  if (store().get_int("ActPass") != 1) show(buypasswin);
}

void tovakpass::closebuypass() { hide(buypasswin); }

void tovakpass::buypasscheck() {
  // Does nothing until the pass is owned. pay calls it after a purchase so that the offer and its
  // button disappear.
  if (store().get_int("ActPass") == 1) {
    hide(activatebtn);
    hide(buypasswin);
  }
}

void tovakpass::pay(int price, bool tiers) {
  MajorSc* menu = slots().mainMenu.get();
  // The balance is tested before a ProfileChange exists, so a refusal writes nothing. If the
  // language has no text for it, the refusal shows no message.
  if (store().get_int("Crystals") < price) {
    if (auto t = text("pass.not_enough_gems").pick(store().get_string("Language")); t && menu)
      menu->NotificationStart(*t);
    return;
  }
  // The price, the pass and the tiers land with the snapshot, or nothing does.
  ProfileChange change(store(), tiers ? "pass and tiers" : "pass");
  if (menu) menu->GmesAdd(-price);
  store().set_int("ActPass", 1);
  // "Tier" may run past the last entry; checkroad and claimable then treat the whole track as
  // open.
  if (tiers) store().set_int("Tier", add_saturating(store().get_int("Tier"), kTiersBought));
  // The screen follows only once the purchase is stored. The menu is looked up again here instead
  // of reusing the pointer taken before the commit.
  change.on_committed([this] {
    if (MajorSc* m = slots().mainMenu.get()) m->start_gemsanim();
    buypasscheck();
    checkroad();
    log("kek111122");
  });
  change.commit();
}

void tovakpass::buypass() { pay(kPassPrice, false); }

// Not capped at the top tier: tier 65 becomes 75.
void tovakpass::buypasslevel() { pay(kTiersPrice, true); }

// ---------------------------------------------------------------- resets

void tovakpass::ResetPassPodtv() { show(resetpaspan); }

void tovakpass::CloseResetpan() { hide(resetpaspan); }

void tovakpass::reset() {
  // Writes the three progress keys and leaves the claimed lists alone. That lets ResetPass keep
  // the claims while ResetPass2 clears them, and each caller decides whether the writes belong to
  // a ProfileChange.
  store().set_int("Tier", 0);
  store().set_int("ActPass", 0);
  store().set_int("Token", 0);
}

// The player's own reset, within the season: tier, tokens and the pass go back
// to 0, but every reward already paid this season stays paid (it shows as
// collected), so a reset never pays a tier twice.
void tovakpass::ResetPass() {
  ProfileChange change(store(), "pass reset");
  reset();
  // Closing the panel and reloading wait for the commit, so the scene is rebuilt from values that
  // have been stored.
  change.on_committed([this] {
    CloseResetpan();
    scene_reload();
  });
  change.commit();
}

// A new season: everything of the old one goes, the claims too.
void tovakpass::ResetPass2() {
  CloseResetpan();
  reset();
  gettr.clear();
  gettr2.clear();
}

// ---------------------------------------------------------------- panels

void tovakpass::click_sound() {
  if (!sound_on()) return;
  if (ButtonsAudio* audio = slots().buttonsAudio.get()) audio->ClickBtn();
}

void tovakpass::CloseRoadTrPodtv() {
  hide(winagaistpers);
  // The waiting tier is dropped together with the panel, so alternative_tier() is empty once it is
  // closed.
  alternative_tier_.reset();
  store().delete_key("IdPers2");
}

std::string tovakpass::already_have(const std::string& name) const {
  // A language without this text gives an empty message; the caller still gets a string it can
  // show.
  if (auto t = text("pass.already_have").pick(store().get_string("Language"))) return splice(*t, "{name}", name);
  return {};
}

void tovakpass::alternative_reward(int tier, bool paid, const std::string& message) {
  show(winagaistpers);
  // The tier is kept both here and in the store. Each track has its own key, and "its3" records
  // the track: 1 for paid, 0 for free.
  alternative_tier_ = WaitingTier{tier, paid};
  if (paid) {
    store().set_int("IdPers3", tier);
    store().set_int("its3", 1);
  } else {
    store().set_int("IdPers2", tier);
    store().set_int("its3", 0);
  }
  set_label(winagainstperstxt, message);
}

void tovakpass::power_point_picker(int tier, bool paid, const std::string& amount) {
  MainShop* shop = slots().knifeshop.get();
  // Someone can take power points only if they are bought and still below power 9. Without a shop,
  // or with everyone at 9, the tier goes to the alternative reward and the picker stays closed.
  const bool someone = shop && std::any_of(shop->knifelist.begin(), shop->knifelist.end(),
                                           [](const Tovakers& t) { return t.bought && t.power < 9; });
  if (!someone) {
    std::string message;
    if (auto t = text("pass.no_fighter").pick(store().get_string("Language"))) message = splice(*t, "{amount}", amount);
    alternative_reward(tier, paid, message);
    return;
  }
  picker_tier_ = WaitingTier{tier, paid};
  store().set_int(paid ? "IdPowerPoint3" : "IdPowerPoint2", tier);
  // The paid track is marked 2 here, while the alternative panel uses 1; the free track is 0 in
  // both.
  store().set_int("its3", paid ? 2 : 0);
  show(ContentPan);
  if (ContentPers && ContentParent) {
    // The layout is saved only while the grid is still at home. Opening the picker again without
    // closing it would otherwise store the picker's own margins as the native ones.
    if (ContentPers->grid && !picker_moved_) {
      native_cell_ = ContentPers->grid->cell_size;
      native_padding_[0] = ContentPers->grid->padding_left;
      native_padding_[1] = ContentPers->grid->padding_top;
      native_padding_[2] = ContentPers->grid->padding_bottom;
      native_padding_[3] = ContentPers->grid->padding_right;
    }
    picker_moved_ = true;
    ContentPers->set_parent(ContentParent);
    ContentPers->mark_layout_dirty();
  }
  hide(oldback);
  show(newback);
  set_label(howmuchgetpers, amount);
  if (ContentPers && ContentPers->grid) {
    // The right margin is not changed here, though it is saved and put back with the others.
    ContentPers->grid->padding_left = 40;
    ContentPers->grid->padding_top = 80;
    ContentPers->grid->padding_bottom = 80;
    ContentPers->grid->cell_size = kPickerCell;
  }
  show(ContentPers);
  if (ContentParent) {
    if (!ContentParent->rect) ContentParent->rect.emplace();
    ContentParent->rect->offset_min = {1, 1};
    ContentParent->rect->offset_max = {1, 1};
    if (ContentParent->scroll) ContentParent->scroll->normalized_y = 1;
    ContentParent->mark_layout_dirty();
  }
}

void tovakpass::ClosePowerPointPan() {
  hide(ContentPan);
  // picker_moved_ makes sure there is a move to undo. Closing without a previous opening would
  // otherwise write the initial zero cell size and margins into the grid.
  if (ContentPers && ContentPersNative && picker_moved_) {
    ContentPers->set_parent(ContentPersNative);
    ContentPers->set_first_sibling();
    if (ContentPers->grid) {
      ContentPers->grid->cell_size = native_cell_;
      // The saved order is left, top, bottom, right, and it has to match the order used in
      // power_point_picker.
      ContentPers->grid->padding_left = native_padding_[0];
      ContentPers->grid->padding_top = native_padding_[1];
      ContentPers->grid->padding_bottom = native_padding_[2];
      ContentPers->grid->padding_right = native_padding_[3];
    }
    ContentPers->mark_layout_dirty();
    // Cleared only after the layout is back, so the next opening saves the native values afresh.
    picker_moved_ = false;
  }
  show(oldback);
  hide(newback);
  picker_tier_.reset();
  store().delete_key("IdPowerPoint2");
  show(scrollRect);
}

}  // namespace plonky
