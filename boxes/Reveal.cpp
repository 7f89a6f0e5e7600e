/*
 * Stages the reveal on the state of the Opencases it refers to: the closed box, then one reward
 * line per step, then the summary or the closing. next_line is the dispatcher; it checks the flags
 * in a fixed order and passes a line to the display that fits its DropID, pointswho or howmuch.
 * Single coin or gem rewards take another path: they are credited in a ProfileChange of their own
 * and shown only after it commits. Objects of this class may be temporary, so delayed callbacks
 * hold on to the controller and build a new Reveal.
 */
#include "boxes/Reveal.h"

#include "boxes/BoxRewards.h"
#include "boxes/Opencases.h"
#include "boxes/reveal_helpers.h"
#include "core/ProfileChange.h"
#include "core/TextTable.h"
#include "menu/MajorSc.h"
#include "roster/InfoPers.h"
#include "roster/MainShop.h"

namespace plonky {

using namespace boxrules;

using reveal::col;
using reveal::is_fixed_holder_content;
using reveal::name_of;
using reveal::tovaker_at;

void Reveal::preamble(int index_box) {
  // Resets whatboxnow to 0, so everything below relies on the index_box parameter.
  b.CloseSure();
  b.cover_top_bar();
  show(b.DropIm);
  hide(b.particledroppers);
  hide(b.particlecoins);
  hide(b.starpart);
  b.BackGroundCheck(b.backbox, col(14, 41, 131, 143));
  hide(b.lightcoinsend);
  b.powerpointoff();
  b.set_picture(b.FinishPanDrop, b.top, col(6, 11, 98));
  hide(b.zvsilapan);
  show(b.lightmain);
  hide(b.lightdop);
  hide(b.shadow);
  show(b.FinishPanDrop);
  show(b.DropContent);
  hide(b.howost);
  // Sends the next tap into the opening animation; TapToOpen clears the flag.
  b.boxopen = true;
  // A negative index becomes a huge unsigned number in the cast and fails this test too, so no
  // separate check is needed.
  if (static_cast<std::size_t>(index_box) < b.boxessp.size()) {
    b.set_picture(b.DropIm, b.boxessp[static_cast<std::size_t>(index_box)]);
    b.set_picture(b.ostaloicon, b.boxessp[static_cast<std::size_t>(index_box)]);
  }
  // Russian has its own call; every other value, also one outside the 13, the English.
  const LocalizedText& call = text("reveal.tap_call");
  set_label(b.name_drop, call.pick(b.store().get_string("Language")).value_or(call.english()));
  set_label(b.howmuch, "");
  b.play(b.dropmenuanim, "111");
  b.sound_at(0);
}

void Reveal::next_line() {
  hide(b.particlecoins);
  hide(b.lightcoinsend);
  hide(b.shadowpersdrop);
  if (b.trophy) {
    // Cleared before closing, so the flag cannot carry over into the next reveal.
    b.trophy = false;
    b.CloseAll();
    return;
  }
  show(b.DropIm);
  hide(b.afterpersonttr);
  hide(b.persanimobj);
  if (b.afterpersonttr) {
    // Works on a copy of the child list, so destroying models cannot disturb the loop.
    const std::vector<SceneObject*> models = b.afterpersonttr->children();
    for (SceneObject* m : models)
      if (!is_fixed_holder_content(*m)) b.scene().destroy(m);
  }
  hide(b.perscont);
  if (b.boxopen) {
    b.start_routine(b.anim1(), "anim1");
    b.start_routine(b.tapskipact(), "tapskipact");
    return;
  }
  if (b.ski == 0) {
    if (b.readyclose) {
      b.CloseAll();
    } else {
      b.start_routine(b.tapskipact(), "tapskipact");
      b.WhatGot();
    }
    return;
  }
  if (b.readyclose) {
    b.CloseAll();
    return;
  }

  // Counted down before the lookup, so even a missing line uses up its tap and the reveal still
  // reaches the summary.
  b.ski -= 1;
  b.powerpointoff();
  const Drop* line = b.current_line();
  if (!line) {
    b.log("Skip: no reward line " + std::to_string(b.sk));
    b.sk += 1;
    return;
  }
  const Drop shown_line = *line;  // the displays below may touch the list
  if (shown_line.DropID == 0) {
    b.CoinsDrop(0);
    b.start_routine(b.tapskipact(), "tapskipact");
  }
  if (shown_line.DropID == 1) {
    b.CrystallDrop(0);
    b.start_routine(b.tapskipact(), "tapskipact");
  }
  // pointswho is either the Tovaker the points are for or a mark: -2 brings the star-power card,
  // -3 the gadget card, and -1 none of these.
  if (shown_line.pointswho != -1 && shown_line.pointswho != -2 && shown_line.pointswho != -3 && !b.forpower.empty())
    power_point_line(shown_line);
  if (shown_line.pointswho == -2) card_line(shown_line, true);
  if (shown_line.pointswho == -3) card_line(shown_line, false);
  if (shown_line.howmuch == 1) b.PersDrop(-1, 0);
  // Advanced only after the displays, because CoinsDrop(0) and CrystallDrop(0) find their line
  // through sk.
  b.sk += 1;
}

void Reveal::coins_or_gems_line(bool gems) {
  b.powerpointoff();
  show(b.DropIm);
  show(b.particlecoins);
  if (b.particlecoins) b.particlecoins->play_particles();
  show(b.lightcoinsend);
  hide(b.shadowpersdrop);
  b.sound_at(2);
  if (gems) b.play(b.dropmenuanim, "333");
}

// A single coin or gem reward on the reveal screen. 0 shows the box's own line.
void Reveal::single_reward(int skolko, bool gems, const char* what) {
  if (skolko < 0) {
    b.log(std::string(what) + ": refused a negative amount " + std::to_string(skolko));
    return;
  }
  // Zero never credits: the box's rewards were already credited when it was drawn.
  if (skolko == 0) {
    coins_or_gems_line(gems);
    if (const Drop* line = b.current_line()) {
      b.set_picture(b.DropIm, line->img);
      set_label(b.name_drop, line->DropName);
      b.amount_label(line->howmuch);
    }
    return;
  }
  single_amount(skolko, gems);
}

// A single reward of coins or gems from the road, the pass or an ad.
// It never builds on a change still on its way to the disk: it waits for the answer.
void Reveal::single_amount(int skolko, bool gems) {
  // Captures the controller and not this, since the Reveal made by CoinsDrop or CrystallDrop is
  // gone once that call returns.
  ProfileChange::when_settled(gems ? "gems" : "coins", [&b = b, skolko, gems] { Reveal(b).credit_amount(skolko, gems); });
}

void Reveal::credit_amount(int skolko, bool gems) {
  ProfileChange change(b.store(), gems ? "gems" : "coins");
  if (MajorSc* menu = slots().mainMenu.get()) {
    if (gems) menu->GmesAdd(skolko);
    else menu->MoneyAdd(skolko);
  }
  // Presentation hangs on the commit, so an amount that could not be saved is never shown.
  change.on_committed([&b = b, skolko, gems] { Reveal(b).present_amount(skolko, gems); });
  change.commit();
}

void Reveal::present_amount(int skolko, bool gems) {
  b.powerpointoff();
  show(b.DropIm);
  show(b.particlecoins);
  if (b.particlecoins) b.particlecoins->play_particles();
  show(b.lightcoinsend);
  hide(b.shadowpersdrop);
  b.sound_at(2);
  show(b.FinishPanDrop);
  show(b.DropContent);
  b.cover_top_bar();
  b.play(b.dropmenuanim, "333");
  b.BackGroundCheck(b.backcoin, gems ? col(0, 54, 176, 255) : col(1, 43, 163, 255));
  b.set_picture(b.FinishPanDrop, Picture(), col(0, 72, 177));
  hide(b.lightmain);
  hide(b.lightdop);
  show(b.shadow);
  // Together with trophy below, this makes the next tap close the screen instead of opening a box.
  b.boxopen = false;
  hide(b.ostalospan);
  b.set_picture(b.DropIm, gems ? b.cryst_sp : b.coins_sp);
  b.localized_label(b.name_drop, gems ? kGemsWord : kCoinsWord);
  b.trophy = true;
  // Written directly because amount_label prints nothing for 1, whereas a single reward of 1
  // should read "x 1".
  set_label(b.howmuch, "x " + std::to_string(skolko));
}

void Reveal::power_point_line(const Drop& line) {
  b.start_routine(b.tapskipact(), "tapskipact");
  hide(b.shadow);
  b.play(b.dropmenuanim, "444");
  b.sound_at(3);
  b.play(b.lightpowback, "lightpowkrut");
  b.tint(b.FinishPanDrop, col(92, 72, 215));
  b.set_picture(b.DropIm, line.img);
  set_label(b.name_drop, line.DropName);
  b.amount_label(line.howmuch);
  // Stays hidden until the next BackGroundCheck shows it again; the power-point objects shown
  // below are hidden by powerpointoff at the next line.
  hide(b.backgroundpan);
  b.clear_background_copy();
  for (SceneObject* o : b.powerpointspan) show(o);
  set_label(b.powerwho, name_of(slots().knifeshop.get(), line.pointswho));
}

// The star-power or gadget card.
void Reveal::card_line(const Drop& line, bool star) {
  b.powerpointoff();
  b.BackGroundCheck(star ? b.backzv : b.backgad, col(255, 255, 255, 209));
  b.set_picture(b.FinishPanDrop, b.gradientsp);
  b.start_routine(b.tapskipact(), "tapskipact");
  show(b.zvsilapan);
  const std::vector<int>& list = star ? b.forzv : b.forgad;
  // The position within the list of Tovakers: with z at 1 and forzv holding 4 and 9, the card is
  // for Tovaker 9. A position outside the list leaves the name and description unchanged.
  const int pick = star ? b.z : b.g;
  const MainShop* shop = slots().knifeshop.get();
  if (pick >= 0 && static_cast<std::size_t>(pick) < list.size()) {
    if (const Tovakers* t = tovaker_at(shop, list[static_cast<std::size_t>(pick)])) {
      if (auto* info = slots().personsInfo.get()) info->FillOpisPers(t->knifeID);
      set_label(b.zvsilawho, t->weapName);
    }
  }
  b.play(b.dropmenuanim, "555");
  b.sound(b.gadget);
  // Blanked because the card carries its own labels and the previous line's text would otherwise
  // remain.
  set_label(b.name_drop, "");
  set_label(b.howmuch, "");
  b.set_picture(b.Zvsilaimg, line.img);
  b.localized_label(b.zvsilatext, star ? kStarPowerWord : kGadgetWord);
  b.set_picture(b.DropIm, star ? b.zvsilasprite : b.gadjetsp);
  hide(b.shadow);
}

}  // namespace plonky
