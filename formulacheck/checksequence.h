// The main sequence: the first item, and the order in which the three files are read and the three
// items run, ending in the score.
#pragma once

#include "checklib/startup.h"

namespace formulacheck {

// The first item: the output's first line against the short answer, byte for byte: the answer
// file's second line, or its first for AnswerKind::Reference. With reopen, both files are read
// again from their start (the names and encoding of run), the answer line's first character is
// dropped and one ")" of it may be passed over where the output's line ends. The reference's
// short answer is read as an output's first line is: trailing blanks allowed.
bool CheckFirstLine(const checklib::Settings& run, bool reopen);

// The reference output's short answer, its first line, must be one that an output's first line
// can equal: a blank (TAB or space) followed by any other character on that line leaves none,
// since an output's line is compared only up to its first blank, and is a failure of the check
// naming the reference. AnswerFile is then read again from its start.
void CheckReferenceShortAnswer(const checklib::Settings& run);

// The main body after Startup: reads n and the statements, runs the three items in order on the
// three files and ends in ReportScore. Where the jury's data comes from is chosen once, by the
// run's answer kind: for AnswerKind::Reference, n is the input's statement lines
// (CountStatementLines), and the short answer and the values come from the reference.
[[noreturn]] void CheckOutput(const checklib::Settings& run);

}  // namespace formulacheck
