#include "core/nickname_text.h"

#include "platform/text_utf8.h"

namespace plonky {

std::string clean_nickname(std::string_view typed) {
  // Trimmed before the cut, so leading blanks do not use up the twenty
  // characters, and after it, so the cut cannot leave a blank at the end.
  return utf8::trim_blank(utf8::first_chars(utf8::trim_blank(utf8::printable(typed)), kNicknameMaxChars));
}

}  // namespace plonky
