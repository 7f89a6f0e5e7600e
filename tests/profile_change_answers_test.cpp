// A change whose store answers between frames: the screen follows only once
// the change landed, a failure answered later takes and gives nothing, and a
// change opened while another is on its way is held instead of building on it.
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
