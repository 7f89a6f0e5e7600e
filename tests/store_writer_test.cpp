// The store as the frame sees it: reads from memory, commits on a writer. The
// memory copy must never keep anything of a write that did not land, answers
// come between frames in the order of the commits, and a caller never waits
// for a store that is stuck (a slow sync, a lock held elsewhere).
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/profile_store.h"
#include "platform/writer_store.h"

namespace plonky {
namespace {

using Values = std::map<std::string, ProfileStore::Value>;

// A memory store whose commits wait at a gate the test opens: a disk sync
// that takes as long as the test wants.
class GatedStore : public MemoryProfileStore {
 public:
  bool commit() override {
    std::unique_lock lock(mu_);
    ++waiting_;
    cv_.notify_all();
    cv_.wait(lock, [this] { return open_; });
    --waiting_;
    lock.unlock();
    return MemoryProfileStore::commit();
  }
  void open_gate() {
    std::lock_guard lock(mu_);
    open_ = true;
    cv_.notify_all();
  }
  void wait_until_stuck() {
    std::unique_lock lock(mu_);
    cv_.wait(lock, [this] { return waiting_ > 0; });
  }

 private:
  std::mutex mu_;
  std::condition_variable cv_;
  bool open_ = false;
  int waiting_ = 0;
};

WriterStore::Options with_thread(bool own_thread) {
  WriterStore::Options o;
  o.own_thread = own_thread;
  return o;
}

class WriterStoreTest : public ::testing::TestWithParam<bool> {};

// Each case: what the store underneath starts with, a fault it meets for the
// step's writes, the steps, and what the memory copy and the store hold once
// every answer is in. A step is a batch (or plain writes) sent with the store
// failing or not.
struct Step {
  StoreFault fault;  // the store underneath refuses this step's writes
  bool batch;
  std::function<void(ProfileStore&)> writes;
  bool lands;
};

struct Case {
  const char* name;
  Values start;
  std::vector<Step> steps;
  Values after;
};

void set(ProfileStore& s, const std::string& k, int v) { s.set_int(k, v); }

const std::vector<Case>& cases() {
  static const std::vector<Case> c = {
      {"a batch lands whole",
       {{"Coins", 100}},
       {{StoreFault::None, true, [](ProfileStore& s) { set(s, "Coins", 30), set(s, "BigB", 1); }, true}},
       {{"BigB", 1}, {"Coins", 30}}},
      {"a refused batch leaves nothing of itself in memory",
       {{"Coins", 100}},
       {{StoreFault::DiskFull, true, [](ProfileStore& s) { set(s, "Coins", 30), set(s, "BigB", 1); }, false}},
       {{"Coins", 100}}},
      {"a refused batch does not undo a later write of the same key that landed",
       {{"Coins", 100}},
       {{StoreFault::DiskFull, true, [](ProfileStore& s) { set(s, "Coins", 30); }, false},
        {StoreFault::None, false, [](ProfileStore& s) { set(s, "Coins", 70); }, true}},
       {{"Coins", 70}}},
      {"two refused writes of one key leave the value the store holds",
       {{"Coins", 100}},
       {{StoreFault::DiskFull, true, [](ProfileStore& s) { set(s, "Coins", 30); }, false},
        {StoreFault::DiskFull, true, [](ProfileStore& s) { set(s, "Coins", 10); }, false}},
       {{"Coins", 100}}},
      {"a refused wipe brings every key back",
       {{"Coins", 100}, {"Name", std::string("Pip")}},
       {{StoreFault::Locked, true, [](ProfileStore& s) { s.delete_all(); }, false}},
       {{"Coins", 100}, {"Name", std::string("Pip")}}},
      {"a refused delete brings the key back",
       {{"LastAd", 5}},
       {{StoreFault::ReadOnly, false, [](ProfileStore& s) { s.delete_key("LastAd"); }, false}},
       {{"LastAd", 5}}},
      {"a refused new key goes again",
       {},
       {{StoreFault::DiskFull, false, [](ProfileStore& s) { s.set_string("Language", "Dutch"); }, false}},
       {}},
      {"batches land in the order they were committed",
       {},
       {{StoreFault::None, true, [](ProfileStore& s) { set(s, "Tier", 1); }, true},
        {StoreFault::None, true, [](ProfileStore& s) { set(s, "Tier", 2); }, true},
        {StoreFault::None, false, [](ProfileStore& s) { set(s, "Tier", 3); }, true}},
       {{"Tier", 3}}},
  };
  return c;
}

TEST_P(WriterStoreTest, WhatLandsAndWhatComesBack) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    auto inner = memory_store_with(c.start);
    WriterStore store(*inner, with_thread(GetParam()));
    std::vector<StoreFault> plain_failures;
    store.on_write_failed([&](StoreFault f) { plain_failures.push_back(f); });
    std::vector<int> answers;  // 1 landed, 0 refused, in the order they came
    int plain_refused = 0;
    for (const Step& step : c.steps) {
      // The writer is idle between steps, so the fault is set for this step alone.
      ASSERT_TRUE(store.settle());
      inner->refuse_writes(step.fault);
      if (step.batch) {
        store.begin();
        step.writes(store);
        ASSERT_TRUE(store.commit_then([&](bool landed) { answers.push_back(landed ? 1 : 0); }));
      } else {
        step.writes(store);
        if (!step.lands) ++plain_refused;
      }
      ASSERT_TRUE(store.settle());
    }
    std::vector<int> expected;
    for (const Step& step : c.steps)
      if (step.batch) expected.push_back(step.lands ? 1 : 0);
    EXPECT_EQ(answers, expected);
    EXPECT_EQ(static_cast<int>(plain_failures.size()), plain_refused);
    EXPECT_EQ(store.dump(), c.after) << "memory";
    EXPECT_EQ(inner->dump(), c.after) << "the store underneath";
  }
}

TEST_P(WriterStoreTest, AFailedCommitSaysWhy) {
  auto inner = memory_store_with({});
  WriterStore store(*inner, with_thread(GetParam()));
  inner->refuse_writes(StoreFault::Locked);
  StoreTransaction tx(store);
  store.set_int("Coins", 5);
  StoreFault seen = StoreFault::None;
  tx.commit_then([&](bool landed) {
    EXPECT_FALSE(landed);
    seen = store.last_fault();
  });
  ASSERT_TRUE(store.settle());
  EXPECT_EQ(seen, StoreFault::Locked);
}

TEST_P(WriterStoreTest, AStoreOnACopyKeepsWhatItCouldNotSave) {
  auto inner = memory_store_with({{"Coins", 100}});
  inner->keep_unsaved(StoreFault::ReadOnly);
  WriterStore store(*inner, with_thread(GetParam()));
  EXPECT_TRUE(store.plays_on_copy());
  store.begin();
  store.set_int("Coins", 30);
  bool landed = true;
  store.commit_then([&](bool l) { landed = l; });
  ASSERT_TRUE(store.settle());
  EXPECT_FALSE(landed);
  EXPECT_EQ(store.get_int("Coins"), 30) << "the session plays on with it";
}

TEST_P(WriterStoreTest, ARolledBackBatchIsGoneFromMemoryAndNeverSent) {
  auto inner = memory_store_with({{"Coins", 100}});
  WriterStore store(*inner, with_thread(GetParam()));
  {
    StoreTransaction tx(store);
    store.set_int("Coins", 30);
    store.set_int("BigB", 1);
    EXPECT_EQ(store.get_int("Coins"), 30) << "the batch reads its own writes";
  }
  EXPECT_EQ(store.dump(), (Values{{"Coins", 100}}));
  EXPECT_EQ(store.in_flight(), 0u);
  ASSERT_TRUE(store.settle());
  EXPECT_EQ(inner->dump(), (Values{{"Coins", 100}}));
}

TEST_P(WriterStoreTest, ANestedCommitWaitsForTheOuterOne) {
  auto inner = memory_store_with({});
  WriterStore store(*inner, with_thread(GetParam()));
  store.begin();
  store.set_int("BigB", 1);
  store.begin();
  store.set_int("Coins", 5);
  int answered = 0;
  EXPECT_TRUE(store.commit_then([&](bool) { ++answered; }));
  EXPECT_EQ(store.in_flight(), 0u);
  store.commit_then([&](bool landed) { answered += landed ? 10 : 100; });
  ASSERT_TRUE(store.settle());
  EXPECT_EQ(answered, 10) << "the inner commit never answers on its own";
  EXPECT_EQ(inner->dump(), (Values{{"BigB", 1}, {"Coins", 5}}));
}

INSTANTIATE_TEST_SUITE_P(Writers, WriterStoreTest, ::testing::Values(true, false),
                         [](const auto& p) { return p.param ? "OwnThread" : "SameThread"; });

// The frame must never wait for the disk: with the store's commit stuck, the
// game still reads its own write, sends more, and gets the answer later.
TEST(WriterStoreThread, ACallerNeverWaitsForAStuckStore) {
  GatedStore inner;
  WriterStore store(inner, {});
  store.begin();
  store.set_int("Coins", 30);
  bool landed = false;
  store.commit_then([&](bool l) { landed = l; });
  inner.wait_until_stuck();  // the writer is inside the store's commit
  store.set_int("LastAd", 7);
  EXPECT_EQ(store.get_int("Coins"), 30);
  EXPECT_EQ(store.get_int("LastAd"), 7);
  store.deliver();
  EXPECT_FALSE(landed) << "not answered before it landed";
  EXPECT_EQ(store.in_flight(), 2u);
  inner.open_gate();
  ASSERT_TRUE(store.settle());
  EXPECT_TRUE(landed);
  EXPECT_EQ(inner.dump(), (Values{{"Coins", 30}, {"LastAd", 7}}));
}

TEST(WriterStoreThread, QuittingWaitsBoundedAndAnswersWhatDidNotLand) {
  GatedStore inner;
  std::vector<std::string> lines;
  WriterStore::Options o;
  o.log = [&](const std::string& line) { lines.push_back(line); };
  WriterStore store(inner, o);
  std::vector<bool> answers;
  for (int i = 0; i < 2; ++i) {
    store.begin();
    store.set_int("Tier", i);
    store.commit_then([&](bool l) { answers.push_back(l); });
  }
  inner.wait_until_stuck();
  // The writer is stuck in the first commit: the quit's wait runs out, the
  // second is dropped, and the first lands once the disk answers.
  std::thread later([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // after the quit gave up waiting
    inner.open_gate();
  });
  store.finish(std::chrono::milliseconds(0));
  later.join();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_FALSE(answers[1]);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("not written"), std::string::npos) << lines.back();
  EXPECT_EQ(store.in_flight(), 0u);
}

// Headless, every call waits for its answer: a refused write answers false at
// once, as a store written on the main thread.
TEST(WriterStoreInline, EveryCallAnswersBeforeItReturns) {
  auto inner = memory_store_with({{"Coins", 100}});
  WriterStore::Options o;
  o.answer_inline = true;
  WriterStore store(*inner, o);
  EXPECT_TRUE(store.set_int("Coins", 90));
  EXPECT_EQ(inner->get_int("Coins"), 90);
  inner->refuse_writes(StoreFault::DiskFull);
  EXPECT_FALSE(store.set_int("Coins", 80));
  EXPECT_EQ(store.get_int("Coins"), 90);
  EXPECT_EQ(store.last_fault(), StoreFault::DiskFull);
  StoreTransaction tx(store);
  store.set_int("Coins", 10);
  bool answered = false;
  EXPECT_FALSE(tx.commit_then([&](bool landed) { answered = !landed; }));
  EXPECT_TRUE(answered);
  EXPECT_EQ(store.get_int("Coins"), 90);
}

}  // namespace
}  // namespace plonky
