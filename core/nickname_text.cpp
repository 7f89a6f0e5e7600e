/*
 * Drops characters before cutting, so dropped ones don't use up the limit.
 */
#include "core/nickname_text.h"

#include "platform/text_utf8.h"

namespace plonky {

std::string clean_nickname(std::string_view typed) {
  return utf8::first_chars(utf8::printable(typed), kNicknameMaxChars);
}

}  // namespace plonky
