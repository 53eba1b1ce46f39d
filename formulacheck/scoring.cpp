// The main body: the order in which the three files are read, the first item (the output's first
// line against the jury's), and the verdict that the three item results give.
#include "formula.h"

namespace formulacheck {

using namespace checklib;

bool FirstItemPassed;
bool SecondItemPassed;
bool ThirdItemPassed;

namespace {

bool IsLineEnd(char c) { return c == Lf || c == Cr; }

// Where the comparison of the first line stops in the output: a blank, a line end or the end.
bool EndsOutputWord(char c) { return c == Tab || c == Space || IsLineEnd(c) || c == EndMarker; }

// Reads the output and answer files again from their start, and puts the answer file on the
// second character of its second line.
void Reopen() {
  AnswerFile.CloseCheckFile();
  OutputFile.CloseCheckFile();
  OpenOutputFile();
  AnswerFile.OpenCheckFile(CommandArgument(3), RoleAnswer);
  AnswerFile.ReadLine();
  AnswerFile.NextChar();
}

}  // namespace

bool CheckFirstLine(bool reopen) {
  if (reopen) Reopen();
  OutputFile.Consumed = 0;  // the formula's first token is counted from here
  while (!IsLineEnd(AnswerFile.CurChar()) && !EndsOutputWord(OutputFile.CurChar())) {
    if (OutputFile.CurChar() != AnswerFile.CurChar()) return false;
    OutputFile.NextChar();
    AnswerFile.NextChar();
  }
  SkipFormulaBlanks();
  if (reopen && AnswerFile.CurChar() == ')') AnswerFile.NextChar();
  char out = OutputFile.CurChar();
  return (IsLineEnd(out) || out == EndMarker) && IsLineEnd(AnswerFile.CurChar());
}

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

double ItemsPassedShare(VerdictCode) {
  return (FirstItemPassed + SecondItemPassed + ThirdItemPassed) / 3.0;
}

void ReportScore() {
  Score score = ScoreFor(FirstItemPassed, SecondItemPassed, ThirdItemPassed, Remark);
  if (score.Code == ResultOk) {
    OutputFile.SkipRest();  // nothing after the third line counts
    Finish(ResultOk, score.Comment);
  }
  if (score.Code >= ResultPc) FinishPartial(static_cast<std::int16_t>(score.Code - ResultPc), score.Comment);
  Finish(score.Code, score.Comment);
}

void CheckOutput() {
  StatementCount = AnswerFile.ReadInteger();
  AnswerFile.SkipLine();
  Remark.Clear();
  LoadStatements();
  FirstItemPassed = CheckFirstLine(false) || CheckFirstLine(true);
  EndOutputRereading();
  OutputFile.SkipLine();
  NextToken();
  AnswerFile.SkipLine();
  SecondItemPassed = CheckTruthTable();
  if (SecondItemPassed) {
    // The end token took one character of the formula line's end. Only while that line end is
    // unfinished (the LF of CR LF) is there more of it to take: after a lone LF, or a lone CR and
    // text, the output already stands at the reading.
    char c = OutputFile.CurChar();
    if (c == Cr || c == Lf) OutputFile.SkipLine();
    ThirdItemPassed = CheckReading(FormulaRoot);
  }
  ReportScore();
}

}  // namespace formulacheck
