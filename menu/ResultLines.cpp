/*
 * Turns match numbers into words for the results board: a score picks a text table entry, while a
 * token amount is written into a translated line that is shown or hidden. The token total is
 * computed from the store without changing it.
 */
#include "menu/ResultLines.h"

#include "core/TextTable.h"
#include "platform/profile_store.h"
#include "platform/scene_object.h"
#include "roster/RosterTables.h"

namespace plonky {

const LocalizedText& result_line(int score) {
  // The first match wins, so each bound opens the next band: 19 gives good_start, 20 gives
  // nice_run.
  if (score <= 0) return text("result.no_stars");
  if (score < 20) return text("result.good_start");
  if (score < 50) return text("result.nice_run");
  if (score < 100) return text("result.great_run");
  return text("result.stellar_run");
}

std::int64_t pass_tokens_earned(ProfileStore& store) {
  std::int64_t sum = store.get_int("Token");
  const int tier = store.get_int("Tier");
  // Tier 2 with 5 tokens gives cost 0 + cost 1 + 5; tier 2's own cost is still unpaid.
  for (int i = 0; i < tier; ++i) {
    const auto cost = tokens_for_next_tier(i);
    if (!cost) break;  // past the top: the tokens pile up unconverted
    sum += *cost;
  }
  return sum;
}

std::string rank_bonus_text(int tokens, const std::string& language) {
  const LocalizedText& words = text("result.rank_up");
  std::string out(words.pick(language).value_or(words.english()));
  const std::string marker = "{n}";
  // Only the first marker is replaced; a text without one stays unchanged.
  if (const auto at = out.find(marker); at != std::string::npos) out.replace(at, marker.size(), std::to_string(tokens));
  return out;
}

void show_rank_bonus(SceneObject* line, int tokens, const std::string& language) {
  if (!line) return;
  if (tokens <= 0) {
    line->set_active(false);
    return;
  }
  line->set_text(rank_bonus_text(tokens, language));
  line->set_active(true);
}

}  // namespace plonky
