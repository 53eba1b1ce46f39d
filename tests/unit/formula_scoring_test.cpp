// The verdict that the three item results and the remark give.
#include <gtest/gtest.h>

#include <string_view>

#include "formulacheck/formula.h"

namespace {

using namespace checklib;
using namespace formulacheck;

// One call of ScoreFor and the verdict it must give. Comment is the whole text wanted, with the
// remark already joined in where the code keeps it.
struct ScoreRow {
  bool First, Second, Third;
  std::string_view Remark;
  VerdictCode Code;
  std::string_view Comment;
};

TEST(ScoreFor, FollowsTheTable) {
  // A non-empty remark. A full pass returns it as the whole comment, codes 7, 8 and 9 append it
  // after a comma and a blank, and codes 1, 5 and 6 drop it.
  const std::string_view r = Cp866<"Группа отрицаний перед переменной">;
  // The rows cover all eight combinations of the three results. Code 5, with an empty comment,
  // stands for the third item passing without the second, whatever the first gave.
  const ScoreRow rows[] = {
      {true, true, true, "", 0, ""},
      {true, true, true, r, 0, r},
      {false, false, false, r, 1, Cp866<"Не прошел ни один пункт">},
      {true, false, false, r, 6, Cp866<"Прошел только первый пункт">},
      {false, true, false, "", 7, Cp866<"Прошел только второй пункт">},
      {false, true, false, r,
       7, Cp866<"Прошел только второй пункт, Группа отрицаний перед переменной">},
      {true, true, false, "", 8, Cp866<"Прошли только первый и второй пункт">},
      {true, true, false, r, 8,
       Cp866<"Прошли только первый и второй пункт, Группа отрицаний перед переменной">},
      {false, true, true, "", 9, Cp866<"Прошли только второй и третий пункт">},
      {false, true, true, r, 9,
       Cp866<"Прошли только второй и третий пункт, Группа отрицаний перед переменной">},
      {true, false, true, r, 5, ""},
      {false, false, true, "", 5, ""},
  };
  for (const ScoreRow& row : rows) {
    Score s = ScoreFor(row.First, row.Second, row.Third, ShortString(row.Remark));
    EXPECT_EQ(s.Code, row.Code) << row.First << row.Second << row.Third;
    // Rows that differ only in the remark print the same flags on failure, so tell them apart by
    // the comment shown.
    EXPECT_EQ(s.Comment, ShortString(row.Comment)) << row.First << row.Second << row.Third;
  }
  // A long remark keeps the comment at 255 bytes.
  EXPECT_EQ(ScoreFor(false, true, false, ShortString(std::string(250, 'r'))).Comment.size(), 255u);
}

}  // namespace
