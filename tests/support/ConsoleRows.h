#pragma once
// Console checks as rows of {command, what it prints}: each row runs on its
// own, so a failure names the line that printed something else.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "tests/support/HeadlessGame.h"

namespace plonky::testing_support {

struct ConsoleRow {
  std::string command;
  std::string expected;  // the printed output without its line break; empty: prints nothing
};

inline void expect_console(HeadlessGame& game, std::initializer_list<ConsoleRow> rows) {
  for (const ConsoleRow& r : rows) {
    game.clear_output();
    if (game.run(r.command) != Console::Status::Ok) {
      ADD_FAILURE() << r.command << ": " << game.err();
      continue;
    }
    EXPECT_EQ(game.out(), r.expected.empty() ? std::string() : r.expected + "\n") << r.command;
  }
}

}  // namespace plonky::testing_support
