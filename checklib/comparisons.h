// Ready comparisons of an output with the answer file, for a checker whose rule is one of them:
// tokens, lines, real numbers within a tolerance, and YES/NO in any letter case. Each reads both
// files to their end through the readers of values and returns the verdict, ok or WA, with a
// message that names the first difference; FinishComparison ends the check with it. A fault in
// reading is the readers' own: PE in the output, a failure in the answer file.
#pragma once

#include <cstdint>

#include "checkfile.h"
#include "verdicts.h"

namespace checklib {

struct Comparison {
  VerdictCode Code = ResultOk;
  ShortString Message;  // ok: what was compared ("Совпали слова: 3"); WA: the first difference
};

// Whether found is within tolerance of expected: absolutely (|found - expected| <= tolerance) or
// relatively (<= tolerance * |expected|). NaN is within no tolerance.
bool RealsClose(double expected, double found, double tolerance);

// The tokens of both files, byte for byte, in order; the blanks between them are free.
Comparison CompareTokens(CheckFile& answer, CheckFile& output);
// The lines of both files, byte for byte, a line end being CR, LF or CR LF in either; a missing
// last line end and empty lines at the end of either file are free.
Comparison CompareLines(CheckFile& answer, CheckFile& output);
// The real numbers of both files, each within the tolerance (RealsClose) of the answer's.
Comparison CompareReals(CheckFile& answer, CheckFile& output, double tolerance);
// The words YES and NO, in any letter case in either file. Any other word is a fault of its file.
Comparison CompareYesNo(CheckFile& answer, CheckFile& output);

// Finish with the comparison's verdict and message.
[[noreturn]] void FinishComparison(const Comparison& comparison);

}  // namespace checklib
