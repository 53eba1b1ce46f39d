// The main sequence: the order in which the three files are read and the three items run, and the
// item results it writes.
#include "formula.h"

namespace formulacheck {

using namespace checklib;

bool FirstItemPassed;
bool SecondItemPassed;
bool ThirdItemPassed;

namespace {

// n from the input's statement lines; the input is then read again from its start.
void CountInputStatements() {
  StatementCount = static_cast<std::int16_t>(CountStatementLines());
  ReopenFile(InputFile);
}

}  // namespace

void CheckOutput(AnswerKind kind) {
  const bool reference = kind == AnswerKind::Reference;
  if (reference) {
    CountInputStatements();
  } else {
    StatementCount = AnswerFile.ReadInteger();
    AnswerFile.SkipLine();
  }
  Remark.Clear();
  LoadStatements(reference ? InputFile : AnswerFile);
  if (reference) CheckReferenceShortAnswer();
  FirstItemPassed = CheckFirstLine(false, kind) || CheckFirstLine(true, kind);
  EndRereading();
  TruthColumn jury;
  if (reference) {
    AnswerFile.SkipLine();
    jury = ReferenceValues();  // before the output's parse, which builds in the same arena
  }
  OutputFile.SkipLine();
  StartLexing(OutputFile);
  if (!reference) AnswerFile.SkipLine();
  SecondItemPassed = reference ? CheckTruthTable(jury) : CheckTruthTable();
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
