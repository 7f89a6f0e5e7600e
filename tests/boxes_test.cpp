// Box rewards and the reveal, driven through the whole main scene on a headless
// clock with an in-memory profile: what a box yields and in which order, the
// price check, the taps of the reveal, the single rewards and the closing.
#include "boxes/Opencases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/HeadlessAudio.h"
#include "boxes/BoxRewards.h"
#include "content/roster_content.h"
#include "core/TextTable.h"
#include "core/slots.h"
#include "menu/MajorSc.h"
#include "platform/action.h"
#include "platform/device_services.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/profile_store.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "roster/InfoPers.h"
#include "roster/MainShop.h"
#include "scene/MainScene.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/SpinningModel.h"
#include "tests/support/Tap.h"
#include "tests/support/Toasts.h"

namespace plonky {
namespace {

using testing_support::toasts;

using namespace boxrules;

// A memory store that counts what would reach a file as a commit of its own:
// a write outside any transaction, or an outermost commit. With the game's
// file store each is one sync of the disk, inside the frame.
class CountingStore : public MemoryProfileStore {
 public:
  // The count goes up before the base class is called, so a write counts whatever result it
  // returns.
  bool set_int(const std::string& key, std::int32_t value) override {
    count_write();
    return MemoryProfileStore::set_int(key, value);
  }
  bool set_string(const std::string& key, const std::string& value) override {
    count_write();
    return MemoryProfileStore::set_string(key, value);
  }
  bool delete_key(const std::string& key) override {
    count_write();
    return MemoryProfileStore::delete_key(key);
  }
  // Transactions may nest, so the depth is tracked here. begin, begin, set_int, commit, commit
  // adds one to commits_: the write sees depth 2 and adds nothing, the first commit goes down to
  // 1, and the second reaches 0 and counts.
  bool begin() override {
    ++depth_;
    return MemoryProfileStore::begin();
  }
  bool commit() override {
    // The check on depth_ > 0 comes first, so a commit without a begin neither counts nor takes
    // the depth below zero.
    if (depth_ > 0 && --depth_ == 0) ++commits_;
    return MemoryProfileStore::commit();
  }
  void rollback() override {
    // A rollback ends the whole nest at once, however deep it was, and counts as no commit. A
    // write after it is again counted on its own.
    depth_ = 0;
    MemoryProfileStore::rollback();
  }
  int commits() const { return commits_; }

 private:
  // Inside a transaction a write adds nothing here, because the outermost commit stands for all of
  // them. Outside one, each call adds a commit.
  void count_write() {
    if (depth_ == 0) ++commits_;
  }
  int depth_ = 0;
  int commits_ = 0;
};

// The whole game on a memory store that counts commits, past the sign-in
// panel (1.5 s), in English.
class BoxGame {
 public:
  explicit BoxGame(std::uint64_t seed = 3) {
    testing_support::HeadlessGame::Setup setup;
    setup.seed = seed;
    setup.device_id = "0123456789abcdef0123456789abcdef";
    setup.wrap_store = [this](std::unique_ptr<ProfileStore>) {
      auto counting = std::make_unique<CountingStore>();
      store_ = counting.get();
      return counting;
    };
    std::string error;
    EXPECT_TRUE(game_.start(setup, error)) << error;
    frames(90);
    store().set_string("Language", "English");
  }

  void frames(int n) { game_.frames(n); }
  void wait(double seconds) { game_.wait(seconds); }
  bool tap(SceneObject* o) { return testing_support::tap(o); }

  // Taps the reveal until it closes, waiting for the tap target to come back each time.
  int tap_through_reveal(int limit = 20) {
    // The limit stops a reveal that does not close from looping for ever. The longest box in these
    // tests has 9 lines and takes 11 taps, well under the default of 20.
    int taps = 0;
    while (shown(oc().FinishPanDrop) && taps < limit) {
      for (int i = 0; i < 300 && !shown(oc().TapToSkip); ++i) frames(1);
      // The target gets up to 300 frames, 5 s, to come back. If it does not, the tap fails and the
      // loop ends with the taps made so far, which then differs from the number the caller
      // expects.
      if (!tap(oc().TapToSkip)) break;
      ++taps;
      wait(0.5);
    }
    return taps;
  }

  void forget_opening() { testing_support::HeadlessGame::forget_box_opening(); }

  Opencases& oc() { return *slots().boxOpen.get(); }
  MainShop& shop() { return *slots().knifeshop.get(); }
  MajorSc& menu() { return *slots().mainMenu.get(); }
  InfoPers& info() { return *slots().personsInfo.get(); }
  CountingStore& store() { return *store_; }
  int commits() const { return store_->commits(); }
  Random& random() { return game_.app().random(); }
  HeadlessAudio& audio() { return game_.app().audio(); }
  Log& log() { return game_.app().log(); }
  const RosterContent& content() const { return game_.app().content(); }
  Scene& scene() { return game_.app().scene(); }

  int first_of_type(const std::string& type, int skip = 0) const {
    for (const Tovakers& t : content().tovakers)
      if (t.type == type && skip-- == 0) return t.knifeID;
    return -1;
  }

 private:
  testing_support::HeadlessGame game_;
  CountingStore* store_ = nullptr;
};

// The enumerators stand in the order in which the lines of a box must come. The order test sorts
// by their values, so moving one changes what it accepts.
enum class Kind { Coins, Gems, Power, Gadget, Star, Tovaker, Unknown };

// Tells the lines apart by their number codes, not by DropName, which can be empty. Coins and gems
// must be tested before Tovaker: a gems line of amount 1 also has howmuch 1 and pointswho -1, and
// only its DropID of 1 sets it apart.
Kind kind_of(const Drop& d) {
  if (d.DropID == 0 && d.pointswho == -1) return Kind::Coins;
  if (d.DropID == 1 && d.pointswho == -1) return Kind::Gems;
  if (d.pointswho >= 0) return Kind::Power;
  if (d.howmuch == -1 && d.pointswho == -3) return Kind::Gadget;
  if (d.howmuch == -2 && d.pointswho == -2) return Kind::Star;
  if (d.howmuch == 1 && d.pointswho == -1) return Kind::Tovaker;
  return Kind::Unknown;
}

// Compares exact names and returns the first match, or -1. The result is used as an index into the
// roster, so a -1 must be caught before the cast to an unsigned type.
int id_named(const MainShop& shop, const std::string& name) {
  for (const Tovakers& t : shop.knifelist)
    if (t.weapName == name) return t.knifeID;
  return -1;
}

// ---------------------------------------------------------------- the fixed rules

TEST(BoxRules, RarityBandsAreInclusiveAndPerBox) {
  // r is the draw of one Tovaker, and in tells whether its rarity accepts that draw in the given
  // box.
  struct Case { int box; const char* type; int r; bool in; };
  // Both ends of a band belong to it. In a Mega Box green takes 300 to 500, which is 201 values of
  // 1000, and dblue starts at 501; in a Big Box green takes 500 to 850, which is 351 values. Blue
  // has no band, the standard box has none for green, and the type is matched with its case.
  const Case cases[] = {
      {kMegaBox, "green", 299, false},  {kMegaBox, "green", 300, true},   {kMegaBox, "green", 500, true},
      {kMegaBox, "dblue", 500, false},  {kMegaBox, "dblue", 501, true},   {kMegaBox, "dblue", 600, true},
      {kMegaBox, "purple", 601, true},  {kMegaBox, "purple", 701, false}, {kMegaBox, "red", 701, true},
      {kMegaBox, "red", 800, true},     {kMegaBox, "yellow", 801, true},  {kMegaBox, "yellow", 901, false},
      {kMegaBox, "rainbow", 901, true}, {kMegaBox, "rainbow", 999, true}, {kMegaBox, "rainbow", 900, false},
      {kMegaBox, "blue", 400, false},   {kBigBox, "green", 499, false},   {kBigBox, "green", 500, true},
      {kBigBox, "green", 850, true},    {kBigBox, "dblue", 851, true},    {kBigBox, "dblue", 950, true},
      {kBigBox, "purple", 951, true},   {kBigBox, "purple", 999, true},   {kBigBox, "red", 999, false},
      {kBigBox, "yellow", 900, false},  {kBigBox, "rainbow", 990, false}, {kBigBox, "blue", 600, false},
      {kTovakBox, "green", 400, false}, {kMegaBox, "GREEN", 400, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(in_rarity_band(c.box, c.type, c.r), c.in) << "box " << c.box << " " << c.type << " R=" << c.r;
}

TEST(BoxRules, WholeBoxDrawThresholds) {
  // Of ten equally likely draws the Mega Box accepts 7, 8 and 9, a chance of 3/10, and the Big Box
  // accepts 9 alone, a chance of 1/10.
  for (int draw = 0; draw < 10; ++draw) {
    EXPECT_EQ(gadget_allowed(kMegaBox, draw), draw >= 7) << draw;
    EXPECT_EQ(gadget_allowed(kBigBox, draw), draw == 9) << draw;
    EXPECT_FALSE(gadget_allowed(kTovakBox, draw));
    EXPECT_EQ(starpower_allowed(kMegaBox, draw), draw >= 7) << draw;
    EXPECT_EQ(starpower_allowed(kBigBox, draw), draw == 9) << draw;
    EXPECT_FALSE(starpower_allowed(kTovakBox, draw));
  }
  // Of four gate values the Mega Box passes 2 and 3, a half, and the Big Box passes 3, a quarter.
  // The gate applies to the whole box, before any rarity band can matter.
  for (int gate = 0; gate < 4; ++gate) {
    EXPECT_EQ(new_tovaker_gate(kMegaBox, gate), gate >= 2) << gate;
    EXPECT_EQ(new_tovaker_gate(kBigBox, gate), gate == 3) << gate;
    EXPECT_FALSE(new_tovaker_gate(kTovakBox, gate));
  }
}

// A name that is absent, or differs in case, gives an empty picture and no error.
TEST(BoxRules, PictureByExactNameLastOneWins) {
  EXPECT_EQ(picture_named({"Bramblot", "Pudwick", "Bramblot"}, "Bramblot"), "Bramblot");
  EXPECT_EQ(picture_named({"Bramblot"}, "bramblot"), "");
  EXPECT_EQ(picture_named({}, "Bramblot"), "");
}

// ---------------------------------------------------------------- boxop

// A roster with something for every kind of line: owned Tovakers at every
// interesting power, and not-owned ones of every rarity.
void mixed_roster(BoxGame& game) {
  struct Owned { int id; int power; bool gadjet; bool starpower; };
  // Ids 0, 1, 2, 3 and 7 are below power 9 and can take power points. Ids 2, 3, 4 and 5 have power
  // 7 or more and no gadget, so they can win one. Ids 4 and 8 are at power 9 without a star power.
  // Id 6 has everything and can receive nothing.
  const Owned owned[] = {{0, 1, false, false},  {1, 6, false, false}, {2, 7, false, false}, {3, 8, false, false},
                         {4, 9, false, false},  {5, 9, false, true},  {6, 10, true, true},  {7, 7, true, false},
                         {8, 9, true, false}};
  for (const Owned& o : owned) {
    // The id is used directly as the position in knifelist, which holds as long as the list is in
    // id order.
    Tovakers& t = game.shop().knifelist[static_cast<std::size_t>(o.id)];
    t.bought = true;
    t.power = o.power;
    t.gadjet = o.gadjet;
    t.starpower = o.starpower;
  }
}

TEST(Boxop, LinesComeInOrderWithinTheirBounds) {
  BoxGame game;
  game.shop().itemHolderPrefabunlock = game.shop().itemHolderPrefablock = nullptr;  // no list on screen needed
  mixed_roster(game);
  // boxop changes the live list, so this copy serves twice: it restores the roster each round, and
  // it shows what each Tovaker looked like before the box.
  const std::vector<Tovakers> roster = game.shop().knifelist;
  struct Bounds { int box; std::size_t min_lines, max_lines; int coins_lo, coins_hi, gems_lo, gems_hi, pp_lo, pp_hi; };
  // The largest line counts add up from the kinds: a Mega Box has coins, gems, four portions, a
  // gadget, a star power and a Tovaker, which is 9. A Big Box has two portions instead of four,
  // which is 7, and a standard box has coins and one portion.
  const Bounds boxes[] = {{kTovakBox, 1, 2, 10, 29, 0, 0, 5, 14},
                          {kBigBox, 2, 7, 20, 69, 2, 4, 5, 19},
                          {kMegaBox, 2, 9, 70, 149, 6, 14, 10, 24}};
  for (const Bounds& b : boxes) {
    std::set<Kind> seen;
    for (int round = 0; round < 150; ++round) {
      game.shop().knifelist = roster;
      game.forget_opening();
      // The store is not reset between rounds, so the credit is measured against the balance just
      // before the opening.
      const int coins_before = game.store().get_int("Coins");
      const int gems_before = game.store().get_int("Crystals");
      game.oc().boxop(b.box);
      const std::vector<Drop>& lines = game.oc().droplist;
      SCOPED_TRACE("box " + std::to_string(b.box) + " round " + std::to_string(round) + ": " + json_form(lines));
      ASSERT_GE(lines.size(), b.min_lines);
      ASSERT_LE(lines.size(), b.max_lines);
      EXPECT_EQ(game.oc().ski, static_cast<int>(lines.size()));

      // Coins, gems, power points, gadget, star power, new Tovaker: never out of this order.
      std::vector<Kind> kinds;
      for (const Drop& d : lines) kinds.push_back(kind_of(d));
      // This holds because Kind lists its values in line order. It also puts any Unknown last,
      // where the next check finds it.
      EXPECT_TRUE(std::is_sorted(kinds.begin(), kinds.end()));
      EXPECT_EQ(std::count(kinds.begin(), kinds.end(), Kind::Unknown), 0);
      for (Kind k : {Kind::Coins, Kind::Gems, Kind::Gadget, Kind::Star, Kind::Tovaker})
        EXPECT_LE(std::count(kinds.begin(), kinds.end(), k), 1);
      seen.insert(kinds.begin(), kinds.end());

      // A fatal check, since the checks below read the first line as coins. Reading kinds[1]
      // further down is in range because the larger boxes have at least two lines.
      ASSERT_EQ(kinds[0], Kind::Coins);
      EXPECT_GE(lines[0].howmuch, b.coins_lo);
      EXPECT_LE(lines[0].howmuch, b.coins_hi);
      EXPECT_EQ(lines[0].DropName, "COINS");
      EXPECT_EQ(lines[0].img, game.oc().coins_sp);
      int gems = 0;
      if (b.box == kTovakBox) {
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), Kind::Gems), 0);
      } else {
        ASSERT_EQ(kinds[1], Kind::Gems);
        gems = lines[1].howmuch;
        EXPECT_GE(gems, b.gems_lo);
        EXPECT_LE(gems, b.gems_hi);
        EXPECT_EQ(lines[1].img, game.oc().cryst_sp);
      }
      // The balances are already raised when boxop returns, with no tap of the reveal made.
      EXPECT_EQ(game.store().get_int("Coins"), coins_before + lines[0].howmuch);
      EXPECT_EQ(game.store().get_int("Crystals"), gems_before + gems);

      int portion = 0;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        const Drop& d = lines[i];
        const Tovakers* t = nullptr;
        if (kinds[i] == Kind::Power) {
          // Portions are numbered from 2 upwards. This also holds in a standard box, which has no
          // gems line: its portion is the second line, at index 1, and still has DropID 2.
          EXPECT_EQ(d.DropID, 2 + portion++);
          EXPECT_GE(d.howmuch, b.pp_lo);
          EXPECT_LE(d.howmuch, b.pp_hi);
          EXPECT_EQ(d.DropName, "POWER POINTS");
          // For a portion, pointswho is the receiver's position in the roster. It is looked up in
          // the copy, so the power checked is the one from before the box.
          t = &roster[static_cast<std::size_t>(d.pointswho)];
          EXPECT_TRUE(t->bought);
          EXPECT_LE(t->power, 8);
          EXPECT_EQ(d.img, t->weapName);
        } else if (kinds[i] != Kind::Coins && kinds[i] != Kind::Gems) {
          // These lines take their index plus one. In a box of coins, gems, two portions and a
          // gadget, the portions have DropID 2 and 3, and the gadget at index 4 has 5, so 4 is not
          // used.
          EXPECT_EQ(d.DropID, static_cast<int>(i) + 1);
          // The name is searched in the live list, but the state is then read from the copy: by
          // now boxop may already have marked the gadget, the star power or the Tovaker as owned.
          const int id = id_named(game.shop(), d.DropName);
          ASSERT_GE(id, 0) << d.DropName;
          t = &roster[static_cast<std::size_t>(id)];
          EXPECT_EQ(d.img, t->weapName);
        }
        if (kinds[i] == Kind::Gadget) {
          EXPECT_TRUE(t->bought && t->power >= 7 && !t->gadjet) << t->weapName;
        }
        if (kinds[i] == Kind::Star) {
          EXPECT_TRUE(t->bought && t->power == 9 && !t->starpower) << t->weapName;
        }
        if (kinds[i] == Kind::Tovaker) {
          EXPECT_FALSE(t->bought) << t->weapName;
          EXPECT_NE(t->type, "blue") << t->weapName;
        }
      }
      EXPECT_LE(portion, b.box == kMegaBox ? 4 : b.box == kBigBox ? 2 : 1);
    }
    if (b.box == kTovakBox) {
      EXPECT_EQ(seen, (std::set<Kind>{Kind::Coins, Kind::Power}));
    } else {
      // The rarest whole-box draw here is the 1/10 of the Big Box. The chance of missing it 150
      // times is 0.9 to the power 150, about one in seven million, and the fixed seed makes the
      // outcome the same on each run.
      EXPECT_TRUE(seen.count(Kind::Gadget) && seen.count(Kind::Star) && seen.count(Kind::Tovaker))
          << "box " << b.box << ": 150 openings should have shown every kind";
    }
  }
}

// The draws come from the one seeded source in a fixed order; the count shows
// that every not-owned Tovaker takes its rarity draw, gate or not, and that the
// standard box takes none.
TEST(Boxop, DrawsOnceForEveryRuleInOrder) {
  BoxGame game;
  // Replays a seed on a fresh source, throws away the given number of draws and returns the value
  // after them. The range of the discarded draws does not matter as long as each takes one step
  // from the source.
  auto next_value_after = [](std::uint64_t seed, int draws) {
    Random ref(seed);
    for (int i = 0; i < draws; ++i) ref.random_int(0, 1000);
    return ref.random_int(0, 1 << 30);
  };
  const std::vector<Tovakers> fresh = game.shop().knifelist;
  const int not_owned = static_cast<int>(std::count_if(fresh.begin(), fresh.end(), [](const Tovakers& t) { return !t.bought; }));
  // A new player owns exactly one Tovaker. The expected number of rarity draws below is taken from
  // this state.
  ASSERT_EQ(not_owned, static_cast<int>(fresh.size()) - 1);

  struct Case { const char* what; int box; bool all_owned_top; };
  const Case cases[] = {{"standard box, every Tovaker at the top", kTovakBox, true},
                        {"standard box, new player", kTovakBox, false},
                        {"Big Box, new player", kBigBox, false},
                        {"Mega Box, new player", kMegaBox, false},
                        {"Mega Box, every Tovaker at the top", kMegaBox, true}};
  for (const Case& c : cases) {
    int checked = 0;
    // Tries seeds 1 to 39 until five openings have been compared. Openings that unlock a Tovaker
    // are skipped and use up a seed without counting.
    for (std::uint64_t seed = 1; seed < 40 && checked < 5; ++seed) {
      game.shop().knifelist = fresh;
      // With all Tovakers owned at power 10 and both extras won, no candidate list can fill, which
      // leaves the fixed draws of the box to be counted alone.
      if (c.all_owned_top)
        for (Tovakers& t : game.shop().knifelist) {
          t.bought = true;
          t.power = 10;
          t.starpower = t.gadjet = true;
        }
      game.forget_opening();
      // Must stay directly before boxop. Anything that drew from the source in between would shift
      // the count.
      game.random().reseed(seed);
      game.oc().boxop(c.box);
      const std::vector<Drop>& lines = game.oc().droplist;
      // Unlocking rebuilds the skin offers, which draw too: such openings are not counted here.
      if (!lines.empty() && kind_of(lines.back()) == Kind::Tovaker) continue;
      const int portions = static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const Drop& d) { return d.pointswho >= 0; }));
      // The larger boxes draw how many portions they hold. A standard box has at most one, so
      // there is nothing to draw.
      const int points_draw = c.box == kTovakBox ? 0 : 1;
      // One draw for each Tovaker not owned, even when the gate has already said no. Skipping
      // these draws on a closed gate would change every later value of a seeded run.
      const int rarity_draws = c.box == kTovakBox || c.all_owned_top ? 0 : not_owned;
      const int amounts = c.box == kTovakBox ? 1 : 2;
      // A choice from an empty list is random_int(0, 0): made, but it takes nothing from the source.
      const Opencases& o = game.oc();
      // Each comparison gives 0 or 1, so the sum is the number of lists that have someone to
      // choose from.
      const int choices = !o.fornewskin.empty() + !o.forzv.empty() + !o.forgad.empty();
      // The 3 are the gadget, star-power and gate draws, made for each box. A standard box with
      // all Tovakers at the top takes 0 + 3 + 0 + 0 + 1 + 0 = 4. A Mega Box for a new player with
      // three portions and no candidates takes 1 + 3 + 0 + 2 + 6 = 12, plus one for each Tovaker
      // not owned.
      const int draws = points_draw + 3 + rarity_draws + choices + amounts + 2 * portions;
      // The next value of the game's source is compared with that of the replay. They agree when
      // boxop has taken the expected number of draws, so one draw too many or too few shows up
      // here.
      EXPECT_EQ(game.random().random_int(0, 1 << 30), next_value_after(seed, draws))
          << c.what << ", seed " << seed << ", expected " << draws << " draws: " << json_form(lines);
      ++checked;
    }
    // Without this a case whose openings were all skipped would pass with nothing compared.
    EXPECT_GE(checked, 3) << c.what;
  }
}

TEST(Boxop, EdgeRosters) {
  BoxGame game;
  const std::vector<Tovakers> fresh = game.shop().knifelist;

  // A standard box with every owned Tovaker at power 9 or more: coins only.
  for (int round = 0; round < 30; ++round) {
    game.shop().knifelist = fresh;
    // Tovaker 0 is the one a new player owns. At power 9 it takes no more points, and although it
    // could win a gadget or star power, the standard box gives neither.
    game.shop().knifelist[0].power = 9;
    game.forget_opening();
    game.oc().boxop(kTovakBox);
    ASSERT_EQ(game.oc().droplist.size(), 1u) << json_form(game.oc().droplist);
    EXPECT_EQ(kind_of(game.oc().droplist[0]), Kind::Coins);
    EXPECT_TRUE(game.oc().forpower.empty());
  }

  // One receiver, four portions in a Mega Box: four lines for the same Tovaker.
  bool four = false;
  for (int round = 0; round < 60 && !four; ++round) {
    game.shop().knifelist = fresh;
    for (Tovakers& t : game.shop().knifelist) t.bought = true, t.power = 10;
    // Tovaker 3 is the single receiver, since the rest are at power 10. Portions are drawn one by
    // one and the same Tovaker may be chosen again, so each gets a line of its own and they are
    // not merged.
    game.shop().knifelist[3].power = 4;
    game.forget_opening();
    game.oc().boxop(kMegaBox);
    // A Mega Box holds one to four portions with equal chance, so this waits for a four. Missing
    // it 60 times has a chance of 0.75 to the power 60, about 3 in 100 million.
    if (game.oc().howmuchpoints != 4) continue;
    four = true;
    std::vector<int> receivers;
    for (const Drop& d : game.oc().droplist)
      if (d.pointswho >= 0) receivers.push_back(d.pointswho);
    EXPECT_EQ(receivers, (std::vector<int>{3, 3, 3, 3}));
  }
  EXPECT_TRUE(four) << "no Mega Box of four portions in 60 openings";

  // Every Tovaker owned: no new Tovaker and no candidates to unlock, ever.
  for (int round = 0; round < 40; ++round) {
    game.shop().knifelist = fresh;
    for (Tovakers& t : game.shop().knifelist) t.bought = true, t.power = 3;
    game.forget_opening();
    // Alternates between the two boxes that can unlock a Tovaker at all.
    game.oc().boxop(round % 2 ? kMegaBox : kBigBox);
    EXPECT_TRUE(game.oc().fornewskin.empty());
  }
}

TEST(Boxop, PowerSevenToNineEligibility) {
  BoxGame game;
  const std::vector<Tovakers> fresh = game.shop().knifelist;
  for (Tovakers& t : game.shop().knifelist) t.bought = true, t.power = 10, t.gadjet = t.starpower = true;
  game.shop().knifelist[2].power = 7;                                    // points and gadget
  game.shop().knifelist[3].power = 9, game.shop().knifelist[3].starpower = false;  // star power
  // Two rosters are kept. In this one Tovaker 2 already has its gadget; in with_gadget_free it
  // does not, and nothing else differs. The first loop uses the second roster and the last loop
  // uses this one.
  const std::vector<Tovakers> roster = game.shop().knifelist;
  game.shop().knifelist[2].gadjet = false;
  const std::vector<Tovakers> with_gadget_free = game.shop().knifelist;
  bool both = false;
  // Each of the two rewards passes in 3 of 10 Mega Boxes, so both together come in about 9 of 100.
  // The loop ends at the first such box.
  for (int round = 0; round < 200 && !both; ++round) {
    game.shop().knifelist = with_gadget_free;
    game.forget_opening();
    game.oc().boxop(kMegaBox);
    const Opencases& o = game.oc();
    // Power 7 still takes points and power 9 does not, so Tovaker 2 is in the list and Tovaker 3
    // is not.
    EXPECT_EQ(o.forpower, std::vector<int>{2});
    // The candidate list is empty when the box's draw fails. When it passes, the list holds
    // exactly the Tovakers that qualify, here a single one.
    EXPECT_TRUE(o.forgad.empty() || o.forgad == std::vector<int>{2});
    EXPECT_TRUE(o.forzv.empty() || o.forzv == std::vector<int>{3});
    both = !o.forgad.empty() && !o.forzv.empty();
  }
  EXPECT_TRUE(both) << "a gadget and a star power together should come within 200 Mega Boxes";
  // Once it has its star power, the power-9 Tovaker is never a candidate again.
  for (int round = 0; round < 60; ++round) {
    game.shop().knifelist = roster;
    game.shop().knifelist[3].starpower = true;
    game.forget_opening();
    game.oc().boxop(kMegaBox);
    EXPECT_TRUE(game.oc().forzv.empty());
    // Tovaker 2 owns its gadget in this roster, and the others had theirs from the start, so no
    // gadget candidate is left either.
    EXPECT_TRUE(game.oc().forgad.empty());
  }
}

TEST(Boxop, CreditsAndCountsWhateverTheLanguage) {
  BoxGame game;
  // A language the game has no texts for. The names of coins, gems and power points come out
  // empty, while credits, counters and the saved roster must be the same as in any other language.
  game.store().set_string("Language", "Klingon");
  game.shop().knifelist[0].power = 3;
  struct Counter { int box; const char* key; };
  const char* const kCounters[] = {"TovakB", "BigB", "MegaB"};
  for (const Counter c : {Counter{kTovakBox, "TovakB"}, Counter{kBigBox, "BigB"}, Counter{kMegaBox, "MegaB"}}) {
    std::map<std::string, int> before;
    // All three counters are read before each opening, so the check below also shows that a box
    // leaves the counters of the other two alone.
    for (const char* k : kCounters) before[k] = game.store().get_int(k);
    const int coins = game.store().get_int("Coins");
    const int points = game.shop().knifelist[0].powerpoint;
    game.forget_opening();
    game.oc().boxop(c.box);
    for (const char* k : kCounters)
      EXPECT_EQ(game.store().get_int(k), before[k] + (std::string(k) == c.key ? 1 : 0)) << "box " << c.box << " " << k;
    const Drop& first = game.oc().droplist.at(0);
    EXPECT_EQ(first.DropName, "");
    EXPECT_EQ(game.store().get_int("Coins"), coins + first.howmuch);
    int given = 0;
    for (const Drop& d : game.oc().droplist) {
      // One Tovaker can take several portions of a box, so the amounts of its lines are added up
      // before they are compared with its points.
      if (d.pointswho == 0) given += d.howmuch;
      if (kind_of(d) == Kind::Coins || kind_of(d) == Kind::Gems || kind_of(d) == Kind::Power) {
        EXPECT_EQ(d.DropName, "");
      }
    }
    EXPECT_GT(given, 0);
    EXPECT_EQ(game.shop().knifelist[0].powerpoint, points + given);
    // The new total must already be in the saved data when boxop returns, before any tap of the
    // reveal.
    EXPECT_NE(game.store().get_string("SaveData").find("\"powerpoint\":" + std::to_string(points + given)),
              std::string::npos);
  }
}

TEST(Boxop, ASecondOpeningBeforeClosingAddsNoSecondCoinsGemsOrPoints) {
  BoxGame game;
  game.oc().boxop(kMegaBox);
  const std::vector<Drop> first = game.oc().droplist;
  const int coins = game.store().get_int("Coins");
  game.oc().boxop(kMegaBox);
  const std::vector<Drop>& lines = game.oc().droplist;
  // The lines of the first opening are still in droplist. Kinds are counted instead of comparing
  // whole lists, because this rule covers coins, gems and power points and not the other lines.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const Drop& d) { return kind_of(d) == Kind::Coins; }), 1);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const Drop& d) { return kind_of(d) == Kind::Power; }),
            std::count_if(first.begin(), first.end(), [](const Drop& d) { return kind_of(d) == Kind::Power; }));
  EXPECT_EQ(game.store().get_int("Coins"), coins);
  // The second call still counts as an opened box, although it credits no further coins.
  EXPECT_EQ(game.store().get_int("MegaB"), 2);
}

TEST(Boxop, RefusesABoxThatDoesNotExist) {
  BoxGame game;
  // Takes away what was logged during start-up, so the exact comparison at the end sees just the
  // two refusals.
  game.log().take_new();
  game.oc().boxop(3);
  game.oc().boxop(-1);
  EXPECT_TRUE(game.oc().droplist.empty());
  EXPECT_FALSE(shown(game.oc().FinishPanDrop));
  EXPECT_EQ(game.log().take_new(), (std::vector<std::string>{"boxop: there is no box 3", "boxop: there is no box -1"}));
}

// ---------------------------------------------------------------- chances

TEST(BoxChances, MegaBoxForANewPlayerUnlocksAboutHalfTheTime) {
  BoxGame game(11);
  // Each unlock rebuilds the roster list; these openings do not need it on screen.
  game.shop().itemHolderPrefabunlock = game.shop().itemHolderPrefablock = nullptr;
  const std::vector<Tovakers> fresh = game.shop().knifelist;
  const int kOpenings = 2000;
  int unlocked = 0;
  std::map<std::string, int> by_type;
  for (int i = 0; i < kOpenings; ++i) {
    game.shop().knifelist = fresh;
    game.forget_opening();
    game.oc().boxop(kMegaBox);
    // A new Tovaker comes last in the line order, so looking at the final line is enough to know
    // whether one was unlocked.
    const Drop& last = game.oc().droplist.back();
    if (kind_of(last) != Kind::Tovaker) continue;
    ++unlocked;
    // The type is read from the untouched roster, with the id that belongs to the name on the
    // line.
    ++by_type[fresh[static_cast<std::size_t>(id_named(game.shop(), last.DropName))].type];
  }
  // The gate passes with 1/2 and with 65 eligible Tovakers a candidate is all but certain.
  EXPECT_NEAR(static_cast<double>(unlocked) / kOpenings, 0.5, 0.04);
  EXPECT_EQ(by_type.count("blue"), 0u);
  // All six rarities other than blue must have turned up, so a band that could not be reached
  // would fail here.
  EXPECT_EQ(by_type.size(), 6u);
}

TEST(BoxChances, GadgetsAndStarPowersOnlyForEligibleTovakersAtThreeInTen) {
  BoxGame game(12);
  game.shop().itemHolderPrefabunlock = game.shop().itemHolderPrefablock = nullptr;
  // The twelve powers run 5 to 10 twice. Gadgets go to ids 8 and 10, which leaves 2, 3, 4, 5, 9
  // and 11 able to win one. Star powers go to 5, 10 and 11, so id 4 is the single Tovaker at power
  // 9 without one.
  for (std::size_t i = 0; i < 12; ++i) {
    Tovakers& t = game.shop().knifelist[i];
    t.bought = true;
    t.power = static_cast<int>(i % 6) + 5;  // 5, 6, 7, 8, 9, 10, ...
    t.gadjet = i >= 6 && t.power >= 7 && i % 2 == 0;
    t.starpower = t.power == 10 || i == 10;
  }
  const std::vector<Tovakers> roster = game.shop().knifelist;
  const int kOpenings = 2000;
  int gadgets = 0, stars = 0;
  for (int i = 0; i < kOpenings; ++i) {
    game.shop().knifelist = roster;
    game.forget_opening();
    game.oc().boxop(kMegaBox);
    for (const Drop& d : game.oc().droplist) {
      const Kind k = kind_of(d);
      if (k != Kind::Gadget && k != Kind::Star) continue;
      // Read from the roster before the box, since the live entry may already carry the reward
      // that the line reports.
      const Tovakers& t = roster[static_cast<std::size_t>(id_named(game.shop(), d.DropName))];
      ASSERT_TRUE(t.bought) << t.weapName;
      if (k == Kind::Gadget) {
        ++gadgets;
        ASSERT_TRUE(t.power >= 7 && !t.gadjet) << t.weapName << " power " << t.power;
      } else {
        ++stars;
        ASSERT_TRUE(t.power == 9 && !t.starpower) << t.weapName << " power " << t.power;
      }
    }
  }
  // The draw is made once for the box and not once per candidate. Six gadget candidates and one
  // star-power candidate therefore give the same rate of 0.3.
  EXPECT_NEAR(static_cast<double>(gadgets) / kOpenings, 0.3, 0.04);
  EXPECT_NEAR(static_cast<double>(stars) / kOpenings, 0.3, 0.04);
}

// ---------------------------------------------------------------- buying

TEST(OpenBox, PriceCheckAtThePriceAndOneBelow) {
  struct Case { int box; const char* key; int balance; bool opens; const char* language; std::vector<std::string> toast; };
  const Case cases[] = {
      {kBigBox, "Coins", 70, true, "English", {}},
      {kBigBox, "Coins", 69, false, "English", {"You don't have enough coins!"}},
      {kBigBox, "Coins", 0, false, "Russian", {"У вас недостаточно монет!"}},
      {kBigBox, "Coins", 5, false, "Klingon", {}},
      {kMegaBox, "Crystals", 150, true, "English", {}},
      {kMegaBox, "Crystals", 149, false, "English", {"You don't have enough gems!"}},
      {kMegaBox, "Crystals", 149, false, "Japanese", {"ジェムが足りません！"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.balance) + " " + c.language);
    BoxGame game;
    game.store().set_string("Language", c.language);
    game.store().set_int(c.key, c.balance);
    game.oc().SureOpen(c.box);
    ASSERT_TRUE(game.tap(game.oc().podtvpan->find("Card/Buy")));
    EXPECT_EQ(toasts(), c.toast);
    if (c.opens) {
      ASSERT_FALSE(game.oc().droplist.empty());
      const int won = game.oc().droplist[c.box == kMegaBox ? 1 : 0].howmuch;  // gems line, coins line
      EXPECT_EQ(game.store().get_int(c.key), won) << "the price takes all of the balance";
      EXPECT_EQ(game.store().get_int(c.box == kMegaBox ? "MegaB" : "BigB"), 1);
      EXPECT_FALSE(shown(game.oc().podtvpan));
      EXPECT_TRUE(shown(game.oc().FinishPanDrop));
      EXPECT_TRUE(game.oc().shopbuy);
    } else {
      EXPECT_TRUE(game.oc().droplist.empty());
      EXPECT_EQ(game.store().get_int(c.key), c.balance);
      EXPECT_EQ(game.store().get_int("BigB") + game.store().get_int("MegaB"), 0);
      EXPECT_TRUE(shown(game.oc().podtvpan)) << "the panel stays open";
      EXPECT_FALSE(shown(game.oc().FinishPanDrop));
    }
  }
}

// Buying a box and ending a match each land in one commit with the snapshot:
// every commit is a sync of the disk inside the frame, and two commits could
// leave one of them behind.
TEST(OpenBox, ABoughtBoxAndAMatchsPayoutLandInOneCommit) {
  BoxGame game;
  game.store().set_int("Crystals", 150);
  game.oc().SureOpen(kMegaBox);
  int before = game.commits();
  ASSERT_TRUE(game.tap(game.oc().podtvpan->find("Card/Buy")));
  ASSERT_FALSE(game.oc().droplist.empty());
  EXPECT_EQ(game.store().get_int("MegaB"), 1);
  EXPECT_LE(game.commits() - before, 1) << "the price, the contents and the snapshot together";
  EXPECT_NE(game.store().get_string("SaveData").find("\"meb\":1"), std::string::npos);

  before = game.commits();
  game.menu().GameResult(0);
  EXPECT_LE(game.commits() - before, 1) << "the payout and the snapshot together";
}

// A box is priced by its kind: a Mega Box costs gems, whatever index the
// button passed and whatever an ad left in "Key" (a game killed during a
// rewarded ad used to leave it at 1, and the next Mega Box cost 150 coins).
TEST(OpenBox, AMegaBoxCostsGemsWhateverTheKeySays) {
  struct Case {
    const char* name;
    int key;
    int button_index;
  };
  const Case cases[] = {{"the shop's own button", 0, kMegaBox},
                        {"a stale ad key", 1, kBigBox},
                        {"a stale ad key and the standard index", 1, kTovakBox}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoxGame game;
    game.store().set_int("Crystals", 200);
    game.store().set_int("Coins", 500);
    game.store().set_int("Key", c.key);
    game.oc().SureOpen(kMegaBox);
    game.oc().OpenBox(c.button_index);
    EXPECT_EQ(game.store().get_int("MegaB"), 1);
    EXPECT_EQ(game.store().get_int("Coins"), 500 + game.oc().coins) << "no coins taken";
    EXPECT_EQ(game.store().get_int("Crystals"), 50 + game.oc().crystals) << "150 gems taken";
  }
}

// The start-up clears "Key": an ad reward on its way when the game was killed
// never reaches the next start.
TEST(OpenBox, TheStartUpClearsTheAdKey) {
  testing_support::HeadlessGame game;
  std::string error;
  ASSERT_TRUE(game.start(error)) << error;
  game.sign_in("Keyholder");
  game.app().store().set_int("Key", 1);
  ASSERT_TRUE(game.app().restart(error)) << error;
  game.frames(120);
  EXPECT_FALSE(game.app().store().has_key("Key"));
}

TEST(OpenBox, TheOpenPanelDecidesTheBox) {
  BoxGame game;
  game.store().set_int("Crystals", 200);
  game.store().set_int("Coins", 500);
  game.oc().SureOpen(kMegaBox);
  // The argument says standard box, but the confirmation panel is open on a Mega Box, and the
  // panel wins. The price follows it too: 200 gems less 150 leaves 50 plus the gems won, and the
  // coins are not charged.
  game.oc().OpenBox(kTovakBox);
  EXPECT_EQ(game.store().get_int("MegaB"), 1);
  EXPECT_EQ(game.store().get_int("TovakB"), 0);
  EXPECT_EQ(game.store().get_int("Coins"), 500 + game.oc().coins);
  EXPECT_EQ(game.store().get_int("Crystals"), 50 + game.oc().crystals);
}

TEST(OpenBox, RewardBoxesAreFreeAndLeaveTheShopClosed) {
  struct Case { const char* what; bool road_panel; int key; };
  // Two ways to a free box: a Key of 1 in the store, or the trophy road panel on show with no Key
  // at all.
  for (const Case c : {Case{"rewarded ad", false, 1}, Case{"trophy road", true, 0}}) {
    SCOPED_TRACE(c.what);
    BoxGame game;
    if (c.road_panel) show(game.menu().roadtotrophypan);
    game.store().set_int("Key", c.key);
    game.oc().OpenBox(kMegaBox);
    EXPECT_EQ(game.store().get_int("MegaB"), 1);
    EXPECT_EQ(game.store().get_int("Crystals"), game.oc().crystals) << "nothing taken";
    // The Key is used up by the opening, so it cannot pay for a second box.
    EXPECT_EQ(game.store().get_int("Key"), 0);
    EXPECT_FALSE(game.oc().shopbuy);
    game.tap_through_reveal();
    EXPECT_FALSE(shown(game.menu().shoppan));
    // Closing the reveal brings back the main menu, except when the box came from the trophy road,
    // where the menu stays hidden.
    EXPECT_EQ(shown(game.menu().mainmenupan), !c.road_panel);
  }
}

TEST(OpenBox, AShopPurchaseClosesTheShopAndReopensItAfterTheReveal) {
  BoxGame game;
  game.store().set_int("Coins", 100);
  // Sets the screens as they are while shopping. The closing has to tell this apart from a reward
  // box, which must not open the shop.
  show(game.menu().shoppan);
  hide(game.menu().mainmenupan);
  ASSERT_TRUE(game.tap(game.menu().shoppan->find("BoxOffers/BigBox")));
  ASSERT_TRUE(shown(game.oc().podtvpan));
  EXPECT_EQ(label_of(game.oc().podtvcoins), "70");
  ASSERT_TRUE(game.tap(game.oc().podtvpan->find("Card/Buy")));
  EXPECT_FALSE(shown(game.menu().shoppan));
  game.tap_through_reveal();
  EXPECT_FALSE(shown(game.oc().FinishPanDrop));
  EXPECT_TRUE(shown(game.menu().shoppan));
  EXPECT_FALSE(shown(game.menu().mainmenupan));
  // The mark of a shop purchase is cleared with the closing, so a later reward box does not
  // inherit it.
  EXPECT_FALSE(game.oc().shopbuy);
}

// ---------------------------------------------------------------- the confirmation panel

TEST(ConfirmationPanel, PricesFacesAndFlip) {
  BoxGame game;
  Opencases& o = game.oc();
  struct Case { int box; const char* price; int cost; const char* currency; const char* name; };
  for (const Case c : {Case{kMegaBox, "150", 150, "GemSmall", "MEGA BOX"}, Case{kBigBox, "70", 70, "CoinSmall", "BIG BOX"}}) {
    // The second case opens over the first without CloseSure in between, so price, picture and
    // name must all be replaced, and the timer button of the other box must be hidden again.
    o.SureOpen(c.box);
    EXPECT_TRUE(shown(o.podtvpan));
    EXPECT_EQ(label_of(o.podtvcoins), c.price);
    EXPECT_EQ(o.casecost, c.cost);
    EXPECT_EQ(o.whatboxnow, c.box);
    EXPECT_EQ(o.casecostimgpodtv->image->picture, c.currency);
    // The box number is also the index into boxessp, so the order of the pictures there has to
    // follow the box numbers.
    EXPECT_EQ(o.caseinpodtv->image->picture, o.boxessp[static_cast<std::size_t>(c.box)]);
    EXPECT_EQ(label_of(o.boxpodtvname), c.name);
    EXPECT_EQ(game.menu().timerboxbtn2->active_self(), c.box == kMegaBox);
    EXPECT_EQ(game.menu().timerboxbtn->active_self(), c.box == kBigBox);
  }
  // Front face up: every element but the back face.
  for (SceneObject* face : o.flipboxactive) EXPECT_EQ(face->active_self(), face->name != "mininfobox") << face->name;
  o.FlipBox();
  for (SceneObject* face : o.flipboxactive) EXPECT_EQ(face->active_self(), face->name == "mininfobox") << face->name;
  EXPECT_EQ(o.flipboxpodtv->animation->played.back(), "boxpodtvflip");
  // Opened again, it turns back to the front.
  const std::size_t plays = o.flipboxpodtv->animation->played.size();
  o.SureOpen(kBigBox);
  EXPECT_GT(o.flipboxpodtv->animation->played.size(), plays);
  EXPECT_EQ(o.flipboxpodtv->animation->played.back(), "boxpodtvflipback");
  for (SceneObject* face : o.flipboxactive) EXPECT_EQ(face->active_self(), face->name != "mininfobox") << face->name;
  o.CloseSure();
  EXPECT_FALSE(shown(o.podtvpan));
  // The cost and the chosen box are cleared together with the panel, so neither is carried over
  // into the next opening.
  EXPECT_EQ(o.casecost, 0);
  EXPECT_EQ(o.whatboxnow, 0);
}

// ---------------------------------------------------------------- the reveal

TEST(Reveal, TakesNPlusTwoTapsForNLines) {
  for (int box : {kTovakBox, kBigBox, kMegaBox}) {
    BoxGame game(static_cast<std::uint64_t>(20 + box));
    // Below power 9 the starting Tovaker can take points, which gives even the standard box a
    // second kind of line to reveal.
    game.shop().knifelist[0].power = 3;
    // A Key makes the box free, so the test needs no balance and the panel plays no part.
    game.store().set_int("Key", 1);
    game.oc().OpenBox(box);
    const int lines = static_cast<int>(game.oc().droplist.size());
    ASSERT_GT(lines, 0);
    // The first tap opens the box and the first line follows by itself. N - 1 taps bring the other
    // lines, one more the summary and the last closes it. A box of 3 lines takes 1 + 2 + 1 + 1 = 5
    // taps.
    EXPECT_EQ(game.tap_through_reveal(), lines + 2) << "box " << box << ": " << json_form(game.oc().droplist);
    EXPECT_TRUE(game.oc().droplist.empty());
    EXPECT_EQ(game.oc().ski, 0);
    EXPECT_EQ(game.oc().sk, 0);
  }
}

TEST(Reveal, FirstLineFollowsTheOpeningTapByItself) {
  BoxGame game;
  game.store().set_string("Language", "Russian");
  game.store().set_int("Key", 1);
  game.oc().OpenBox(kBigBox);
  EXPECT_EQ(label_of(game.oc().name_drop), "ПЛОНКУЙ! ПЛОНКУЙ!");
  EXPECT_TRUE(game.oc().boxopen);
  ASSERT_TRUE(game.tap(game.oc().TapToSkip));
  EXPECT_FALSE(shown(game.oc().TapToSkip)) << "the tap target is away for a moment";
  EXPECT_FALSE(game.tap(game.oc().TapToSkip));
  // The change to the first line falls between 17 and 19 frames after the tap, about 0.3 s. The
  // test looks just before and just after it, so a change of that delay has to be followed here.
  game.frames(17);
  EXPECT_EQ(label_of(game.oc().name_drop), "");
  EXPECT_TRUE(game.oc().boxopen);
  game.frames(2);
  EXPECT_FALSE(game.oc().boxopen);
  EXPECT_EQ(label_of(game.oc().name_drop), "МОНЕТЫ");
  EXPECT_EQ(label_of(game.oc().howmuch), "x " + std::to_string(game.oc().droplist[0].howmuch));
  game.frames(1);
  // The label counts the lines still to come, without the one on show. It is read one frame later
  // than the name and the amount.
  EXPECT_EQ(label_of(game.oc().howost), std::to_string(game.oc().droplist.size() - 1));
  // 24 more frames, which makes 44 since the tap, or about 0.73 s. By then the tap target must be
  // back.
  game.wait(0.4);
  EXPECT_TRUE(shown(game.oc().TapToSkip));
}

TEST(Reveal, ClosedBoxCallInEveryLanguage) {
  // Each language calls in its own words; a value outside the 13 reads English.
  const struct {
    const char* language;
    const char* call;
  } cases[] = {{"English", "PLONKY ! PLONKY!"}, {"German", "PLONKE! PLONKE!"}, {"Russian", "ПЛОНКУЙ! ПЛОНКУЙ!"},
               {"Japanese", "プロンク！プロンク！"}, {"Klingon", "PLONKY ! PLONKY!"}, {"", "PLONKY ! PLONKY!"}};
  for (const auto& c : cases) {
    BoxGame game;
    game.store().set_string("Language", c.language);
    game.oc().boxop(kTovakBox);
    EXPECT_EQ(label_of(game.oc().name_drop), c.call) << c.language;
  }
}

TEST(Reveal, SummaryTilesFollowTheLines) {
  BoxGame game;
  game.shop().knifelist[0].power = 3;
  game.store().set_int("Key", 1);
  game.oc().OpenBox(kMegaBox);
  // A copy, because the closing at the end of the test empties droplist.
  const std::vector<Drop> lines = game.oc().droplist;
  // Taps until the summary shows.
  for (int i = 0; i < static_cast<int>(lines.size()) + 1; ++i) {
    for (int w = 0; w < 300 && !shown(game.oc().TapToSkip); ++w) game.frames(1);
    ASSERT_TRUE(game.tap(game.oc().TapToSkip));
    game.wait(0.5);
  }
  ASSERT_TRUE(game.oc().readyclose);
  SceneObject* end = game.oc().ContentEnd;
  EXPECT_TRUE(shown(end));
  EXPECT_FALSE(shown(game.oc().DropContent));
  // Portions are not merged in the summary: two lines for the same Tovaker give two tiles, each
  // with its own amount.
  ASSERT_EQ(end->child_count(), lines.size());
  const std::map<Kind, std::string> tiles = {{Kind::Coins, "EndCoins"}, {Kind::Gems, "EndGems"}, {Kind::Power, "EndPowerPoints"},
                                             {Kind::Gadget, "EndGadget"}, {Kind::Star, "EndStarPower"}, {Kind::Tovaker, "EndTovaker"}};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SceneObject* tile = end->child(i);
    EXPECT_EQ(tile->name, tiles.at(kind_of(lines[i])));
    if (kind_of(lines[i]) == Kind::Power) {
      EXPECT_EQ(label_of(tile->child(1)), std::to_string(lines[i].howmuch));
    }
  }
  EXPECT_EQ(label_of(end->child(0)->child(1)), std::to_string(lines[0].howmuch));
  ASSERT_TRUE(game.tap(game.oc().TapToSkip));
  // The tiles go with the closing. Left in place, they would stand in front of those of the next
  // box.
  EXPECT_EQ(end->child_count(), 0u);
  EXPECT_FALSE(shown(game.oc().FinishPanDrop));
}

TEST(Reveal, MusicDucksWhileShowingUnlessSwitchedOff) {
  // For Music the stored value 1 means switched off. That is the other way round from Sound, where
  // 1 means on.
  for (int music : {0, 1}) {
    BoxGame game;
    game.store().set_int("Music", music);
    // -80 dB stands for silence and -5 dB for the normal level. While the reveal shows, music that
    // is on goes down to -20; music that is off must stay at -80, because moving it to -20 or -5
    // would make it audible.
    game.audio().set_music_volume_db(music == 1 ? -80.f : -5.f);
    game.store().set_int("Key", 1);
    game.oc().OpenBox(kBigBox);
    EXPECT_EQ(game.audio().music_volume_db(), music == 1 ? -80.f : -20.f);
    game.tap_through_reveal();
    EXPECT_EQ(game.audio().music_volume_db(), music == 1 ? -80.f : -5.f);
  }
}

TEST(Reveal, SoundsOnlyWhileSoundIsOn) {
  for (int sound : {0, 1}) {
    BoxGame game;
    game.store().set_int("Sound", sound);
    game.store().set_int("Key", 1);
    game.oc().OpenBox(kTovakBox);
    game.tap_through_reveal();
    const std::vector<std::string>& played = game.oc().Drop_audio->sound->played;
    if (sound == 0) {
      EXPECT_TRUE(played.empty());
    } else {
      // The size is checked first, because front() and back() may not be called on an empty list.
      ASSERT_GE(played.size(), 4u);
      EXPECT_EQ(played.front(), game.oc().dropsounds[0]);
      EXPECT_EQ(played.back(), game.oc().dropsounds[5]);
    }
  }
}

// ---------------------------------------------------------------- single rewards

TEST(SingleRewards, CoinsAndGemsArePresentedCreditedAndClosedByOneTap) {
  struct Case { bool gems; const char* language; const char* name; };
  const Case cases[] = {{false, "English", "COINS"}, {true, "English", "GEMS"}, {true, "Russian", "КРИСТАЛЛЫ"},
                        {false, "Klingon", "before"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.gems ? "gems " : "coins ") + c.language);
    BoxGame game;
    game.store().set_string("Language", c.language);
    // A known text in the label shows whether the reward writes a name. In a language without
    // texts the old label stays, whereas the lines of a box get an empty name.
    set_label(game.oc().name_drop, "before");
    const char* key = c.gems ? "Crystals" : "Coins";
    // Starts from 7 and not from 0, so that 57 proves the 50 were added and did not replace the
    // balance.
    game.store().set_int(key, 7);
    if (c.gems) game.oc().CrystallDrop(50);
    else game.oc().CoinsDrop(50);
    EXPECT_EQ(game.store().get_int(key), 57);
    // The saved data uses other names than the store: the Coins of the store appear there as
    // money. The test requires both to hold the new balance.
    EXPECT_NE(game.store().get_string("SaveData").find(std::string(c.gems ? "\"crystals\":" : "\"money\":") + "57"),
              std::string::npos);
    EXPECT_TRUE(shown(game.oc().FinishPanDrop));
    EXPECT_EQ(label_of(game.oc().name_drop), c.name);
    EXPECT_EQ(label_of(game.oc().howmuch), "x 50");
    EXPECT_EQ(game.oc().DropIm->image->picture, c.gems ? game.oc().cryst_sp : game.oc().coins_sp);
    EXPECT_TRUE(game.oc().trophy);
    EXPECT_TRUE(game.oc().droplist.empty());
    // A single reward has no lines and no summary, so the first tap already closes it. trophy is
    // set while it shows and must be cleared afterwards, or the next opening would be taken for a
    // single reward.
    EXPECT_EQ(game.tap_through_reveal(), 1);
    EXPECT_FALSE(game.oc().trophy);
  }
}

TEST(SingleRewards, NegativeAmountsAreRefused) {
  BoxGame game;
  game.store().set_int("Coins", 10);
  game.oc().CoinsDrop(-5);
  game.oc().CrystallDrop(-5);
  EXPECT_EQ(game.store().get_int("Coins"), 10);
  EXPECT_EQ(game.store().get_int("Crystals"), 0);
  // A refused amount must not open the reveal either, since nothing would have been won.
  EXPECT_FALSE(shown(game.oc().FinishPanDrop));
}

TEST(SingleRewards, ARoadTovakerIsUnlockedAndCountedOverItsRarity) {
  BoxGame game;
  const int road = game.first_of_type("blue", 3);
  ASSERT_GT(road, 0);
  ASSERT_FALSE(game.shop().knifelist[static_cast<std::size_t>(road)].bought);
  const std::string name = game.shop().knifelist[static_cast<std::size_t>(road)].weapName;
  game.oc().PersDrop(road, 0);
  EXPECT_TRUE(game.shop().knifelist[static_cast<std::size_t>(road)].bought);
  EXPECT_NE(game.store().get_string("SaveData").find(name), std::string::npos);
  EXPECT_EQ(label_of(game.oc().persname), name);
  EXPECT_EQ(label_of(game.oc().perscountiz), "2/12 Trophy Road Tovakers");
  EXPECT_TRUE(shown(game.oc().perscountiz));
  EXPECT_EQ(label_of(game.oc().persopis), game.content().descriptionEn[static_cast<std::size_t>(road)]);
  EXPECT_EQ(game.oc().persmat->image->picture, name);
  ASSERT_EQ(game.oc().afterpersonttr->child_count(), 3u);  // light, shadow, the model
  EXPECT_EQ(game.oc().afterpersonttr->child(2)->name, name);
  EXPECT_EQ(testing_support::spin_of(*game.oc().afterpersonttr->child(2)), "spin on, turn off");
  EXPECT_TRUE(game.oc().trophy);
  EXPECT_EQ(game.tap_through_reveal(), 1);
  ASSERT_EQ(game.oc().afterpersonttr->child_count(), 2u) << "the light and the shadow stay, the model goes";
  EXPECT_EQ(game.oc().afterpersonttr->child(0)->name, "Directional Light");
  EXPECT_EQ(game.oc().afterpersonttr->child(1)->name, "Shadow");
}

// A Tovaker from the road or the pass is counted over every Tovaker of its
// rarity in the roster, so the count never runs past its total (all twelve
// blue ones owned used to read "12/10"), in the words of its own rarity.
TEST(SingleRewards, ARewardTovakersCountNeverExceedsItsTotal) {
  struct Case { const char* what; const char* type; int skip; bool own_all_others; const char* language; std::string expected; };
  const Case cases[] = {
      {"the last blue one", "blue", 3, true, "English", "12/12 Trophy Road Tovakers"},
      {"the last blue one, Russian", "blue", 3, true, "Russian", "12/12 БОЙЦОВ ПУТИ К СЛАВЕ"},
      {"the last blue one, Chinese", "blue", 3, true, "Chinese", "奖杯之路托瓦克 12/12"},
      {"a red one from the pass", "red", 0, false, "English", "1/10 Mythic Tovakers"},
      {"the last red one", "red", 0, true, "English", "10/10 Mythic Tovakers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoxGame game;
    game.store().set_string("Language", c.language);
    const int id = game.first_of_type(c.type, c.skip);
    ASSERT_GE(id, 0);
    for (Tovakers& t : game.shop().knifelist)
      if (t.type == c.type && t.knifeID != id) t.bought = c.own_all_others || t.bought;
    game.oc().PersDrop(id, 0);
    EXPECT_EQ(label_of(game.oc().perscountiz), c.expected);
  }
}

// The holder's light and shadow are part of the reveal screen: whichever way the
// reveal ends, the next Tovaker stands on the same shadow, and no second one appears.
TEST(SingleRewards, ClosingTheRevealKeepsTheHoldersLightAndShadow) {
  struct Case { const char* how; bool close_directly; };
  const Case cases[] = {{"tapped through", false}, {"closed at once", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    BoxGame game;
    const int road = game.first_of_type("blue", 3);
    ASSERT_GT(road, 0);
    SceneObject* holder = game.oc().afterpersonttr;
    ASSERT_NE(holder, nullptr);
    // The pointer is kept over both rounds, so the check can tell the original shadow from a new
    // object of the same name.
    SceneObject* shadow = holder->find_child("Shadow");
    ASSERT_NE(shadow, nullptr);
    // The second round matters most: a shadow removed or doubled by the first closing shows up in
    // the child count when the next Tovaker is placed.
    for (int round = 0; round < 2; ++round) {
      game.oc().PersDrop(road, 0);
      ASSERT_EQ(holder->child_count(), 3u);
      if (c.close_directly) game.oc().CloseAll();
      else game.tap_through_reveal();
      // CloseAll returns without any frame having run, so one is run before the children are
      // counted.
      game.frames(1);
      ASSERT_EQ(holder->child_count(), 2u) << "round " << round;
      EXPECT_EQ(holder->child(0)->name, "Directional Light");
      EXPECT_EQ(holder->child(1), shadow) << "the same shadow object, not destroyed";
      EXPECT_FALSE(shadow->destroyed());
    }
  }
}

TEST(SingleRewards, ASkinIsPresentedWithoutUnlockingOrCounting) {
  BoxGame game;
  const SkinEntry& skin = game.content().skins.at(0);
  Tovakers& t = game.shop().knifelist[static_cast<std::size_t>(skin.id)];
  // PersDrop gets just the id and the 1 that marks a skin, not the skin's name, so the name is put
  // at the end of the Tovaker's skins first.
  t.skins.push_back(skin.name);
  const bool owned = t.bought;
  game.oc().PersDrop(skin.id, 1);
  EXPECT_EQ(t.bought, owned);
  EXPECT_EQ(label_of(game.oc().persname), skin.name);
  // A skin does not add to the collection, so the counting label must be hidden and not left with
  // an old count.
  EXPECT_FALSE(shown(game.oc().perscountiz));
  EXPECT_EQ(game.oc().persmat->image->picture, skin.name);
  ASSERT_EQ(game.oc().afterpersonttr->child_count(), 3u);
  EXPECT_EQ(game.oc().afterpersonttr->child(2)->name, skin.name);
}

TEST(SingleRewards, PersDropRefusesWhatDoesNotExist) {
  BoxGame game;
  game.log().take_new();
  // An id of -1 asks for the new Tovaker of the box being opened. With no opening there is none to
  // show, and the call must be refused.
  game.oc().PersDrop(-1, 0);  // no opening in progress
  game.oc().PersDrop(-2, 0);
  game.oc().PersDrop(500, 0);
  game.oc().PersDrop(1, 7);
  EXPECT_FALSE(shown(game.oc().FinishPanDrop));
  EXPECT_FALSE(game.oc().trophy);
  // One message for each of the four calls, so no refusal is silent.
  EXPECT_EQ(game.log().take_new().size(), 4u);
}

// The box's new Tovaker: the collection label and the staging by rarity.
TEST(NewTovaker, CollectionLabelCountsTheTypeWithTheNewOne) {
  struct Case { const char* language; std::string expected; };
  const Case cases[] = {{"English", "4/15 Rare Tovakers"}, {"Russian", "4/15 РЕДКИХ БОЙЦОВ"},
                        {"Korean", "희귀 토바커 4/15"}, {"Turkish", "4/15 Nadir Tovaker"}, {"Klingon", "unchanged"}};
  for (const Case& c : cases) {
    BoxGame game;
    game.store().set_string("Language", c.language);
    for (int k = 0; k < 3; ++k) game.shop().knifelist[static_cast<std::size_t>(game.first_of_type("green", k))].bought = true;
    const int fresh = game.first_of_type("green", 3);
    game.oc().fornewskin = {game.first_of_type("dblue"), fresh};
    game.oc().s = 1;
    set_label(game.oc().perscountiz, "unchanged");
    game.oc().PersDrop(-1, 0);  // not marked owned yet: still counted
    EXPECT_EQ(label_of(game.oc().perscountiz), c.expected) << c.language;
    EXPECT_EQ(label_of(game.oc().persname), game.shop().knifelist[static_cast<std::size_t>(fresh)].weapName);
    EXPECT_FALSE(game.oc().trophy);
  }
}

TEST(NewTovaker, RarityStaging) {
  struct Case { const char* type; Picture backdrop; Color tint; bool lightend; Color count; bool particles; bool stars; bool rating; std::size_t clip; };
  auto c255 = [](int r, int g, int b) { return Color{r / 255.f, g / 255.f, b / 255.f, 1.f}; };
  const Case cases[] = {
      {"dblue", "", c255(0, 132, 255), true, c255(0, 132, 255), false, false, false, 1},
      {"green", "RevealGreen", Color{}, false, c255(99, 230, 100), false, false, false, 2},
      {"purple", "", c255(244, 55, 245), true, c255(239, 77, 255), true, false, true, 3},
      {"red", "", c255(229, 4, 0), true, c255(229, 4, 0), true, false, true, 4},
      {"yellow", "", c255(255, 240, 14), true, c255(255, 240, 14), true, true, true, 5},
      {"rainbow", "RevealChromatic", Color{}, false, c255(250, 145, 38), true, false, true, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    BoxGame game;
    game.store().set_int("Sound", 1);
    const int id = game.first_of_type(c.type);
    game.oc().fornewskin = {id};
    game.oc().s = 0;
    game.oc().PersDrop(-1, 0);
    Opencases& o = game.oc();
    EXPECT_EQ(o.FinishPanDrop->image->picture, c.backdrop);
    EXPECT_EQ(o.FinishPanDrop->image->color, c.tint);
    EXPECT_EQ(o.lightend->active_self(), c.lightend);
    // The count keeps the rarity's hue, lightened half way to white for its dark plate.
    const Color light{(c.count.r + 1.f) / 2.f, (c.count.g + 1.f) / 2.f, (c.count.b + 1.f) / 2.f, 1.f};
    EXPECT_EQ(o.perscountiz->text->color, light);
    EXPECT_EQ(o.particledroppers->particles->plays > 0, c.particles);
    EXPECT_EQ(o.starpart->particles->plays > 0, c.stars);
    EXPECT_EQ(game.menu().ocenka, c.rating);
    EXPECT_EQ(o.Drop_audio->sound->played.back(), o.typepers[c.clip]);
    EXPECT_EQ(label_of(o.persopis), game.content().descriptionEn[static_cast<std::size_t>(id)]);
    ASSERT_EQ(o.afterpersonttr->child_count(), 3u);
  }
}

// The collection count is drawn on the reveal's dark plate: in every rarity it
// must stand out from it as well as body text does (contrast 4.5:1 or more).
TEST(NewTovaker, CollectionCountReadsOnItsPlate) {
  auto luminance = [](const Color& c) {
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
  };
  for (const char* type : {"blue", "dblue", "green", "purple", "red", "yellow", "rainbow"}) {
    SCOPED_TRACE(type);
    BoxGame game;
    const int id = game.first_of_type(type);
    ASSERT_GE(id, 0);
    if (std::string(type) == "blue") {
      game.oc().PersDrop(id, 0);
    } else {
      game.oc().fornewskin = {id};
      game.oc().s = 0;
      game.oc().PersDrop(-1, 0);
    }
    const SceneObject* count = game.oc().perscountiz;
    ASSERT_TRUE(count && count->text && count->image);
    const float text = luminance(count->text->color), plate = luminance(count->image->color);
    EXPECT_GE((std::max(text, plate) + 0.05f) / (std::min(text, plate) + 0.05f), 4.5f);
  }
}

// ---------------------------------------------------------------- descriptions

TEST(Descriptions, ByLanguageAndId) {
  // Own: the language's own text from the text table.
  struct Case { const char* language; int id; enum { En, Ru, Own, Empty, Unchanged } text; };
  const Case cases[] = {{"German", 10, Case::Own},  {"Russian", 10, Case::Ru},  {"Klingon", 10, Case::Empty},
                        {"Korean", 76, Case::Own},
                        {"Klingon", 46, Case::Empty}, {"Klingon", 47, Case::En}, {"Klingon", 50, Case::En},
                        {"English", 76, Case::En},  {"Russian", 76, Case::Ru},  {"English", 77, Case::Unchanged},
                        {"English", -1, Case::Unchanged}};
  BoxGame game;
  for (const Case& c : cases) {
    game.store().set_string("Language", c.language);
    set_label(game.oc().persopis, "unchanged");
    set_label(game.oc().zvsilaopis, "unchanged");
    game.info().FillOpisPers(c.id);
    const std::size_t at = static_cast<std::size_t>(std::max(0, c.id));
    const std::string expected = c.text == Case::En ? game.content().descriptionEn.at(at)
                                 : c.text == Case::Ru ? game.content().descriptionRu.at(at)
                                 : c.text == Case::Own
                                     ? text("tovaker." + std::to_string(c.id) + ".description").pick(c.language).value_or("")
                                 : c.text == Case::Empty ? std::string()
                                                         : std::string("unchanged");
    EXPECT_EQ(label_of(game.oc().persopis), expected) << c.language << " " << c.id;
    EXPECT_EQ(label_of(game.oc().zvsilaopis), expected) << c.language << " " << c.id;
  }
}

}  // namespace
}  // namespace plonky
