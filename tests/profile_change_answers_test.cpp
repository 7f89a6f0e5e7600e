// A change whose store answers between frames: the screen follows only once
// the change landed, a failure answered later takes and gives nothing, a
// change opened while another is on its way is held instead of building on
// it, and one the game starts meanwhile waits for the answer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ProfileChange.h"
#include "platform/writer_store.h"

namespace plonky {
namespace {

using Values = std::map<std::string, ProfileStore::Value>;

struct Answers : ::testing::TestWithParam<bool> {
  std::unique_ptr<MemoryProfileStore> inner = memory_store_with({{"Coins", 100}, {"Crystals", 50}});
  std::unique_ptr<WriterStore> store;
  std::vector<std::string> seen;  // what the screen did, in order

  void SetUp() override {
    WriterStore::Options o;
    o.own_thread = GetParam();
    store = std::make_unique<WriterStore>(*inner, o);
  }

  // A coin pack: 30 gems for 200 coins; true when commit() said it may land.
  bool buy(const std::string& name) {
    ProfileChange change(*store, name);
    store->set_int("Crystals", store->get_int("Crystals") - 30);
    store->set_int("Coins", store->get_int("Coins") + 200);
    change.on_committed([this, name] { seen.push_back(name + " shown"); });
    change.on_rolled_back([this, name] { seen.push_back(name + " undone"); });
    return change.commit();
  }
};

TEST_P(Answers, TheScreenFollowsOnlyOnceTheChangeLanded) {
  EXPECT_TRUE(buy("pack"));
  EXPECT_TRUE(seen.empty()) << "shown before the store answered";
  EXPECT_TRUE(ProfileChange::in_flight());
  EXPECT_EQ(store->get_int("Coins"), 300) << "the game reads its own change meanwhile";
  ASSERT_TRUE(store->settle());
  EXPECT_EQ(seen, std::vector<std::string>{"pack shown"});
  EXPECT_FALSE(ProfileChange::in_flight());
  EXPECT_EQ(inner->dump(), (Values{{"Coins", 300}, {"Crystals", 20}}));
}

TEST_P(Answers, AFailureAnsweredLaterTakesAndGivesNothing) {
  inner->refuse_writes(StoreFault::DiskFull);
  EXPECT_TRUE(buy("pack")) << "not known to fail yet";
  ASSERT_TRUE(store->settle());
  EXPECT_EQ(seen, std::vector<std::string>{"pack undone"});
  EXPECT_EQ(store->dump(), (Values{{"Coins", 100}, {"Crystals", 50}})) << "memory";
  EXPECT_FALSE(ProfileChange::in_flight());
}

TEST_P(Answers, AChangeOpenedWhileAnotherIsOnItsWayIsHeld) {
  EXPECT_TRUE(buy("first"));
  EXPECT_FALSE(buy("second")) << "it would build on a change that may still fail";
  EXPECT_EQ(seen, std::vector<std::string>{"second undone"});
  EXPECT_EQ(store->get_int("Coins"), 300) << "only the first one's coins";
  ASSERT_TRUE(store->settle());
  EXPECT_EQ(seen, (std::vector<std::string>{"second undone", "first shown"}));
  EXPECT_EQ(inner->dump(), (Values{{"Coins", 300}, {"Crystals", 20}}));
  EXPECT_TRUE(buy("third")) << "once answered, the next tap works";
  ASSERT_TRUE(store->settle());
  EXPECT_EQ(inner->get_int("Coins"), 500);
}

// What the game starts by itself while a change is on its way waits for its
// answer, then builds on what the answer left: the earlier change's coins when
// it landed, the coins as they were when it failed.
TEST_P(Answers, WhatTheGameStartsWaitsForTheAnswerAndBuildsOnWhatItLeft) {
  struct Case {
    const char* name;
    StoreFault first;  // how the disk answers the change on its way
    int coins;         // after both
  };
  const Case cases[] = {{"the first lands", StoreFault::None, 100 + 200 + 5}, {"the first fails", StoreFault::DiskFull, 100 + 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store.reset();
    inner = memory_store_with({{"Coins", 100}, {"Crystals", 50}});
    SetUp();
    seen.clear();
    inner->refuse_writes(c.first);
    buy("pack");
    int read_at_start = -1;
    ProfileChange::when_settled("payout", [&] {
      read_at_start = store->get_int("Coins");
      ProfileChange change(*store, "payout");
      store->set_int("Coins", store->get_int("Coins") + 5);
      change.on_committed([&] { seen.push_back("payout shown"); });
      inner->refuse_writes(StoreFault::None);
      change.commit();
    });
    EXPECT_EQ(ProfileChange::queued(), 1u);
    EXPECT_EQ(read_at_start, -1) << "started before the answer";
    ASSERT_TRUE(store->settle());
    EXPECT_EQ(read_at_start, c.first == StoreFault::None ? 300 : 100);
    EXPECT_EQ(seen.back(), "payout shown");
    EXPECT_EQ(inner->get_int("Coins"), c.coins);
    EXPECT_EQ(ProfileChange::queued(), 0u);
    EXPECT_FALSE(ProfileChange::in_flight());
  }
}

TEST_P(Answers, QueuedChangesStartOneAtATimeInTheOrderAsked) {
  buy("pack");
  std::vector<std::string> order;
  for (const char* name : {"a", "b", "c"})
    ProfileChange::when_settled(name, [&, name] {
      order.push_back(std::string(name) + (ProfileChange::in_flight() ? " while another is on its way" : ""));
      buy(name);
    });
  EXPECT_EQ(ProfileChange::queued(), 3u);
  ASSERT_TRUE(store->settle());
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(inner->get_int("Coins"), 100 + 4 * 200);
}

TEST_P(Answers, NothingOnItsWayOrAChangeOpenRunsItAtOnce) {
  bool ran = false;
  ProfileChange::when_settled("alone", [&] { ran = true; });
  EXPECT_TRUE(ran) << "nothing on its way";
  {
    ProfileChange outer(*store, "claim");
    ran = false;
    ProfileChange::when_settled("its reward", [&] {
      ProfileChange reward(*store, "reward");
      store->set_int("Coins", 150);
      ran = reward.commit();
    });
    EXPECT_TRUE(ran) << "joined the open change";
    outer.commit();
  }
  ASSERT_TRUE(store->settle());
  EXPECT_EQ(inner->get_int("Coins"), 150);
}

TEST_P(Answers, WhatIsStillQueuedWhenTheSceneGoesIsDroppedUnrun) {
  buy("pack");
  bool ran = false;
  ProfileChange::when_settled("payout", [&] { ran = true; });
  EXPECT_EQ(ProfileChange::drop_queued(), std::vector<std::string>{"payout"});
  ASSERT_TRUE(store->settle());
  EXPECT_FALSE(ran);
}

INSTANTIATE_TEST_SUITE_P(Writers, Answers, ::testing::Values(true, false),
                         [](const auto& p) { return p.param ? "OwnThread" : "SameThread"; });

// A store that answers at once (the headless game): commit() says whether the
// change landed, and the screen has followed before it returns.
TEST(AnswersAtOnce, CommitSaysWhetherItLanded) {
  auto inner = memory_store_with({{"Coins", 10}});
  WriterStore::Options o;
  o.answer_inline = true;
  WriterStore store(*inner, o);
  for (const StoreFault fault : {StoreFault::None, StoreFault::Locked}) {
    SCOPED_TRACE(fault_name(fault));
    inner->refuse_writes(fault);
    bool shown = false;
    ProfileChange change(store, "coins");
    store.set_int("Coins", 20);
    change.on_committed([&] { shown = true; });
    EXPECT_EQ(change.commit(), fault == StoreFault::None);
    EXPECT_EQ(shown, fault == StoreFault::None);
    EXPECT_FALSE(ProfileChange::in_flight());
  }
  EXPECT_EQ(store.get_int("Coins"), 20);
}

}  // namespace
}  // namespace plonky
