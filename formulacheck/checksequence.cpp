// The main sequence: the order in which the three files are read and the three items run, and the
// item results it writes.
#include "formula.h"

namespace formulacheck {

using namespace checklib;

bool FirstItemPassed;
bool SecondItemPassed;
bool ThirdItemPassed;

void CheckOutput() {
  StatementCount = AnswerFile.ReadInteger();
  AnswerFile.SkipLine();
  Remark.Clear();
  LoadStatements();
  FirstItemPassed = CheckFirstLine(false) || CheckFirstLine(true);
  EndOutputRereading();
  OutputFile.SkipLine();
  StartLexing(OutputFile);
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
