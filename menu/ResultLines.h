#pragma once
// The line under GAME OVER on the results board: a few words that fit the
// score, from "try again" at 0 to praise for a long run.
#include "core/localized_text.h"

namespace plonky {

// The line for a finished match's score (coins paid). Bands: 0 (or less),
// 1-19, 20-49, 50-99, 100 and more.
const LocalizedText& result_line(int score);

}  // namespace plonky
