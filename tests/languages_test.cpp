// The interface language: the first guess from the device, the switch, and
// every static label the switch writes.
#include "menu/Languages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/TextTable.h"
#include "core/localized_text.h"
#include "core/AutManager.h"
#include "core/slots.h"
#include "platform/profile_store.h"
#include "roster/ManageProf.h"
#include "tests/support/HeadlessGame.h"

namespace plonky {
namespace {

using testing_support::HeadlessGame;

// Russian serves the first three names, and a language with no mapping comes back as an empty
// string, which the Dutch start further down turns into English labels.
TEST(LanguagesMap, DeviceLanguagesMapOntoTheThirteen) {
  const struct {
    const char* device;
    const char* mapped;
  } cases[] = {
      {"Ukrainian", "Russian"}, {"Belarusian", "Russian"}, {"Russian", "Russian"}, {"Arabic", "Arabic"},
      {"Chinese", "Chinese"},   {"Korean", "Korean"},      {"Portuguese", "Portuguese"},
      {"Dutch", ""},            {"Kazakh", ""},            {"", ""},
      {"english", ""},  // names are matched exactly
  };
  for (const auto& c : cases) EXPECT_EQ(Languages::map_system_language(c.device), c.mapped) << c.device;
}

// A first run on a device in `language`, left on the language chooser.
class FirstRun : public ::testing::Test {
 protected:
  // ASSERT_TRUE returns from start() alone, so a test that called it directly would carry on after
  // a failed start. The 120 frames let start-up reach the language chooser, which the tests below
  // expect to find open.
  void start(const char* device_language) {
    HeadlessGame::Setup setup;
    setup.system_language = device_language;
    std::string error;
    ASSERT_TRUE(game_.start(setup, error)) << error;
    game_.frames(120);
  }
  // Follows the slot without a check, so it may be called only after start() has brought the scene
  // up; the same holds for store().
  Languages& lang() { return *slots().localManager.get(); }
  ProfileStore& store() { return *game_.app().scene().services().store; }
  static std::string label(const SceneObject* o) { return o && o->text ? o->text->text : "<none>"; }
  static std::string table(const char* id, const char* language) {
    return game_texts().find(id)->pick(language).value_or("<none>");
  }
  std::string picture_of(const char* button) {
    SceneObject* b = lang().contentoflangpan2->find_child(button);
    return b && b->image ? b->image->picture : "<none>";
  }

  HeadlessGame game_;
};

// The device guess changes the labels and the lit button without storing anything, so a missing
// Language key still means that the player has made no choice.
TEST_F(FirstRun, UkrainianDeviceStartsInRussianWithLanguageStillAbsent) {
  start("Ukrainian");
  EXPECT_TRUE(lang().languageinput->active_self());
  EXPECT_FALSE(store().has_key("Language"));
  EXPECT_EQ(lang().applied, "Russian");
  EXPECT_EQ(label(lang().shopbtn), table("shopbtn", "Russian"));
  EXPECT_EQ(label(lang().chooselangtxt), table("chooselangtxt", "Russian"));
  EXPECT_EQ(picture_of("Russian"), lang().actbut);
  for (const char* other : {"English", "German", "Korean"}) EXPECT_EQ(picture_of(other), lang().nonactbut) << other;
  // Until a button is pressed, no message has a text to show.
  EXPECT_EQ(text("not_enough_coins").pick(store().get_string("Language")), std::nullopt);
}

// Dutch maps to an empty string, and the labels then come up in English. The lit button is looked
// up by position here, and Russian is checked as well so that a chooser lighting every button
// would not pass.
TEST_F(FirstRun, DutchDeviceStartsInEnglishWithTheFirstButtonLit) {
  start("Dutch");
  EXPECT_FALSE(store().has_key("Language"));
  EXPECT_EQ(lang().applied, "English");
  EXPECT_EQ(label(lang().playbtn), "PLAY");
  EXPECT_EQ(lang().contentoflangpan2->child(0)->image->picture, lang().actbut);
  EXPECT_NE(picture_of("Russian"), lang().actbut);
}

TEST_F(FirstRun, PressingAChooserButtonStoresTheLanguageAndClosesTheChooser) {
  start("Dutch");
  ASSERT_EQ(game_.console({"tap @Languages.contentoflangpan2/Polish"}), "");
  EXPECT_EQ(store().get_string("Language"), "Polish");
  EXPECT_FALSE(lang().languageinput->active_self());
  EXPECT_EQ(label(lang().shopbtn), "SKLEP");
  EXPECT_EQ(label(lang().tovakerscount), "TOVAKERZY");  // a copy follows its source
}

class Switch : public FirstRun {
 protected:
  // Signing in leaves English as the stored language, which LabelSetOperationsAreReachableByName
  // counts on when it finds the store unchanged.
  void SetUp() override {
    start("English");
    game_.sign_in("Mirra");
  }
};

// The label fields no screen binds yet. Every other field must be bound, and a
// field listed here that a screen has since bound fails too, so this table is
// always the exact list: remove a row when its field gets its screen.
const std::set<std::string> kUnboundToday = {
    "promoheretxt",
    "gottxt",
    "modestxt",
    "simulation",
    "disads",
    "tovakball",
    "roborumble",
    "siege",
    "hotzone",
    "tovakskin",
    "boxestitle",
    "freetxt",
    "promotitle",
    "promoinfo",
    "enterpromoinfo",
    "resultstxt",
    "rewardstxt",
    "tovakerstobeunlocked",
    "offense",
    "defense",
    "utility",
    "super",
    "gadget",
    "starpower",
    "unoficialcont",
    "ostalostxt",
    "shoptitle",
};

// PLONKY_LANGUAGE_LABELS applies one macro to single labels, one to lists and one to copies, so
// redefining the three turns the same field list first into a binding check and then, per
// language, into a text check. A field added there is covered here without further edits.
TEST_F(Switch, EachLabelSetWritesEveryBoundLabelFromTheTable) {
  // Whether each field is bound is the same in every language: checked once.
  std::set<std::string> bound_now;
  auto bound = [&](const char* field, bool is_bound) {
    if (is_bound) bound_now.insert(field);
    if (kUnboundToday.count(field))
      EXPECT_FALSE(is_bound) << field << " is bound now: remove it from kUnboundToday";
    else
      EXPECT_TRUE(is_bound) << field << " is bound to no screen object";
  };
// The field name is turned into a string, so the name used in the code is also the key in
// kUnboundToday. A list counts as bound once it holds an object.
#define PLONKY_LABEL_FIELD(f) bound(#f, lang().f != nullptr);
#define PLONKY_LABEL_LIST(f) bound(#f, !lang().f.empty());
#define PLONKY_LABEL_COPY(f, source) bound(#f, lang().f != nullptr);
  PLONKY_LANGUAGE_LABELS(PLONKY_LABEL_FIELD, PLONKY_LABEL_LIST, PLONKY_LABEL_COPY)
#undef PLONKY_LABEL_FIELD
#undef PLONKY_LABEL_LIST
#undef PLONKY_LABEL_COPY

  for (std::string_view language : kLanguages) {
    const std::string name(language);
    lang().SetLanguage(name);
    // applied has to match before the texts are compared, because an unknown name would leave the
    // previous labels standing and make i negative, which the cast below would turn into a huge
    // index.
    ASSERT_EQ(lang().applied, name);
    const int i = language_index(name);
    auto expect = [&](const char* field, const SceneObject* o) {
      if (!o) return;  // unbound: failed above, or listed in kUnboundToday
      const char* want = game_texts().find(field)->texts[static_cast<std::size_t>(i)];
      ASSERT_NE(want, nullptr) << field << " " << name;
      if (std::string(field) == "failedtologininfo") return;  // checked with its splice below
      // An input field without a label of its own shows the translation as its placeholder, so
      // that is where the text is looked for.
      if (o->input && !o->text)
        EXPECT_EQ(o->input->placeholder, want) << field << " " << name;
      else
        EXPECT_EQ(label(o), want) << field << " " << name;
    };
#define PLONKY_LABEL_FIELD(f) expect(#f, lang().f);
#define PLONKY_LABEL_LIST(f) \
  for (const SceneObject* o : lang().f) expect(#f, o);
// A copy is measured against what its source shows, with no table lookup under its own name, and
// is skipped when either end is unbound.
#define PLONKY_LABEL_COPY(f, source)                                         \
  if (lang().f && lang().source) {                                           \
    EXPECT_EQ(label(lang().f), label(lang().source)) << #f << " " << name; \
  }
    PLONKY_LANGUAGE_LABELS(PLONKY_LABEL_FIELD, PLONKY_LABEL_LIST, PLONKY_LABEL_COPY)
#undef PLONKY_LABEL_FIELD
#undef PLONKY_LABEL_LIST
#undef PLONKY_LABEL_COPY
  }
}

TEST_F(Switch, TheSupportAddressIsSplicedIntoTheSignInFailureInEveryLanguage) {
  const std::string address = game_.app().scene().services().config->get_string("supportEmail");
  // An empty address would be found in any string at position 0 and the check below would prove
  // nothing, hence this assertion first.
  ASSERT_FALSE(address.empty());
  for (const char* language : {"English", "German", "Arabic", "Japanese"}) {
    lang().SetLanguage(language);
    const std::string shown = label(lang().failedtologininfo);
    EXPECT_NE(shown.find(address), std::string::npos) << language << ": " << shown;
    // The placeholder in the text begins with {settings. and a remnant of it on screen means that
    // the substitution was not made.
    EXPECT_EQ(shown.find("{settings."), std::string::npos) << language;
  }
}

TEST_F(Switch, InputFieldsTakeTheirPlaceholderFromTheTable) {
  lang().SetLanguage("Japanese");
  EXPECT_EQ(slots().rankManager->IF->input->placeholder, "名前を入力");       // bound to a label field
  EXPECT_EQ(slots().profileManager->nickfield->input->placeholder, "新しい名前");  // names its own id
  // Klingon is no known language, so no label is written and the Japanese placeholder stays.
  lang().SetLanguage("Klingon");
  EXPECT_EQ(slots().profileManager->nickfield->input->placeholder, "新しい名前");
}

TEST_F(Switch, LabelSetOperationsAreReachableByName) {
  ASSERT_EQ(game_.console({"call Languages.Korean", "text @Languages.shopbtn", "field Languages.applied"}),
            "상점\nKorean\n");
  EXPECT_EQ(store().get_string("Language"), "English");  // a label set alone stores nothing
}

TEST_F(Switch, RussianSwapsThePassPictureAndAnyOtherLanguageRestoresIt) {
  SceneObject& picture = game_.app().scene().create("LeftPass");
  lang().leftpass = &picture;
  // The picture goes to the Russian one twice and back twice. Klingon comes after Turkish, so
  // was_russian is false by then and the expected picture is leftpasseng.
  const struct {
    const char* language;
    bool russian;
  } steps[] = {{"Russian", true}, {"English", false}, {"Russian", true}, {"Turkish", false}, {"Klingon", false}};
  bool was_russian = false;
  for (const auto& s : steps) {
    lang().SetLanguage(s.language);
    // A name outside the 13 leaves the picture as the last label set left it.
    const bool want = language_index(s.language) < 0 ? was_russian : s.russian;
    EXPECT_EQ(picture.image->picture, want ? lang().leftpassrus : lang().leftpasseng) << s.language;
    was_russian = want;
  }
}

TEST_F(Switch, ANameOutsideTheThirteenIsStoredButHidesEveryMessage) {
  lang().SetLanguage("German");
  lang().SetLanguage("Klingon");
  EXPECT_EQ(store().get_string("Language"), "Klingon");
  EXPECT_EQ(lang().applied, "German");  // the labels keep the last set applied
  EXPECT_EQ(label(lang().shopbtn), "SHOP");
  // SPIELEN proves that the German set is still showing, since the English label is PLAY.
  EXPECT_EQ(label(lang().playbtn), "SPIELEN");
  for (const std::string& id : game_texts().ids())
    EXPECT_EQ(game_texts().find(id)->pick("Klingon"), std::nullopt) << id;
  // A refusal shows no toast.
  ASSERT_EQ(game_.console({"set Coins 0", "tap @MajorSc.mainmenupan/Buttons/ShopButton", "wait 0.5",
                           "tap @MajorSc.shoppan/BoxOffers/BigBox", "wait 0.5", "tap @Opencases.podtvpan/Card/Buy",
                           "toasts"}),
            "");
  // Back to a known language, messages show again.
  lang().SetLanguage("German");
  // The coins are still 0 and the card still open from the commands above, so the same tap is
  // refused again and this time the refusal has a text.
  ASSERT_EQ(game_.console({"tap @Opencases.podtvpan/Card/Buy", "toasts"}), "Du hast nicht genug Münzen!\n");
}

TEST_F(Switch, TheSettingsButtonsHighlightTheLanguageSet) {
  if (!lang().contentoflangpan) GTEST_SKIP() << "no settings language panel in this build";
  lang().SetLanguage("Japanese");
  // Buttons are named after their languages, so the name decides the expected picture; the panel's
  // children must all carry an image.
  for (SceneObject* b : lang().contentoflangpan->children())
    EXPECT_EQ(b->image->picture, b->name == "Japanese" ? lang().actbut : lang().nonactbut) << b->name;
}

}  // namespace
}  // namespace plonky
