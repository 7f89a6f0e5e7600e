/*
 * Turns a language name into its position in `kLanguages` and picks the message's text there. The
 * match is exact: "Russian" gives 1, "russian" gives -1 and so no text.
 */
#include "core/localized_text.h"

namespace plonky {

int language_index(std::string_view name) {
  for (std::size_t i = 0; i < kLanguages.size(); ++i)
    if (kLanguages[i] == name) return static_cast<int>(i);
  return -1;
}

std::optional<std::string> LocalizedText::pick(std::string_view language) const {
  int i = language_index(language);
  if (i < 0) return std::nullopt;
  const char* text = texts[static_cast<std::size_t>(i)];
  if (!text) return std::nullopt;  // a language this message leaves out
  return std::string(text);
}

}  // namespace plonky
