// The verdict that the three item results and the remark give, and its score on a system that
// scores.
#include "scoring.h"
#include "tree.h"

namespace formulacheck {

using namespace checklib;

Score ScoreFor(bool first, bool second, bool third, const ShortString& remark) {
  if (first && second && third) return {ResultOk, remark};
  ShortString suffix = remark.empty() ? ShortString() : ", " + remark;
  if (!second && third) return {ResultFail, ShortString()};  // the third item runs only after the second
  if (!second)
    return first ? Score{ResultPc + 0, Cp866<"Прошел только первый пункт">}
                 : Score{ResultWa, Cp866<"Не прошел ни один пункт">};
  if (!third)
    return first ? Score{ResultPc + 2, Cp866<"Прошли только первый и второй пункт"> + suffix}
                 : Score{ResultPc + 1, Cp866<"Прошел только второй пункт"> + suffix};
  return {ResultPc + 3, Cp866<"Прошли только второй и третий пункт"> + suffix};
}

int ItemsPassed(VerdictCode) { return FirstItemPassed + SecondItemPassed + ThirdItemPassed; }

void ReportScore() {
  Score score = ScoreFor(FirstItemPassed, SecondItemPassed, ThirdItemPassed, Remark);
  if (score.Code == ResultOk) {
    OutputFile.SkipRest();  // nothing after the third line counts
    Finish(ResultOk, score.Comment);
  }
  if (score.Code >= ResultPc) FinishPartial(static_cast<std::int16_t>(score.Code - ResultPc), score.Comment);
  Finish(score.Code, score.Comment);
}

}  // namespace formulacheck
