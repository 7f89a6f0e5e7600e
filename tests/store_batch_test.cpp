// A batch of writes on the SQLite store whose start another connection
// refuses (it holds the write lock) lands none of its writes: none of them may
// slip into the file one by one, as each would on its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/profile_store.h"

namespace plonky {
namespace {

namespace fs = std::filesystem;

TEST(StoreBatch, ABatchWhoseStartIsRefusedLandsNothing) {
  const fs::path dir = fs::temp_directory_path() / ("plonky-batch-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const std::string path = (dir / "profile.sqlite3").string();
  std::string error;
  auto holder = SqliteProfileStore::open(path, error);
  ASSERT_TRUE(holder) << error;
  auto game = SqliteProfileStore::open(path, error);
  ASSERT_TRUE(game) << error;
  ASSERT_TRUE(game->set_int("Coins", 100));

  ASSERT_TRUE(holder->begin());  // another program holds the file
  {
    StoreTransaction purchase(*game);
    EXPECT_EQ(game->last_fault(), StoreFault::Locked);
    // The other program lets go before the writes: each would now land on
    // its own, the price without the box if the second one failed.
    ASSERT_TRUE(holder->commit());
    EXPECT_FALSE(game->set_int("Coins", 30)) << "the price";
    EXPECT_FALSE(game->set_int("BigB", 1)) << "the box";
    EXPECT_FALSE(purchase.commit());
    EXPECT_EQ(game->last_fault(), StoreFault::Locked);
  }

  EXPECT_EQ(game->get_int("Coins"), 100);
  EXPECT_FALSE(game->has_key("BigB"));
  // The connection is usable again once the lock is free.
  StoreTransaction next(*game);
  EXPECT_TRUE(game->set_int("BigB", 1));
  EXPECT_TRUE(next.commit());
  EXPECT_EQ(holder->get_int("BigB"), 1);
  holder.reset();
  game.reset();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace plonky
