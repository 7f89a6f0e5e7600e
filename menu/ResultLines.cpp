/*
 * Tests rising upper bounds so the first match wins: 20 fails the check for under 20 and gets
 * "result.nice_run".
 */
#include "menu/ResultLines.h"

#include "core/TextTable.h"

namespace plonky {

const LocalizedText& result_line(int score) {
  if (score <= 0) return text("result.no_stars");
  if (score < 20) return text("result.good_start");
  if (score < 50) return text("result.nice_run");
  if (score < 100) return text("result.great_run");
  return text("result.stellar_run");
}

}  // namespace plonky
