// The main sequence: the order in which the three files are read and the three items run, and the
// item results it writes.
#include "formula.h"

namespace formulacheck {

using namespace checklib;

bool FirstItemPassed;
bool SecondItemPassed;
bool ThirdItemPassed;

namespace {

// Where the jury's data comes from: n, with the file of the statements standing at their first
// line; what the short answer must be (nullptr: anything); and the second item judged on the
// output's formula against the jury's truth values.
struct JurySource {
  void (*CountStatements)(const Settings& run);
  CheckFile* Statements;
  void (*CheckShortAnswer)(const Settings& run);
  bool (*JudgeFormula)();
};

// The answer file: n on its first line, then the statements, and the values after the short
// answer.
void CountAnswerStatements(const Settings&) {
  StatementCount = AnswerFile.ReadInteger();
  AnswerFile.SkipLine();
}
bool JudgeAgainstAnswer() {
  OutputFile.SkipLine();
  StartLexing(OutputFile);
  AnswerFile.SkipLine();
  return CheckTruthTable();
}

// A reference output: n from the input's statement lines, the input then read again from its
// start for the statements, and the values those of the reference's formula.
void CountInputStatements(const Settings& run) {
  StatementCount = static_cast<std::int16_t>(CountStatementLines());
  ReopenFile(run, InputFile);
}
bool JudgeAgainstReference() {
  AnswerFile.SkipLine();
  TruthColumn jury = ReferenceValues();  // before the output's parse, which builds in the same arena
  OutputFile.SkipLine();
  StartLexing(OutputFile);
  return CheckTruthTable(jury);
}

// ORDER AnswerKind
const JurySource Sources[] = {
    {CountAnswerStatements, &AnswerFile, nullptr, JudgeAgainstAnswer},
    {CountInputStatements, &InputFile, CheckReferenceShortAnswer, JudgeAgainstReference},
};

}  // namespace

void CheckOutput(const Settings& run) {
  const JurySource& jury = Sources[static_cast<std::size_t>(run.Call.Answer)];
  jury.CountStatements(run);
  Remark.Clear();
  LoadStatements(*jury.Statements);
  if (jury.CheckShortAnswer != nullptr) jury.CheckShortAnswer(run);
  FirstItemPassed = CheckFirstLine(run, false) || CheckFirstLine(run, true);
  EndRereading();
  SecondItemPassed = jury.JudgeFormula();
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
