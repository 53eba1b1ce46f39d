// A test's column sums taken as factorcheck takes them: from an input file through the library's
// readers, or from two factors through the checker's number syntax and column sums. What the
// checker's own code refuses ends the run with the tool's message (jury::StartTool). And the
// strict reading of a test's input that validate and the input validator share.
#pragma once

#include <string>
#include <string_view>

#include "search.h"

namespace factorjury {

// The integers of the input file in file order, read as the checker reads them; what it refuses
// (more than 101 integers among it) ends the run with its message.
SumList ReadColumnSums(const std::string& path);

// Reads InputFile, opened by an input validator's start-up, strictly: one line of 1 to 101 column
// sums, each 0 to 32767 (what the checker's 16-bit reader takes) in its plain form (no sign, no
// leading zero), single spaces between them, and one line end, LF or CR LF (as sums writes it).
// Every such input is one the checker reads the same sums from. A fault ends the validation as
// invalid, naming its place; what follows the line is left to the validator's end.
void ReadValidSums();

// Why the column sums read from the file named so cannot be a test's; "" when they can.
std::string SumsProblem(const SumList& sums, const std::string& path);

// The column sums of the pair. False, with a message, when the pair gives more than the 101
// columns that an input file may hold; a factor the checker does not take (digits without a
// leading zero, at most 100 of them) ends the run with a message that names it.
bool SumsOfFactors(std::string_view first, std::string_view second, SumList& sums,
                   std::string& error);

}  // namespace factorjury
