#include "platform/slot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"

namespace plonky {
namespace {

struct Keeper {
  int n = 0;
};

TEST(SlotTest, OneOwnerAtATime) {
  Log log;
  Slot<Keeper> slot("keeper");
  Keeper first, second;
  EXPECT_FALSE(slot);
  EXPECT_EQ(slot.get(), nullptr);
  EXPECT_STREQ(slot.name(), "keeper");

  EXPECT_TRUE(slot.claim(&first, &log));
  EXPECT_TRUE(slot.claim(&first, &log));  // claiming again is no conflict
  EXPECT_TRUE(log.all().empty());
  EXPECT_FALSE(slot.claim(&second, &log));
  EXPECT_FALSE(slot.claim(&second));  // no log: refused quietly
  EXPECT_EQ(slot.get(), &first);
  EXPECT_EQ(log.all(), (std::vector<std::string>{"slot keeper already has an owner; second owner refused"}));

  slot->n = 4;
  EXPECT_EQ(first.n, 4);
}

TEST(SlotTest, OnlyTheOwnerReleases) {
  Slot<Keeper> slot("keeper");
  Keeper owner, stranger;
  ASSERT_TRUE(slot.claim(&owner));
  slot.release(&stranger);
  slot.release(nullptr);
  EXPECT_EQ(slot.get(), &owner);
  slot.release(&owner);
  EXPECT_FALSE(slot);
  slot.release(&owner);  // twice is harmless
  EXPECT_TRUE(slot.claim(&stranger));  // free again for the next one
  EXPECT_EQ(slot.get(), &stranger);
}

TEST(SlotTest, ResetEmptiesWhoeverHoldsIt) {
  Slot<Keeper> slot("keeper");
  Keeper owner, next;
  ASSERT_TRUE(slot.claim(&owner));
  slot.reset();
  EXPECT_EQ(slot.get(), nullptr);
  EXPECT_TRUE(slot.claim(&next));
  // Reached through the base, as a reload resets every slot.
  SlotBase& base = slot;
  base.reset();
  EXPECT_FALSE(slot);
}

}  // namespace
}  // namespace plonky
