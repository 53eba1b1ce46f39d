// The search for every solution of a test: the unordered pairs of factors, each without a leading
// zero and of at most 100 digits, whose carry-less column sums are the test's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "factorcheck/longnumber.h"

namespace factorjury {

using factorcheck::LongNumber;

// The column sums of a test, units column first, as many as the input file holds.
using SumList = std::vector<std::int16_t>;

// One solution, the factor that is smaller as a number first.
struct FactorPair {
  LongNumber First;
  LongNumber Second;
};

// Told now and then how far a search has gone: the share of it done, 0 to 1, and the solutions
// found so far.
using ProgressSink = std::function<void(double done, std::size_t found)>;

// Every solution of the sums once, ordered by the first factor, then the second, as numbers.
std::vector<FactorPair> FindSolutions(const SumList& sums, const ProgressSink& progress = {});

// Whether x is smaller than y as a number.
bool NumberLess(const LongNumber& x, const LongNumber& y);

}  // namespace factorjury
