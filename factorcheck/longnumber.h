// Decimal numbers of at most 100 digits as digit arrays, units digit first: the validation of a
// number's text from the output, its conversion, equality, and the carry-less column sums.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "checklib/checklib.h"

namespace factorcheck {

using checklib::ShortString;

inline constexpr int MaxDigits = 100;

// The longest product text a line may hold: two factors whose a + b - 1 columns fit the 101 of
// a test multiply to less than 10 to the power a + b <= 102. A limit of 100 would reject every
// right answer to a test of 101 columns, whose product has at least 101 digits.
inline constexpr int MaxProductDigits = MaxDigits + 2;

// A non-negative number; cell i holds the digit of 10 to the power i. Every cell from Length up
// is 0, the record being cleared whole before it is filled; cell 100 is never filled.
struct LongNumber {
  std::array<std::int16_t, MaxDigits + 1> Digits{};
  std::int16_t Length = 0;
};

// Returns only if the text is a number without leading zero of at most maxLength digits;
// otherwise ends the check with the first of these that fails: empty (PE), first character "0"
// (WA), over maxLength characters (WA), a non-digit (PE, the whole text quoted in the comment).
void CheckNumberText(std::string_view text, int maxLength = MaxDigits);

// Validates the text as CheckNumberText does, then fills the number from it, cleared whole first.
void TextToNumber(std::string_view text, LongNumber& number);

// Equal lengths and equal digits; two numbers of length 0 are equal.
bool SameNumber(const LongNumber& x, const LongNumber& y);

// Column sums of a product, units column first: the 199 columns of two 100-digit factors and a
// last cell that is always 0, so that the cells come in whole words of four.
using Columns = std::array<std::int16_t, 2 * MaxDigits>;

// The long multiplication of first by second done without carries: column j holds the sum of
// first[k] * second[j - k] over the digits of both, for j from 0 to first.Length +
// second.Length - 2; the later cells are 0. No sum exceeds 100 * 81.
Columns ColumnSumsOf(const LongNumber& first, const LongNumber& second);

// The value of the sums read as digits of 10 to the power of their column, with carries: the
// product of every solution of a test. Negative sums may make it negative; no sums make it 0.
std::string SumsValueText(std::span<const std::int16_t> sums);

}  // namespace factorcheck
