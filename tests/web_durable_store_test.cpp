// The browser's store: a write counts as saved only once the browser has kept
// it. The page's keeping is a hook here (a counter that can refuse).
#include <gtest/gtest.h>

#include <memory>

#include "app/web/BrowserDurableStore.h"

namespace plonky::web {
namespace {

int kept = 0;
bool refuse = false;
bool keep() {
  if (refuse) return false;
  ++kept;
  return true;
}

struct DurableStoreTest : ::testing::Test {
  void SetUp() override {
    kept = 0;
    refuse = false;
    auto memory = std::make_unique<MemoryProfileStore>();
    inner = memory.get();
    store = std::make_unique<BrowserDurableStore>(std::move(memory), keep);
  }
  MemoryProfileStore* inner = nullptr;
  std::unique_ptr<BrowserDurableStore> store;
};

TEST_F(DurableStoreTest, EveryWriteOutsideATransactionIsKeptBeforeItAnswers) {
  struct Case {
    const char* what;
    bool (*write)(ProfileStore&);
  };
  const Case cases[] = {
      {"set_int", [](ProfileStore& s) { return s.set_int("Coins", 5); }},
      {"set_string", [](ProfileStore& s) { return s.set_string("username", "Zia"); }},
      {"delete_key", [](ProfileStore& s) { return s.delete_key("Coins"); }},
      {"delete_all", [](ProfileStore& s) { return s.delete_all(); }},
  };
  for (const Case& c : cases) {
    const int before = kept;
    EXPECT_TRUE(c.write(*store)) << c.what;
    EXPECT_EQ(kept, before + 1) << c.what;
    EXPECT_EQ(store->last_fault(), StoreFault::None) << c.what;
  }
}

TEST_F(DurableStoreTest, ATransactionIsKeptOnceAtItsOuterCommit) {
  ASSERT_TRUE(store->begin());
  ASSERT_TRUE(store->begin());  // nested: only counts
  EXPECT_TRUE(store->set_int("Coins", 1));
  EXPECT_TRUE(store->set_int("Crystals", 2));
  EXPECT_TRUE(store->commit());
  EXPECT_EQ(kept, 0);
  EXPECT_TRUE(store->commit());
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(store->get_int("Crystals"), 2);
}

TEST_F(DurableStoreTest, ARolledBackTransactionKeepsNothing) {
  ASSERT_TRUE(store->begin());
  EXPECT_TRUE(store->set_int("Coins", 1));
  store->rollback();
  EXPECT_EQ(kept, 0);
  EXPECT_EQ(store->get_int("Coins"), 0);
  EXPECT_TRUE(store->set_int("Coins", 3));  // and the next write is kept again
  EXPECT_EQ(kept, 1);
}

TEST_F(DurableStoreTest, ABrowserThatRefusesMakesTheWriteUnsaved) {
  refuse = true;
  EXPECT_FALSE(store->set_string("username", "Zia"));
  EXPECT_EQ(store->last_fault(), StoreFault::DiskFull);
  refuse = false;
  EXPECT_TRUE(store->set_string("username", "Zia"));
  EXPECT_EQ(store->last_fault(), StoreFault::None);
}

TEST_F(DurableStoreTest, ARefusedBeginStillClosesAtItsCommit) {
  inner->refuse_writes(StoreFault::DiskFull);
  store->begin();  // refused or not, the batch is open until its commit
  EXPECT_FALSE(store->set_int("Coins", 1));
  EXPECT_FALSE(store->commit());
  inner->refuse_writes(StoreFault::None);
  EXPECT_TRUE(store->set_int("Coins", 2));  // outside any batch again: kept at once
  EXPECT_EQ(kept, 1);
}

TEST_F(DurableStoreTest, AFailedWriteIsNotKeptAndSaysWhy) {
  inner->refuse_writes(StoreFault::ReadOnly);
  EXPECT_FALSE(store->set_int("Coins", 1));
  EXPECT_EQ(store->last_fault(), StoreFault::ReadOnly);
  EXPECT_EQ(kept, 0);
}

}  // namespace
}  // namespace plonky::web
