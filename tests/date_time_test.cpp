/*
 * Checks a date-time kept as a whole count of seconds from 1970-01-01 00:00:00, negative before
 * it. Text, calendar fields and arithmetic all meet in that count, so the tests go in by one route
 * and read back by another. Parsing takes a few exact forms and gives an empty optional for the
 * rest, while writing has a single form.
 */
#include "platform/date_time.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace plonky {
namespace {

TEST(DateTime, TextReadsBackToTheSameMoment) {
  // Moments next to awkward edges: one second before zero, the day after the end of February in
  // 1900, which had no leap day, and the first and last years of four digits.
  for (const char* text : {"2026-12-23 13:05:09", "1970-01-01 00:00:00", "1969-12-31 23:59:59",
                           "1900-03-01 12:00:00", "2000-02-29 00:00:01", "2028-02-29 23:59:59",
                           "2099-12-31 23:59:59", "0001-01-01 00:00:00", "9999-12-31 23:59:59"}) {
    const std::optional<DateTime> t = DateTime::parse(text);
    ASSERT_TRUE(t) << text;
    EXPECT_EQ(t->to_text(), text);
    EXPECT_EQ(DateTime::parse(t->to_text()), t) << text;
  }
}

TEST(DateTime, CivilFieldsLandOnTheRightSecond) {
  EXPECT_EQ(DateTime::from_civil(1970, 1, 1).seconds, 0);
  EXPECT_EQ(DateTime::from_civil(1970, 1, 2, 0, 0, 1).seconds, 86401);
  EXPECT_EQ(DateTime::from_civil(1969, 12, 31, 23, 59, 59).seconds, -1);
  // 11017 days of 86400 seconds, which counts 29 February 2000: a century year is a leap year when
  // 400 divides it.
  EXPECT_EQ(DateTime::from_civil(2000, 3, 1).seconds, 951868800);
  EXPECT_EQ(DateTime::from_civil(2026, 12, 23, 13, 5, 9).to_text(), "2026-12-23 13:05:09");
}

// Seconds left out read as zero, and a date alone means midnight.
TEST(DateTime, ParsesIsoForms) {
  const struct {
    const char* text;
    const char* as_text;
  } cases[] = {
      {"2026-12-23T13:05:09", "2026-12-23 13:05:09"},
      {"2026-12-23T13:05", "2026-12-23 13:05:00"},
      {"2026-12-23 13:05", "2026-12-23 13:05:00"},
      {"2026-12-23", "2026-12-23 00:00:00"},
  };
  for (const auto& c : cases) {
    const auto t = DateTime::parse(c.text);
    ASSERT_TRUE(t) << c.text;
    EXPECT_EQ(t->to_text(), c.as_text) << c.text;
  }
}

TEST(DateTime, RefusesTextThatIsNotADateTime) {
  // Every field has a fixed width and nothing may surround the text. Signs such as +026 are listed
  // because ordinary number conversion would accept them. Second 60 is refused too.
  for (const char* text : {
           "", "2026", "2026-12", "2026-12-2", "26-12-23", "2026/12/23", "2026-12-23 ",
           "2026-12-23X13:05:09", "2026-12-23 13", "2026-12-23 13:", "2026-12-23 13:5",
           "2026-12-23 13:05:", "2026-12-23 13:05:9", "2026-12-23 13:05:09Z", "2026-12-23 13:05:09.5",
           "2026-12-23 13:05:09 ", " 2026-12-23", "2026-12-23T13-05-09", "+026-12-23", "2026-+2-23",
           "2026-00-10", "2026-13-10", "2026-12-00", "2026-12-32", "2026-04-31", "2026-06-31",
           "2026-02-29",  // 2026 is no leap year
           "2100-02-29",  // nor is 2100
           "2026-02-30", "2026-12-23 24:00:00", "2026-12-23 23:60:00", "2026-12-23 23:59:60",
           "abcd-ef-gh"}) {
    EXPECT_EQ(DateTime::parse(text), std::nullopt) << "'" << text << "'";
  }
}

TEST(DateTime, LeapDay) {
  const auto leap = DateTime::parse("2028-02-29 12:00:00");
  ASSERT_TRUE(leap);
  const DateTime eve = DateTime::from_civil(2028, 2, 28, 12);
  EXPECT_EQ(leap->seconds_since(eve), 86400);
  EXPECT_EQ(leap->plus_seconds(86400).to_text(), "2028-03-01 12:00:00");
  EXPECT_EQ(DateTime::from_civil(2027, 2, 28, 12).plus_seconds(86400).to_text(), "2027-03-01 12:00:00");
  EXPECT_TRUE(DateTime::parse("2000-02-29"));
  // 2028 has 366 days, so that many days from its first one land exactly on the next new year.
  EXPECT_EQ(DateTime::from_civil(2028, 1, 1).plus_seconds(366.0 * 86400).to_text(), "2029-01-01 00:00:00");
}

TEST(DateTime, Spans) {
  const DateTime a = DateTime::from_civil(2026, 12, 31, 23, 59, 30);
  const DateTime b = a.plus_seconds(45);
  // 23:59:30 plus 45 seconds passes midnight by 15, carrying the day, month and year.
  EXPECT_EQ(b.to_text(), "2027-01-01 00:00:15");
  EXPECT_EQ(b.seconds_since(a), 45);
  // The sign follows the order: negative when the argument is the later moment.
  EXPECT_EQ(a.seconds_since(b), -45);
  EXPECT_EQ(a.plus_seconds(-90).to_text(), "2026-12-31 23:58:00");
  EXPECT_EQ(a.plus_seconds(0.999).seconds, a.seconds);  // whole seconds only
  EXPECT_LT(a, b);
  EXPECT_EQ(a, DateTime::from_civil(2026, 12, 31, 23, 59, 30));
  // Seven days on from a date-time in the last week of February, leap year.
  EXPECT_EQ(DateTime::from_civil(2028, 2, 25, 8).plus_seconds(7 * 86400).to_text(), "2028-03-03 08:00:00");
}

}  // namespace
}  // namespace plonky
