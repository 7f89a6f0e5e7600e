#pragma once
// The lines of the results board: under GAME OVER a few words that fit the
// score, from "try again" at 0 to praise for a long run; and, when the
// selected Tovaker's trophies lifted its rank, a line for the pass tokens that
// came beside the match's own (every trophy change brings 10; one that lifts
// no rank brings them without a line, as "RANK UP" would not be true).
#include <cstdint>
#include <string>

#include "core/localized_text.h"

namespace plonky {

class ProfileStore;
class SceneObject;

// The line for a finished match's score (coins paid). Bands: 0 (or less),
// 1-19, 20-49, 50-99, 100 and more.
const LocalizedText& result_line(int score);

// Every pass token the player has earned: the tokens of the tiers reached
// and those toward the next ("Tier", "Token"). Two readings around a credit
// give the tokens it brought, whatever tiers it crossed.
std::int64_t pass_tokens_earned(ProfileStore& store);

// "+10 RANK UP" in `language` (English when it is none of the 13).
std::string rank_bonus_text(int tokens, const std::string& language);

// Shows the bonus line with `tokens` when there are any, hides it otherwise.
void show_rank_bonus(SceneObject* line, int tokens, const std::string& language);

}  // namespace plonky
