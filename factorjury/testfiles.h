// The texts of a test's three files as factorcheck reads them: the input's column sums, the
// answer's count and product, and the reference output's A*B=C lines; lines end in CR LF.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "search.h"

namespace factorjury {

// The digits of the number, highest first.
std::string NumberText(const LongNumber& number);

// The sums separated by spaces, on one line.
std::string InputText(const SumList& sums);

// The count on the first line, the product on the second.
std::string AnswerText(std::size_t count, const std::string& product);

// One line First*Second=product for each solution, in the given order.
std::string OutputText(const std::vector<FactorPair>& solutions, const std::string& product);

}  // namespace factorjury
