// The first item: the output's first line against the answer file's second line, and the second
// try on both files read again from their start.
#include "checksequence.h"
#include "tokens.h"

namespace formulacheck {

using namespace checklib;

namespace {

bool IsLineEnd(char c) { return c == Lf || c == Cr; }

// Where the comparison of the first line stops in the output: a blank, a line end or the end.
bool EndsOutputWord(char c) { return c == Tab || c == Space || IsLineEnd(c) || c == EndMarker; }

// Reads the output and answer files again from their start, and puts the answer file on the
// second character of its short answer's line.
void Reopen(const Settings& run) {
  ReopenFile(run, OutputFile);
  ReopenFile(run, AnswerFile);
  if (run.Call.Answer == AnswerKind::Jury) AnswerFile.ReadLine();
  AnswerFile.NextChar();
}

}  // namespace

void CheckReferenceShortAnswer(const Settings& run) {
  bool blank = false;
  for (char c; !IsLineEnd(c = AnswerFile.CurChar()) && c != EndMarker; AnswerFile.NextChar()) {
    if (c == Tab || c == Space)
      blank = true;
    else if (blank)
      AnswerFile.FileError(ResultFail, Cp866<"В кратком ответе эталонного вывода есть пробел или "
                                             "табуляция, с которой не совпадет ни один вывод">);
  }
  ReopenFile(run, AnswerFile);
}

bool CheckFirstLine(const Settings& run, bool reopen) {
  if (reopen) Reopen(run);
  OutputFile.Consumed = 0;  // the formula's first token is counted from here
  while (!IsLineEnd(AnswerFile.CurChar()) && !EndsOutputWord(OutputFile.CurChar())) {
    if (OutputFile.CurChar() != AnswerFile.CurChar()) return false;
    OutputFile.NextChar();
    AnswerFile.NextChar();
  }
  SkipFormulaBlanks(OutputFile);
  if (reopen && AnswerFile.CurChar() == ')') AnswerFile.NextChar();
  if (run.Call.Answer == AnswerKind::Reference) SkipFormulaBlanks(AnswerFile);  // as the output's own line
  char out = OutputFile.CurChar();
  return (IsLineEnd(out) || out == EndMarker) && IsLineEnd(AnswerFile.CurChar());
}

}  // namespace formulacheck
