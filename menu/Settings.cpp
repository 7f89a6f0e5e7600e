/*
 * Keeps the panel's switches, labels and language sub-panel in step with the store. At start,
 * SoundCheck turns the stored values into shown switches and a music level; the two OnOff methods
 * then work the other way, reading which switch is shown and writing the store. Texts are picked
 * by the stored "Language" at the moment they are set, so a new language appears only when a label
 * is set again.
 */
#include "menu/Settings.h"

#include "core/TextTable.h"

namespace plonky {

namespace {

// A switch state counts as shown by its own flag, so the switches keep their
// state while the panel itself is closed.
bool on(const SceneObject* o) { return o && o->active_self(); }

}  // namespace

void Settings::describe(Describe<Settings>& d) {
  d.field("Content", &Settings::Content)
      .field("LanguagePan", &Settings::LanguagePan)
      .field("fakeback", &Settings::fakeback)
      .field("musicon", &Settings::musicon)
      .field("musicoff", &Settings::musicoff)
      .field("soundon", &Settings::soundon)
      .field("soundoff", &Settings::soundoff)
      .field("IFidobj", &Settings::IFidobj)
      .field("IFid", &Settings::IFid)
      .field("checkid", &Settings::checkid)
      .field("title", &Settings::title)
      .field("yottxt", &Settings::yottxt)
      .op("SoundCheck", &Settings::SoundCheck)
      .op("SoundOnOff", &Settings::SoundOnOff)
      .op("MusicOnOff", &Settings::MusicOnOff)
      .op("LanguageOpen", &Settings::LanguageOpen)
      .op("LanguageClosed", &Settings::LanguageClosed)
      .op("IDcheck", &Settings::IDcheck)
      .op("CHETAK", &Settings::CHETAK);
}

void Settings::on_start() {
  set_title("settings.title");
  hide(fakeback);
  SoundCheck();
}

void Settings::set_title(const char* id) {
  if (auto t = text(id).pick(store().get_string("Language"))) set_label(title, *t);
}

void Settings::set_music_db(float db) {
  if (Audio* audio = services().audio) audio->set_music_volume_db(db);
}

void Settings::SoundCheck() {
  // Written only when the key is absent, so a stored 0 survives a restart.
  if (!store().has_key("Sound")) store().set_int("Sound", 1);
  const bool sound = store().get_int("Sound") != 0;
  set_shown(soundon, sound);
  set_shown(soundoff, !sound);
  const bool music_off = store().get_int("Music") == 1;
  set_shown(musicon, !music_off);
  set_shown(musicoff, music_off);
  // Sets the level as well as the switches, so the stored choice takes hold without a press.
  set_music_db(music_off ? kMusicOffDb : kMusicOnDb);
}

void Settings::SoundOnOff() {
  // The shown switch decides, not the store, so SoundCheck has to run first; with neither switch
  // shown, a press does nothing.
  if (on(soundon)) {
    hide(soundon);
    show(soundoff);
    store().set_int("Sound", 0);
  } else if (on(soundoff)) {
    show(soundon);
    hide(soundoff);
    store().set_int("Sound", 1);
  }
}

void Settings::MusicOnOff() {
  if (on(musicon)) {
    hide(musicon);
    show(musicoff);
    store().set_int("Music", 1);
    // The level must change here too, since storing the flag alone would not be heard until the
    // next SoundCheck.
    set_music_db(kMusicOffDb);
  } else if (on(musicoff)) {
    show(musicon);
    hide(musicoff);
    store().set_int("Music", 0);
    set_music_db(kMusicOnDb);
  }
}

void Settings::LanguageOpen() {
  show(LanguagePan);
  hide(Content);
  show(fakeback);
  set_title("settings.language_title");
}

void Settings::LanguageClosed(bool /*begin*/) {
  hide(LanguagePan);
  show(Content);
  hide(fakeback);
  set_title("settings.title");
  // A language may have been picked in the sub-panel: the cheat label follows it.
  if (cheat_label_) cheat_label(cheat_label_);
}

void Settings::cheat_label(const char* id) {
  // Only the pointer is kept for LanguageClosed to reuse, so the id must outlive this object, as a
  // string literal does.
  cheat_label_ = id;
  const LocalizedText& t = text(id);
  // A text with no English either gives an empty label instead of a null string.
  set_label(yottxt, t.pick(store().get_string("Language")).value_or(t.english() ? t.english() : ""));
}

void Settings::IDcheck() {
  if (checkid) {
    hide(IFidobj);
    checkid = false;
    return;
  }
  show(IFidobj);
  if (IFid) {
    // The input part is optional and has to exist before its text can be set.
    if (!IFid->input) IFid->input.emplace();
    // Read again on each opening, so the field shows the identifier stored at that moment.
    IFid->input->text = store().get_string("googleid");
    IFid->mark_layout_dirty();
  }
  checkid = true;
}

void Settings::CHETAK() {
  if (!store().has_key("CHEAT")) {
    store().set_int("CHEAT", 1);
    cheat_label("settings.cheat_on");
  }
  if (store().get_int("CHEAT") == 1) {
    store().set_int("CHEAT", 0);
    cheat_label("settings.cheat_off");
  } else {
    store().set_int("CHEAT", 1);
    cheat_label("settings.cheat_on");
  }
}

}  // namespace plonky
