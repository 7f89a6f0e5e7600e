#pragma once
// Local calendar date and time, to the second, with spans and a text form that
// reads back ("2026-12-23 13:05:09").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plonky {

struct DateTime {
  std::int64_t seconds = 0;  // seconds since 1970-01-01 00:00:00 local time

  static DateTime from_civil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // Accepts "YYYY-MM-DD HH:MM:SS" and the ISO-8601 forms "YYYY-MM-DDTHH:MM[:SS]".
  static std::optional<DateTime> parse(std::string_view text);
  std::string to_text() const;

  // Whole seconds are added; a span that is not a finite number, or lies beyond
  // about ±290 billion years, adds nothing rather than overflowing.
  DateTime plus_seconds(double s) const {
    if (!(s > -9.0e18 && s < 9.0e18)) return *this;
    return DateTime{seconds + static_cast<std::int64_t>(s)};
  }
  std::int64_t seconds_since(const DateTime& earlier) const { return seconds - earlier.seconds; }
  friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

}  // namespace plonky
