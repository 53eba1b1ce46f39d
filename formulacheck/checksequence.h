// The main sequence: the first item, and the order in which the three files are read and the three
// items run, ending in the score.
#pragma once

#include "checklib/startup.h"

namespace formulacheck {

// The first item: the output's first line against the short answer, byte for byte: the answer
// file's second line, or its first for AnswerKind::Reference. With reopen, both files are read
// again from their start, the answer line's first character is dropped and one ")" of it may be
// passed over where the output's line ends.
bool CheckFirstLine(bool reopen, checklib::AnswerKind kind = checklib::AnswerKind::Jury);

// The main body after Startup: reads n and the statements, runs the three items in order on the
// three files and ends in ReportScore. For AnswerKind::Reference, n is the input's statement
// lines (CountStatementLines), and the short answer and the values come from the reference.
[[noreturn]] void CheckOutput(checklib::AnswerKind kind = checklib::AnswerKind::Jury);

}  // namespace formulacheck
