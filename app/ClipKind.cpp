/*
 * Turns a clip's name into the kind of motion it makes, by exact, case-sensitive comparison.
 */
#include "app/ClipKind.h"

namespace plonky {

ClipKind clip_kind(const std::string& c) {
  if (c == "222") return ClipKind::Shake;
  if (c == "rightmenu") return ClipKind::SlideInRight;
  if (c == "rightmenuoff") return ClipKind::SlideOutRight;
  if (c == "chatopen" || c == "gameoverin") return ClipKind::SlideInUp;
  if (c == "hintrock") return ClipKind::Rock;
  if (c == "hintpress") return ClipKind::Press;
  if (c == "chatclose") return ClipKind::SlideOutDown;
  if (c == "boxpodtvflip" || c == "boxpodtvflipback") return ClipKind::Flip;
  if (c == "lightpowkrut") return ClipKind::Spin;
  if (c == "countpower") return ClipKind::Pulse;
  if (c == "slidepowerup") return ClipKind::SlideAcross;
  // Names not matched above, the empty one included, end here, so a new clip needs a line only if
  // it moves otherwise.
  return ClipKind::Pop;
}

}  // namespace plonky
