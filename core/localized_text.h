#pragma once
// A message in the 13 interface languages. The current language is the stored
// string "Language"; a message is picked by exact match of it, and when it is
// none of the 13 (before the player first picks one) there is nothing to show.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace plonky {

constexpr std::array<std::string_view, 13> kLanguages = {
    "English", "Russian", "German", "French", "Spanish", "Portuguese", "Italian",
    "Polish",  "Turkish", "Arabic", "Chinese", "Japanese", "Korean"};

// Index into kLanguages, or -1 when `name` is none of them.
int language_index(std::string_view name);

struct LocalizedText {
  std::array<const char*, 13> texts;  // in kLanguages order; null where the message has no text

  // The text for `language`, or nothing when the language is not one of the 13
  // or the message has no text in it.
  std::optional<std::string> pick(std::string_view language) const;
  const char* english() const { return texts[0]; }
};

}  // namespace plonky
