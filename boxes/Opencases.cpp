/*
 * Drives the screen on which a box is confirmed, opened and revealed: it owns the state of one
 * opening and hands the larger jobs to short-lived helper objects that work on that state.
 * SureOpen sets casecost and whatboxnow; boxop then has the rewards drawn and credited inside one
 * ProfileChange, and the reveal begins only once that change is committed. From there Skip is the
 * single step forward, steered by the shared flags boxopen, trophy and readyclose and the counters
 * sk and ski. The routines at the end time the opening clips and hide TapToSkip for short spells.
 */
#include "boxes/Opencases.h"

#include <algorithm>

#include "boxes/AboutBoxes.h"
#include "boxes/BoxDraw.h"
#include "boxes/BoxPurchase.h"
#include "boxes/BoxRewards.h"
#include "boxes/Reveal.h"
#include "boxes/RevealClose.h"
#include "boxes/RevealSummary.h"
#include "boxes/TovakerReveal.h"
#include "boxes/reveal_helpers.h"
#include "core/ProfileChange.h"
#include "effects/RotateController.h"
#include "menu/MajorSc.h"
#include "menu/WindowManager.h"

namespace plonky {

using namespace boxrules;

using reveal::col;

// Registers members under string names, so renaming a member here does not rename its key.
// BackGroundCheck has two overloads, and the cast selects the one taking a string and four ints;
// without it the member pointer would be ambiguous.
void Opencases::describe(Describe<Opencases>& d) {
  d.field("coins", &Opencases::coins)
      .field("crystals", &Opencases::crystals)
      .field("powerpoints", &Opencases::powerpoints)
      .field("howmuchpoints", &Opencases::howmuchpoints)
      .field("p", &Opencases::p)
      .field("s", &Opencases::s)
      .field("z", &Opencases::z)
      .field("g", &Opencases::g)
      .field("ski", &Opencases::ski)
      .field("sk", &Opencases::sk)
      .field("forpower", &Opencases::forpower)
      .field("forzv", &Opencases::forzv)
      .field("forgad", &Opencases::forgad)
      .field("fornewskin", &Opencases::fornewskin)
      .field("droplist", &Opencases::droplist)
      .field("casecost", &Opencases::casecost)
      .field("whatboxnow", &Opencases::whatboxnow)
      .field("boxopen", &Opencases::boxopen)
      .field("readyclose", &Opencases::readyclose)
      .field("trophy", &Opencases::trophy)
      .field("shopbuy", &Opencases::shopbuy)
      .field("backpos", &Opencases::backpos)
      .field("podtvpan", &Opencases::podtvpan)
      .field("FinishPanDrop", &Opencases::FinishPanDrop)
      .field("DropContent", &Opencases::DropContent)
      .field("ContentEnd", &Opencases::ContentEnd)
      .field("ostalospan", &Opencases::ostalospan)
      .field("ostaloicon", &Opencases::ostaloicon)
      .field("zvsilapan", &Opencases::zvsilapan)
      .field("afterpersonttr", &Opencases::afterpersonttr)
      .field("perscont", &Opencases::perscont)
      .field("persanimobj", &Opencases::persanimobj)
      .field("shadow", &Opencases::shadow)
      .field("shadowpersdrop", &Opencases::shadowpersdrop)
      .field("lightmain", &Opencases::lightmain)
      .field("lightdop", &Opencases::lightdop)
      .field("lightend", &Opencases::lightend)
      .field("lightend2", &Opencases::lightend2)
      .field("lightcoinsend", &Opencases::lightcoinsend)
      .field("endtxt", &Opencases::endtxt)
      .field("backgroundpan", &Opencases::backgroundpan)
      .field("LightTrophy", &Opencases::LightTrophy)
      .field("LightTovak", &Opencases::LightTovak)
      .field("particledroppers", &Opencases::particledroppers)
      .field("particlecoins", &Opencases::particlecoins)
      .field("starpart", &Opencases::starpart)
      .field("TapToSkip", &Opencases::TapToSkip)
      .field("powerpointspan", &Opencases::powerpointspan)
      .field("EndPrefab", &Opencases::EndPrefab)
      .field("flipboxactive", &Opencases::flipboxactive)
      .field("name_drop", &Opencases::name_drop)
      .field("howmuch", &Opencases::howmuch)
      .field("howost", &Opencases::howost)
      .field("powerwho", &Opencases::powerwho)
      .field("zvsilawho", &Opencases::zvsilawho)
      .field("zvsilatext", &Opencases::zvsilatext)
      .field("perscountiz", &Opencases::perscountiz)
      .field("persname", &Opencases::persname)
      .field("podtvcoins", &Opencases::podtvcoins)
      .field("boxpodtvname", &Opencases::boxpodtvname)
      .field("persopis", &Opencases::persopis)
      .field("zvsilaopis", &Opencases::zvsilaopis)
      .field("DropIm", &Opencases::DropIm)
      .field("Zvsilaimg", &Opencases::Zvsilaimg)
      .field("caseinpodtv", &Opencases::caseinpodtv)
      .field("casecostimgpodtv", &Opencases::casecostimgpodtv)
      .field("background", &Opencases::background)
      .field("persmat", &Opencases::persmat)
      .field("flipboxtext", &Opencases::flipboxtext)
      .field("boxinfopan", &Opencases::boxinfopan)
      .field("boxinfotitle", &Opencases::boxinfotitle)
      .field("boxinfotxt", &Opencases::boxinfotxt)
      .field("boxinfoimg", &Opencases::boxinfoimg)
      .field("ClosewithInfoBox", &Opencases::ClosewithInfoBox)
      .field("boxessp", &Opencases::boxessp)
      .field("coins_sp", &Opencases::coins_sp)
      .field("cryst_sp", &Opencases::cryst_sp)
      .field("coins_lit", &Opencases::coins_lit)
      .field("cryst_lit", &Opencases::cryst_lit)
      .field("top", &Opencases::top)
      .field("backbox", &Opencases::backbox)
      .field("backcoin", &Opencases::backcoin)
      .field("zvsilasprite", &Opencases::zvsilasprite)
      .field("gadjetsp", &Opencases::gadjetsp)
      .field("backzv", &Opencases::backzv)
      .field("gradientsp", &Opencases::gradientsp)
      .field("backgad", &Opencases::backgad)
      .field("backgroundgreen", &Opencases::backgroundgreen)
      .field("backgreen", &Opencases::backgreen)
      .field("backblue", &Opencases::backblue)
      .field("backred", &Opencases::backred)
      .field("backpurple", &Opencases::backpurple)
      .field("backyellow", &Opencases::backyellow)
      .field("backhrom", &Opencases::backhrom)
      .field("backhrom2", &Opencases::backhrom2)
      .field("dropmenuanim", &Opencases::dropmenuanim)
      .field("lightpowback", &Opencases::lightpowback)
      .field("lightendback", &Opencases::lightendback)
      .field("contentendanim", &Opencases::contentendanim)
      .field("flipboxpodtv", &Opencases::flipboxpodtv)
      .field("Drop_audio", &Opencases::Drop_audio)
      .field("dropsounds", &Opencases::dropsounds)
      .field("typepers", &Opencases::typepers)
      .field("gadget", &Opencases::gadget)
      .op("SureOpen", &Opencases::SureOpen)
      .op("CloseSure", &Opencases::CloseSure)
      .op("FlipBox", &Opencases::FlipBox)
      .op("OpenAboutBoxesWin", &Opencases::OpenAboutBoxesWin)
      .op("CloseAboutBoxWin", &Opencases::CloseAboutBoxWin)
      .op("OpenBox", &Opencases::OpenBox)
      .op("boxop", &Opencases::boxop)
      .op("Skip", &Opencases::Skip)
      .op("CoinsDrop", &Opencases::CoinsDrop)
      .op("CrystallDrop", &Opencases::CrystallDrop)
      .op("PersDrop", &Opencases::PersDrop)
      .op("WhatGot", &Opencases::WhatGot)
      .op("CloseAll", &Opencases::CloseAll)
      .op("BackGroundCheck",
          static_cast<void (Opencases::*)(std::string, int, int, int, int)>(&Opencases::BackGroundCheck))
      .op("powerpointoff", &Opencases::powerpointoff)
      .routine("anim1", &Opencases::anim1)
      .routine("TapToOpen", &Opencases::TapToOpen)
      .routine("tapskipact", &Opencases::tapskipact)
      .routine("taptoskipoff", &Opencases::taptoskipoff);
}

// Paired with the release in on_destroy, so the slot does not go on naming a controller that has
// been destroyed.
void Opencases::on_register() { slots().boxOpen.claim(this, log_sink()); }
void Opencases::on_destroy() { slots().boxOpen.release(this); }

void Opencases::on_start() {
  hide(lightend);
  hide(lightend2);
  hide(endtxt);
  // Remembers the resting position before the background is moved; BackGroundCheck puts the panel
  // back here for every new backdrop.
  if (backgroundpan) backpos = backgroundpan->position;
  powerpointoff();
  // Emptied first so that the list holds just the tiles found now. Children without an image are
  // left out, because BackGroundCheck repaints every entry.
  background.clear();
  if (backgroundpan)
    for (SceneObject* tile : backgroundpan->children())
      if (tile->image) background.push_back(tile);
  show(TapToSkip);
  hide(ostalospan);
}

// Keeps the lines-left label in step with ski, so code that changes the counter need not touch the
// label. The text is compared first and set only when it differs; a negative ski leaves it as it
// is.
void Opencases::update(float) {
  if (ski < 0 || !howost) return;
  std::string left = std::to_string(ski);
  if (label_of(howost) != left) howost->set_text(std::move(left));
}

// ---------------------------------------------------------------- small helpers

const Drop* Opencases::current_line() const {
  // Null means that sk lies outside droplist, which includes an empty list. The pointer refers
  // into the vector, so it must not be held across a change to droplist; next_line copies the line
  // for that reason.
  if (sk < 0 || static_cast<std::size_t>(sk) >= droplist.size()) return nullptr;
  return &droplist[static_cast<std::size_t>(sk)];
}

void Opencases::sound(const std::string& clip) {
  // An empty clip name counts as no sound, so optional clips need no check at the call.
  if (!Drop_audio || clip.empty() || !sound_on()) return;
  // The sound component is created on first use, so the scene object does not have to bring one.
  if (!Drop_audio->sound) Drop_audio->sound.emplace();
  Drop_audio->sound->clip = clip;
  Drop_audio->play_sound();
}

void Opencases::sound_at(std::size_t index) {
  // An index past the end of dropsounds is silently ignored, so a short list only loses sounds.
  if (index < dropsounds.size()) sound(dropsounds[index]);
}

void Opencases::music_db(float db) {
  if (auto* audio = services().audio) audio->set_music_volume_db(db);
}

void Opencases::play(SceneObject* o, const std::string& clip) {
  if (o) o->play_clip(clip);
}

void Opencases::set_picture(SceneObject* o, const Picture& picture, Color color) {
  // The qualified name reaches the free function; unqualified, the call would find this member
  // again. The tint that follows is applied even when the caller gives no colour: Color{} then
  // replaces whatever tint the object had.
  plonky::set_picture(o, picture);
  tint(o, color);
}

void Opencases::cover_top_bar() {
  if (WindowManager* win = slots().windowManager.get()) hide(win->upline);
}

void Opencases::tint(SceneObject* o, Color color) {
  if (!o) return;
  // Adds an image when there is none, so a plain object can be turned into a coloured area.
  if (!o->image) o->image.emplace();
  o->image->color = color;
}

void Opencases::amount_label(int amount) {
  // These amounts print nothing and leave the label's earlier text in place, so a caller that
  // needs it blank must clear it. An amount of 25 gives "x 25".
  if (amount == 1 || amount == -1 || amount == -2) return;
  set_label(howmuch, "x " + std::to_string(amount));
}

void Opencases::localized_label(SceneObject* o, const LocalizedText& text) {
  // When pick returns nothing for the stored language, the label keeps its text instead of going
  // blank.
  if (auto t = text.pick(store().get_string("Language"))) set_label(o, *t);
}

void Opencases::powerpointoff() {
  for (SceneObject* o : powerpointspan) hide(o);
}

// The drifting background leaves copies of itself in front of it; the first one goes.
void Opencases::clear_background_copy() {
  if (!FinishPanDrop) return;
  SceneObject* first = FinishPanDrop->child(0);
  // Takes at most one object per call. The comparison protects backgroundpan itself, which is the
  // first child once no copy stands before it.
  if (first && first != backgroundpan) scene().destroy(first);
}

// Starts a fresh backdrop: the panel becomes visible, one leftover copy is removed, the tag and
// position return to their starting values, and every tile collected in on_start gets the new
// picture and colour. It also undoes the hiding done by power_point_line.
void Opencases::BackGroundCheck(const Picture& back, Color color) {
  show(backgroundpan);
  clear_background_copy();
  if (backgroundpan) {
    backgroundpan->tag = "Start";
    backgroundpan->position = backpos;
  }
  for (SceneObject* tile : background) set_picture(tile, back, color);
}

void Opencases::BackGroundCheck(std::string back, int red, int green, int blue, int alpha) {
  // Out-of-range console input is pulled to the nearest limit before it becomes a colour: 300
  // turns into 255 and -5 into 0.
  auto clamp = [](int v) { return std::clamp(v, 0, 255); };
  BackGroundCheck(back, col(clamp(red), clamp(green), clamp(blue), clamp(alpha)));
}

// ---------------------------------------------------------------- confirmation panel

void Opencases::SureOpen(int index_box) {
  show(podtvpan);
  // A missing picture is only logged; the panel still opens, with the image it had before.
  if (index_box >= 0 && static_cast<std::size_t>(index_box) < boxessp.size())
    set_picture(caseinpodtv, boxessp[static_cast<std::size_t>(index_box)]);
  else
    log("SureOpen: no box picture " + std::to_string(index_box));
  MajorSc* menu = slots().mainMenu.get();
  // Price label, casecost, currency picture and timer button are set together for each kind of
  // box, so the price shown matches the one stored. One timer button is shown and the other
  // hidden, because the panel may have last served the other kind.
  if (index_box == kMegaBox) {
    set_label(podtvcoins, std::to_string(kMegaBoxPrice));
    casecost = kMegaBoxPrice;
    set_picture(casecostimgpodtv, cryst_lit);
    if (menu) {
      show(menu->timerboxbtn2);
      hide(menu->timerboxbtn);
    }
    localized_label(boxpodtvname, kMegaBoxName);
  } else if (index_box == kBigBox) {
    set_label(podtvcoins, std::to_string(kBigBoxPrice));
    casecost = kBigBoxPrice;
    set_picture(casecostimgpodtv, coins_lit);
    if (menu) {
      show(menu->timerboxbtn);
      hide(menu->timerboxbtn2);
    }
    localized_label(boxpodtvname, kBigBoxName);
  }
  // FlipBox and OpenAboutBoxesWin take the box from here, so it has to be set before either is
  // used.
  whatboxnow = index_box;
  // Always opens on the front face.
  for (SceneObject* face : flipboxactive) {
    // Tested inside the loop, yet the clip plays at most once when the first face is the front: if
    // that face is hidden, the first pass plays the clip and then activates it, so later passes
    // find it active.
    if (!flipboxactive.empty() && flipboxactive.front() && !flipboxactive.front()->active_self())
      play(flipboxpodtv, "boxpodtvflipback");
    if (!face) continue;
    // Faces are told apart by object name: the one called "mininfobox" is hidden and the others
    // are shown.
    face->set_active(face->name != "mininfobox");
  }
}

// Forgets the price and the box along with hiding the panel. Code that still needs the box index
// afterwards must have its own copy, as Reveal::preamble does through its parameter.
void Opencases::CloseSure() {
  casecost = 0;
  whatboxnow = 0;
  hide(podtvpan);
}

void Opencases::FlipBox() {
  // Read before the loop below toggles the faces, since the clip depends on which side was
  // showing. With no faces, or a null first one, this is false and the flip-back clip is chosen.
  const bool front = !flipboxactive.empty() && flipboxactive.front() && flipboxactive.front()->active_self();
  play(flipboxpodtv, front ? "boxpodtvflip" : "boxpodtvflipback");
  for (SceneObject* face : flipboxactive)
    if (face) face->set_active(!face->active_self());
  // Runs on flips in both directions, so the back face's text is renewed for the current box each
  // time.
  if (AboutBoxes* info = slots().boxInfo.get()) info->TranslateInfoBox2(whatboxnow);
}

void Opencases::OpenAboutBoxesWin() {
  const int index = whatboxnow;
  show(boxinfopan);
  // These objects make room for the information window; CloseAboutBoxWin shows the same list
  // again, so the two calls belong together.
  for (SceneObject* o : ClosewithInfoBox) hide(o);
  if (index >= 0 && static_cast<std::size_t>(index) < boxessp.size())
    set_picture(boxinfoimg, boxessp[static_cast<std::size_t>(index)]);
  if (AboutBoxes* info = slots().boxInfo.get()) info->TranslateInfoBox(index);
}

void Opencases::CloseAboutBoxWin() {
  hide(boxinfopan);
  for (SceneObject* o : ClosewithInfoBox) show(o);
}

// ---------------------------------------------------------------- buying or claiming

void Opencases::OpenBox(int index_box) { BoxPurchase(*this).open(index_box); }

void Opencases::boxop(int index_box) {
  // Unknown indexes stop here, before anything is drawn, credited or saved.
  if (index_box != kTovakBox && index_box != kBigBox && index_box != kMegaBox) {
    log("boxop: there is no box " + std::to_string(index_box));
    return;
  }
  // The box's counter, its rewards, the Tovakers it unlocks and the snapshot
  // land together; the reveal starts once they have. A box the game hands out
  // waits for a change still on its way to the disk.
  ProfileChange::when_settled("box", [this, index_box] { draw_box(index_box); });
}

void Opencases::draw_box(int index_box) {
  // Opened before the draw so that the rewards written by draw_and_credit belong to this change
  // and land or fail as one.
  ProfileChange change(store(), "box");
  BoxDraw(*this).draw_and_credit(index_box);
  // Both outcomes are registered before commit, so they are in place when the answer comes. A
  // commit starts the reveal; a rollback discards the drawn lines and the screen never opens. The
  // index is captured by value because this function may have returned by then.
  change.on_committed([this, index_box] { Reveal(*this).preamble(index_box); });
  change.on_rolled_back([this] { BoxDraw(*this).forget_draw(); });
  change.commit();
}

// ---------------------------------------------------------------- the reveal, staged by its parts

void Opencases::Skip() { Reveal(*this).next_line(); }

// With 0 this only displays the current line of the box, already credited by boxop; with 50 it
// credits 50 coins first and then presents them. CrystallDrop does the same for gems.
void Opencases::CoinsDrop(int skolko) { Reveal(*this).single_reward(skolko, false, "CoinsDrop"); }

void Opencases::CrystallDrop(int skolko) { Reveal(*this).single_reward(skolko, true, "CrystallDrop"); }

void Opencases::PersDrop(int whois, int skins) { TovakerReveal(*this).present(whois, skins); }

void Opencases::WhatGot() { RevealSummary(*this).show_summary(); }

void Opencases::CloseAll() { RevealClose(*this).close(); }

// ---------------------------------------------------------------- timed sequences

Routine Opencases::anim1() {
  // Clears the call to tap that preamble wrote into this label.
  set_label(name_drop, "");
  show(lightdop);
  play(dropmenuanim, "222");
  sound_at(1);
  // Gives clip "222" its time before TapToOpen replaces it with "333". boxopen stays true during
  // this wait, so the box still counts as closed.
  co_await seconds(0.3);
  start_routine(TapToOpen(), "TapToOpen");
}

Routine Opencases::TapToOpen() {
  play(dropmenuanim, "333");
  BackGroundCheck(backcoin, col(1, 43, 163, 255));
  set_picture(FinishPanDrop, Picture(), col(0, 72, 177));
  show(ostalospan);
  hide(lightmain);
  hide(lightdop);
  show(shadow);
  // Must come before the Skip below: with boxopen still true, next_line would start anim1 again
  // instead of showing a reward.
  boxopen = false;
  show(howost);
  Skip();  // the first line follows the opening by itself
  // A function becomes a coroutine only if its body contains a coroutine keyword, and this is the
  // only one here. No work follows it.
  co_await next_frame();
}

// next_line starts this beside anim1, and its 0.4 s outlasts the 0.3 s wait there, so TapToSkip
// returns only after the box has opened. For reward lines it spaces the taps.
Routine Opencases::tapskipact() {
  hide(TapToSkip);
  co_await seconds(0.4);
  show(TapToSkip);
}

// The long form of tapskipact, keeping TapToSkip hidden for 4 s.
Routine Opencases::taptoskipoff() {
  hide(TapToSkip);
  co_await seconds(4);
  show(TapToSkip);
}

Routine Opencases::rotateon(SceneObject* a) {
  if (!a) co_return;
  // The id is kept instead of relying on the pointer, because the model may be destroyed during
  // the wait, as next_line does with models in afterpersonttr.
  const SceneObject::Id id = a->id();
  if (a->animator) a->animator->enabled = false;
  if (auto* spin = a->get<RotateController>()) spin->enabled = false;
  co_await seconds(3);
  // Looks the model up again and does nothing if it is gone. Only the animator is switched back
  // on; the RotateController stays disabled.
  if (SceneObject* model = scene().get(id); model && model->animator) model->animator->enabled = true;
}

}  // namespace plonky
