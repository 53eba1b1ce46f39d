// The statement table: how many statements the problem has, the wording of each, and the letters
// that name them; read from the jury's files at the start of the check.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "checklib/checkfile.h"
#include "checklib/texts.h"

namespace formulacheck {

using checklib::ShortString;

inline constexpr int MaxStatements = 10;
inline constexpr int LetterCount = 26;          // "A".."Z": the letters a variable may be written as
inline constexpr int IndexedLetterCount = 10;   // "A".."J": the letters a statement may be named by

// n, the number of statements. Written by the main sequence from the answer file.
extern std::int16_t StatementCount;
// The processed wording of statement i, for i from 1 to 10 (entry 0 is never used); each string is
// allocated once. Written by LoadStatements.
extern std::array<ShortString*, MaxStatements + 1> Statements;
// True for a letter ("A" + i) that names a statement. Written by LoadStatements.
extern std::array<bool, LetterCount> LetterDefined;
// The index (1..10) of the statement that the letter "A" + i names; 0 for none. Written by
// LoadStatements.
extern std::array<std::int16_t, IndexedLetterCount> LetterIndex;

// The statement lines of InputFile, read from its start: the lines after the first up to the
// first empty one or the end of the data, counted up to MaxStatements + 1; letters (when given)
// gets the first byte of each. The file is left where the count stopped.
int CountStatementLines(std::string* letters = nullptr);

// Skips the input file's first line and reads lines 2 to n + 1 into the table: the letter, one
// separator and the wording, which is stored with its runs of spaces made single and upper-cased.
// More than 10 statements, a line that does not begin with A..J, or an empty or missing line end
// the check as a failure with the name of the jury file at fault: countFrom, where n was read,
// for too many statements.
void LoadStatements(checklib::CheckFile& countFrom = checklib::AnswerFile);

}  // namespace formulacheck
