// The factor checker's main body: the jury data, the equation lines A*B=C of the output, and the
// judgement of the whole list of solutions with its repeats, its one tolerated swap and the count.
#pragma once

#include <array>
#include <cstdint>

#include "longnumber.h"
#include "solutionstore.h"

namespace factorcheck {

inline constexpr int MaxColumns = MaxDigits + 1;

// The current solution, written by ParseSolutionLine for the line being judged.
extern LongNumber FirstFactor;   // A, before "*"
extern LongNumber SecondFactor;  // B, between "*" and "="
extern ShortString ProductText;  // C, after "=", trimmed

// Written by ReadJuryData; the first two by ReadColumnSums.
extern std::int16_t ColumnCount;                           // integers in the input file, 0..101
extern std::array<std::int16_t, MaxColumns> ColumnSums;    // in file order: slot 0 is the units
extern std::int16_t JuryCount;                             // solutions the jury knows
extern ShortString JuryProduct;                            // the answer's second line, untrimmed

// Written by CheckSolutions.
extern std::int64_t SolutionCount;       // solution lines met so far, the current one included
extern SolutionStore StoredSolutions;    // the two factors of every line that passed its tests

// Splits the line at its first "*" and first "=", trims the three parts and fills the current
// solution; returns only if the line is well formed and neither factor has more digits than
// ColumnCount, and ends the check otherwise.
void ParseSolutionLine(const ShortString& line);

// Adds the pair to the store and tells whether it repeats an earlier solution: the same order
// always does; the swapped order does when juryCount is above 1, and otherwise only from the
// second swapped line on, which swapCount counts.
bool RepeatsSolution(SolutionStore& store, const LongNumber& first, const LongNumber& second,
                     std::int16_t juryCount, std::int16_t& swapCount);

// Judges one line as every line of the output is judged: its form and numbers, its product
// against JuryProduct, its column sums, and whether it repeats a pair of the store (see
// RepeatsSolution). Returns only if the line passes.
void JudgeSolutionLine(const ShortString& line, SolutionStore& store, std::int16_t juryCount,
                       std::int16_t& swapCount);

// The jury's data. For AnswerKind::Jury: the count and the product from AnswerFile, then the
// column sums (ReadColumnSums). For AnswerKind::Reference: the column sums, then ReadReference.
void ReadJuryData(checklib::AnswerKind kind = checklib::AnswerKind::Jury);

// The jury's count and product from a reference output in AnswerFile: every line is judged as an
// output line (JudgeSolutionLine), the first line's product standing for all; the count is the
// number of lines, and with none the product is the one the column sums stand for (SumsValueText).
// A line that fails ends the check as a failure naming AnswerFile. The column sums must be read.
void ReadReference();

// Reads the column sums from InputFile into ColumnSums and ColumnCount. More than 101 integers
// end the check as a failure.
void ReadColumnSums();

// Judges every line of OutputFile and ends the check with the verdict.
[[noreturn]] void CheckSolutions();

}  // namespace factorcheck
