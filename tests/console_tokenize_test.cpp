/*
 * Checks the console's text handling without starting a game: splitting a line into tokens,
 * flattening text to one line, and joining tokens back into a line. A helper renders tokens as
 * plain strings, with quote marks round the quoted ones, so that a table can compare text and flag
 * together. The flag matters because a bare semicolon separates commands while a quoted one is
 * text.
 */
#include "app/Console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plonky {
namespace {

// A token as the test writes it: quoted ones in "...".
std::vector<std::string> shown(const std::vector<Console::Token>& tokens) {
  std::vector<std::string> out;
  // The text is not escaped again, so a token holding a "b" c is expected with its inner quotes
  // bare.
  for (const auto& t : tokens) out.push_back(t.quoted ? "\"" + t.text + "\"" : t.text);
  return out;
}

// A quote ends the word before it, and a closing quote ends its own token, so K"v" gives two
// tokens. A hash opens a comment only where a new token could start: /#2 keeps it, but "v"#c loses
// the rest.
TEST(ConsoleTokenize, SplitsLinesIntoTokens) {
  const struct {
    const char* what;
    std::string line;
    std::vector<std::string> tokens;
  } cases[] = {
      {"empty", "", {}},
      {"blanks only", " \t \r", {}},
      {"words", "call MajorSc.Play 3 -1.5 true", {"call", "MajorSc.Play", "3", "-1.5", "true"}},
      {"runs of blanks", "  frames\t\t10  \r", {"frames", "10"}},
      {"paths stay whole", "tap /Canvas/Menu/#2 @Class.field[3]/x", {"tap", "/Canvas/Menu/#2", "@Class.field[3]/x"}},
      {"quoted text", R"(sets Name "Ravlen the Great")", {"sets", "Name", "\"Ravlen the Great\""}},
      {"escapes", R"(say "a \"b\" c\\d\ne")", {"say", "\"a \"b\" c\\d\ne\""}},
      {"another escaped character stands for itself", R"("\t\x")", {"\"tx\""}},
      {"empty quotes", R"(sets K "")", {"sets", "K", "\"\""}},
      {"UTF-8 passes", "type /F \"Привіт 日本 😀\" ünï", {"type", "/F", "\"Привіт 日本 😀\"", "ünï"}},
      {"semicolons split", "frames 1;frames 2 ; log", {"frames", "1", ";", "frames", "2", ";", "log"}},
      {"a semicolon inside quotes is text", R"(sets K "a;b")", {"sets", "K", "\"a;b\""}},
      {"a lone quoted semicolon is not a separator", R"(";")", {"\";\""}},
      {"comment ends the line", "frames 1 # and the rest ; log", {"frames", "1"}},
      {"whole-line comment", "# nothing here", {}},
      {"a hash inside quotes is text", R"(sets K "#1 # two")", {"sets", "K", "\"#1 # two\""}},
      {"a hash inside a word is part of it", "count /a/#0", {"count", "/a/#0"}},
      {"quoted text right after a word", R"(sets K"v")", {"sets", "K\"v\""}},
      {"a word right after quotes", R"("v"w)", {"\"v\"", "w"}},
      {"comment right after quotes", R"("v"#c)", {"\"v\""}},
  };
  for (const auto& c : cases) {
    // Starts with a leftover token, so a tokenizer that appended instead of replacing would fail
    // every row, the empty line included.
    std::vector<Console::Token> tokens{{"stale", false}};
    std::string error;
    EXPECT_TRUE(Console::tokenize(c.line, tokens, error)) << c.what << ": " << error;
    EXPECT_EQ(shown(tokens), c.tokens) << c.what;
  }
}

TEST(ConsoleTokenize, MarksQuotedTokens) {
  std::vector<Console::Token> tokens;
  std::string error;
  // Two pairs with equal text, a semicolon and a word, that only the quoted flag tells apart.
  ASSERT_TRUE(Console::tokenize(R"(; ";" word "word")", tokens, error));
  ASSERT_EQ(tokens.size(), 4u);
  EXPECT_FALSE(tokens[0].quoted);
  EXPECT_TRUE(tokens[1].quoted);
  EXPECT_EQ(tokens[1].text, ";");
  EXPECT_FALSE(tokens[2].quoted);
  EXPECT_TRUE(tokens[3].quoted);
  EXPECT_EQ(tokens[2].text, tokens[3].text);
}

TEST(ConsoleTokenize, UnclosedQuoteIsAnError) {
  // An escaped quote does not close the text, a backslash at the very end has nothing to escape,
  // and an earlier closed pair does not make up for a later open one.
  for (const std::string line : {R"(sets K "abc)", R"(")", R"(sets K "abc\")", R"(sets K "a\)", R"("a" "b)"}) {
    std::vector<Console::Token> tokens;
    std::string error;
    EXPECT_FALSE(Console::tokenize(line, tokens, error)) << line;
    EXPECT_EQ(error, "unclosed quote") << line;
  }
}

// Backslashes are doubled so that a real line break, written as \n, differs from a backslash and n
// already in the text, which becomes \\n. Tabs and quotes pass unchanged.
TEST(ConsoleOneLine, EscapesLineBreaksAndBackslashes) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"plain text", "plain text"},
      {"two\nlines", R"(two\nlines)"},
      {"\n\n", R"(\n\n)"},
      {R"(back\slash)", R"(back\\slash)"},
      {"\\n is not a break", R"(\\n is not a break)"},
      {"tab\tand \"quotes\" stay", "tab\tand \"quotes\" stay"},
      {"日本\n😀", "日本\\n😀"},
  };
  for (const auto& c : cases) EXPECT_EQ(Console::one_line(c.in), c.out) << c.in;
}

// A recording writes commands back with join(): they must tokenize as they were.
TEST(ConsoleJoin, WritesTokensBackAsTheSameTokens) {
  const std::string lines[] = {
      "call MajorSc.Play 3 -1.5 true",
      R"(sets Name "Ravlen the Great")",
      R"(type /F "a \"b\" c\\d\ne")",
      R"(sets K "")",
      R"(sets K "a;b" ; get K)",
      R"(sets K "#1 # two")",
      "tap /#1/#14/#2",
      R"(sets K"v")",
      "type /F \"Привіт 日本 😀\"",
  };
  for (const std::string& line : lines) {
    std::vector<Console::Token> tokens, again;
    std::string error;
    ASSERT_TRUE(Console::tokenize(line, tokens, error)) << line;
    const std::string joined = Console::join(tokens, 0, tokens.size());
    ASSERT_TRUE(Console::tokenize(joined, again, error)) << joined;
    // Compares tokens, not lines: the spacing of the joined line need not match the original, as
    // K"v" has no blank between its two tokens.
    EXPECT_EQ(shown(again), shown(tokens)) << line << " -> " << joined;
  }
  EXPECT_EQ(Console::quote("a\"b\\c\nd"), R"("a\"b\\c\nd")");
}

}  // namespace
}  // namespace plonky
