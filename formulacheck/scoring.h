// Scoring: the three item results, the verdict and comment they give with the parser's remark, and
// the number of items passed on a system that scores.
#pragma once

#include "checklib/texts.h"
#include "checklib/verdicts.h"

namespace formulacheck {

using checklib::ShortString;

// The item results. Written by the main sequence.
extern bool FirstItemPassed;
extern bool SecondItemPassed;
extern bool ThirdItemPassed;

// The verdict that the three results and the remark give.
struct Score {
  checklib::VerdictCode Code;
  ShortString Comment;
};
Score ScoreFor(bool first, bool second, bool third, const ShortString& remark);

// The points of a partial verdict on a system that scores: the number of items passed, of
// ItemCount.
inline constexpr int ItemCount = 3;
int ItemsPassed(checklib::VerdictCode code);

// Ends the check with the verdict for the item results and Remark; when all three passed, the
// rest of the output is read first, so nothing after the third line counts. Never returns.
[[noreturn]] void ReportScore();

}  // namespace formulacheck
