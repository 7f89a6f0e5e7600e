// The settings panel and the button sounds in a whole headless game: what a
// fresh install writes, the switches and the music level across restarts, the
// identifier toggle, the cheat toggle, the language sub-panel's title, and the
// one source every button sound plays on.
#include "menu/Settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameApp.h"
#include "menu/ButtonsAudio.h"
#include "menu/Languages.h"
#include "roster/MainShop.h"
#include "tests/support/HeadlessGame.h"

namespace plonky {
namespace {

// Shown by its own flag: the panel itself is closed in these tests.
bool on(const SceneObject* o) { return o && o->active_self(); }

// Each test gets a game started from scratch. The accessors look their objects up through slots()
// or the app at every call, so a test can use them on both sides of restart() without holding a
// reference across it.
class SettingsGame : public ::testing::Test {
 protected:
  // ASSERT_TRUE here is fatal for the test: when the start fails, gtest skips the body, and the
  // body may rely on a running game.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(game_.start(error)) << error;
    game_.frames(2);  // the start steps have run
  }
  // Restarts the app inside the same HeadlessGame, so whatever a test expects afterwards has to
  // come back out of the profile store. The two frames let the start steps run again, as in
  // SetUp().
  void restart() {
    std::string error;
    ASSERT_TRUE(game_.app().restart(error)) << error;
    game_.frames(2);
  }

  Settings& settings() { return *slots().settingsManager.get(); }
  ButtonsAudio& clicks() { return *slots().buttonsAudio.get(); }
  ProfileStore& store() { return game_.app().store(); }
  float music_db() { return game_.app().audio().music_volume_db(); }

  testing_support::HeadlessGame game_;
};

// Covers both halves of each switch, since the on and off pictures are separate objects and
// exactly one of the two has to show.
TEST_F(SettingsGame, AFreshInstallTurnsSoundOnWithMusicAtMinusFive) {
  EXPECT_TRUE(store().has_key("Sound"));
  EXPECT_EQ(store().get_int("Sound"), 1);
  EXPECT_FALSE(store().has_key("Music"));  // music on is "Music" read as 0, never written
  EXPECT_EQ(music_db(), Settings::kMusicOnDb);
  EXPECT_TRUE(on(settings().soundon));
  EXPECT_FALSE(on(settings().soundoff));
  EXPECT_TRUE(on(settings().musicon));
  EXPECT_FALSE(on(settings().musicoff));
  EXPECT_FALSE(on(settings().fakeback));
}

TEST_F(SettingsGame, MusicSwitchedOffStaysOffAtMinusEightyAfterARestart) {
  settings().MusicOnOff();
  // "Music" is stored the opposite way round from "Sound": 1 means switched off here, while 1
  // means switched on there.
  EXPECT_EQ(store().get_int("Music"), 1);
  EXPECT_EQ(music_db(), Settings::kMusicOffDb);
  restart();
  EXPECT_EQ(music_db(), Settings::kMusicOffDb);
  EXPECT_FALSE(on(settings().musicon));
  EXPECT_TRUE(on(settings().musicoff));
  // Switching back writes 0 and does not delete the key, so the store now differs from a fresh
  // install although the music sounds the same.
  settings().MusicOnOff();
  EXPECT_EQ(store().get_int("Music"), 0);
  EXPECT_EQ(music_db(), Settings::kMusicOnDb);
  EXPECT_TRUE(on(settings().musicon));
}

// Silence is measured as an unchanged count of played clips, with three of the button sounds
// standing in for the rest.
TEST_F(SettingsGame, SoundOffIsKeptOverARestartAndSilencesEveryButton) {
  settings().SoundOnOff();
  EXPECT_EQ(store().get_int("Sound"), 0);
  restart();
  EXPECT_EQ(store().get_int("Sound"), 0);  // written once only, when missing
  EXPECT_FALSE(on(settings().soundon));
  EXPECT_TRUE(on(settings().soundoff));
  // Counted after the restart, so anything played while the game was starting does not disturb the
  // comparison.
  const std::size_t before = game_.app().audio().played().size();
  clicks().ClickBtn();
  clicks().BackBtn();
  clicks().UpgradeBtn();
  EXPECT_EQ(game_.app().audio().played().size(), before);
  // Turning the sound on again shows that the silence came from the switch, because the same
  // ClickBtn() now reaches the audio.
  settings().SoundOnOff();
  EXPECT_EQ(store().get_int("Sound"), 1);
  clicks().ClickBtn();
  EXPECT_EQ(game_.app().audio().played().back(), "click");
}

// The switches decide by which picture is showing, not by the stored number. With both pictures
// hidden there is no state to flip, so neither the store nor the music level may move.
TEST_F(SettingsGame, SwitchesWithNeitherStateShownDoNothing) {
  hide(settings().soundon);
  hide(settings().soundoff);
  hide(settings().musicon);
  hide(settings().musicoff);
  settings().SoundOnOff();
  settings().MusicOnOff();
  EXPECT_EQ(store().get_int("Sound"), 1);
  EXPECT_FALSE(store().has_key("Music"));
  EXPECT_EQ(music_db(), Settings::kMusicOnDb);
}

// Each press is checked in three places: the clip now set on the shared source, the source's own
// record of what it played, and the record of the whole game's audio. A sound sent through some
// other source would fail the first two.
TEST_F(SettingsGame, EachButtonSoundPlaysItsClipOnTheOneSource) {
  struct Case {
    // A pointer to a member function lets one loop press all eight buttons; the call needs the
    // brackets in (clicks().*c.op)().
    void (ButtonsAudio::*op)();
    const char* clip;
  };
  const Case cases[] = {
      {&ButtonsAudio::BackBtn, "backclick"},          {&ButtonsAudio::HomeBtn, "homeclick"},
      {&ButtonsAudio::ClickBtn, "click"},             {&ButtonsAudio::SelectBtn, "selectpers"},
      {&ButtonsAudio::StartMatchBtn, "startmatch"},   {&ButtonsAudio::EndMatchBtn, "endmatch"},
      {&ButtonsAudio::PowerPointsAdd, "powerpointsadd"}, {&ButtonsAudio::UpgradeBtn, "upgradepers"},
  };
  for (const Case& c : cases) {
    (clicks().*c.op)();
    ASSERT_TRUE(clicks().clickbtn && clicks().clickbtn->sound) << c.clip;
    EXPECT_EQ(clicks().clickbtn->sound->clip, c.clip);
    EXPECT_EQ(clicks().clickbtn->sound->played.back(), c.clip);
    EXPECT_EQ(game_.app().audio().played().back(), c.clip);
  }
}

// The identifier is read from the store at each opening. It changes to SECOND while the field is
// hidden, and the next opening has to show that and not the FIRST left in the input.
TEST_F(SettingsGame, TheIdentifierToggleShowsTheCurrentIdAndHidesItAgain) {
  EXPECT_FALSE(on(settings().IFidobj));
  store().set_string("googleid", "FIRST");
  settings().IDcheck();
  EXPECT_TRUE(settings().checkid);
  EXPECT_TRUE(on(settings().IFidobj));
  EXPECT_EQ(settings().IFid->input->text, "FIRST");
  settings().IDcheck();
  EXPECT_FALSE(settings().checkid);
  EXPECT_FALSE(on(settings().IFidobj));
  store().set_string("googleid", "SECOND");
  settings().IDcheck();
  EXPECT_EQ(settings().IFid->input->text, "SECOND");
}

// A missing "CHEAT" key is not treated as "off, so turn it on": the first press writes 0 and says
// CHEAT OFF, and only the second press writes 1.
TEST_F(SettingsGame, TheFirstCheatPressShowsCheatOffThenEachPressAlternates) {
  store().set_string("Language", "English");
  EXPECT_FALSE(store().has_key("CHEAT"));
  const struct {
    int stored;
    const char* label;
  } presses[] = {{0, "CHEAT OFF"}, {1, "CHEAT ON"}, {0, "CHEAT OFF"}, {1, "CHEAT ON"}};
  for (const auto& p : presses) {
    settings().CHETAK();
    EXPECT_EQ(store().get_int("CHEAT"), p.stored);
    EXPECT_EQ(label_of(settings().yottxt), p.label);
  }
  // Before a language is chosen the label still says what happened, in English.
  store().delete_key("Language");
  // The loop ended with 1 stored and CHEAT ON on the label, so this fifth press goes to 0. The
  // changed text proves that the label was written even without a language.
  settings().CHETAK();
  EXPECT_EQ(label_of(settings().yottxt), "CHEAT OFF");
}

// Opening and closing must be exact opposites: the language list and the back button's object
// appear while the ordinary content goes, and closing puts all three back.
TEST_F(SettingsGame, TheLanguageSubPanelSwapsTheContentAndTheTitle) {
  store().set_string("Language", "Russian");
  settings().LanguageOpen();
  EXPECT_TRUE(on(settings().LanguagePan));
  EXPECT_FALSE(on(settings().Content));
  EXPECT_TRUE(on(settings().fakeback));
  EXPECT_EQ(label_of(settings().title), "ЯЗЫК");
  settings().LanguageClosed(true);
  EXPECT_FALSE(on(settings().LanguagePan));
  EXPECT_TRUE(on(settings().Content));
  EXPECT_FALSE(on(settings().fakeback));
  EXPECT_EQ(label_of(settings().title), "НАСТРОЙКИ");
  // Outside the 13 the title keeps what it showed.
  store().set_string("Language", "Klingon");
  // The title still reads as it did after the Russian close, so an unknown language leaves the old
  // text in place instead of blanking it or falling back to English.
  settings().LanguageOpen();
  EXPECT_EQ(label_of(settings().title), "НАСТРОЙКИ");
}

// The button's object name is the English key that SetLanguage() takes, while its text is the
// language's own word for itself. Renaming an object would therefore break more than the look.
TEST_F(SettingsGame, ThePanelsLanguageButtonsAreTheThirteenByNameInTheirOwnWords) {
  Languages& lang = *slots().localManager.get();
  ASSERT_NE(lang.contentoflangpan, nullptr);
  // The order matters as well: entry i is compared with child i of the panel.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"English", "English"}, {"Russian", "Русский"}, {"German", "Deutsch"},     {"French", "Français"},
      {"Spanish", "Español"}, {"Portuguese", "Português"}, {"Italian", "Italiano"}, {"Polish", "Polski"},
      {"Turkish", "Türkçe"},  {"Arabic", "العربية"},   {"Chinese", "中文"},       {"Japanese", "日本語"},
      {"Korean", "한국어"}};
  ASSERT_EQ(lang.contentoflangpan->child_count(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SceneObject* b = lang.contentoflangpan->child(i);
    EXPECT_EQ(b->name, expected[i].first);
    EXPECT_EQ(label_of(b->find_child("Text")), expected[i].second);
  }
  // Choosing a language has to light one button and dim the other twelve, so the pictures of all
  // of them are checked, not just the chosen one.
  lang.SetLanguage("Japanese");
  for (SceneObject* b : lang.contentoflangpan->children())
    EXPECT_EQ(b->image->picture, b->name == "Japanese" ? lang.actbut : lang.nonactbut) << b->name;
  EXPECT_EQ(label_of(lang.contentoflangpan->find("Japanese/Text")), "日本語");  // names never translate
}

// Uses its own game instead of the fixture because it has to sign in first and then restart, so
// that there is a profile to load.
TEST(SettingsStartUp, TheSelectedTovakersVoiceLinePlaysAtTheLoadAfterAFreshInstall) {
  testing_support::HeadlessGame game;
  std::string error;
  ASSERT_TRUE(game.start(error)) << error;
  game.sign_in("Mirra");
  ASSERT_TRUE(game.app().restart(error)) << error;
  game.frames(120);  // the save is loaded one second in
  MainShop& shop = *slots().knifeshop.get();
  std::string selected;
  for (const Tovakers& t : shop.knifelist)
    if (t.choosen) selected = t.weapName;
  ASSERT_FALSE(selected.empty());
  ASSERT_TRUE(shop.PersSpeak && shop.PersSpeak->sound);
  // Comparing the whole list, not just its last entry, proves that the line played exactly once
  // and that no other voice line came before it.
  EXPECT_EQ(shop.PersSpeak->sound->played, std::vector<std::string>{selected});
}

}  // namespace
}  // namespace plonky
