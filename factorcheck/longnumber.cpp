// Decimal numbers of the output as digit arrays: their validation, conversion, equality, the
// column sums of their carry-less product, and the product that a test's sums stand for.
#include "longnumber.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace factorcheck {

using namespace checklib;

namespace {

// The digits of the value of the sums, units first, and whether it is negative: carries are
// floored, so that every digit is 0..9 and a negative value leaves a carry of -1 for good.
std::string ValueDigits(std::span<const std::int16_t> sums, bool negate, bool& negative) {
  std::string digits;
  std::int64_t carry = 0;
  for (std::size_t j = 0; j < sums.size() || (carry != 0 && carry != -1); ++j) {
    std::int64_t v = carry + (j < sums.size() ? (negate ? -sums[j] : sums[j]) : 0);
    std::int64_t digit = ((v % 10) + 10) % 10;
    digits += static_cast<char>('0' + digit);
    carry = (v - digit) / 10;
  }
  negative = carry == -1;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  if (digits.empty()) digits.push_back('0');
  return digits;
}

}  // namespace

void CheckNumberText(std::string_view text, int maxLength) {
  if (text.empty()) Finish(ResultPe, Cp866<"Пустое число в выходном файле">);
  if (text[0] == '0') Finish(ResultWa, Cp866<"Число начинается цифрой 0">);
  if (static_cast<int>(text.size()) > maxLength)
    Finish(ResultWa, Cp866<"Слишком большое число в выходном файле">);
  // Every byte is tested, without stopping at the first bad one: a valid text, the usual case, is
  // read to its end anyway, so the loop is written with no exit in it.
  unsigned char nonDigit = 0;
  for (char c : text)
    nonDigit |= static_cast<unsigned char>(static_cast<unsigned char>(c - '0') > 9);
  if (nonDigit != 0) Finish(ResultPe, Cp866<"Неизвестный символ в числе: "> + ShortString(text));
}

void TextToNumber(std::string_view text, LongNumber& number) {
  CheckNumberText(text);
  number = LongNumber{};
  const auto length = text.size();
  // Taken in the text's order, then reversed: two loops of plain forward steps rather than one
  // that reads backwards as it converts.
  std::array<std::int16_t, MaxDigits> inTextOrder;
  for (std::size_t i = 0; i < length; ++i)
    inTextOrder[i] = static_cast<std::int16_t>(text[i] - '0');
  for (std::size_t i = 0; i < length; ++i) number.Digits[i] = inTextOrder[length - 1 - i];
  number.Length = static_cast<std::int16_t>(length);
}

bool SameNumber(const LongNumber& x, const LongNumber& y) {
  if (x.Length != y.Length) return false;
  return std::equal(x.Digits.begin(), x.Digits.begin() + x.Length, y.Digits.begin());
}

Columns ColumnSumsOf(const LongNumber& first, const LongNumber& second) {
  // Row by row, each digit of the shorter factor times the whole of the longer one: the same sums
  // as column by column, in either order. A zero digit adds nothing. The longer factor is copied
  // into cells padded with zeros to whole blocks, so that every row is a run of whole blocks.
  const bool firstShorter = first.Length <= second.Length;
  const LongNumber& rows = firstShorter ? first : second;
  const LongNumber& longer = firstShorter ? second : first;
  std::array<std::int16_t, MaxDigits + SumBlock> padded{};
  std::copy_n(longer.Digits.begin(), longer.Length, padded.begin());
  const int rowCells = (longer.Length + SumBlock - 1) / SumBlock * SumBlock;

  Columns sums{};
  for (int i = 0; i < rows.Length; ++i) {
    const int digit = rows.Digits[static_cast<std::size_t>(i)];
    if (digit == 0) continue;
    std::int16_t* row = sums.data() + i;
    for (int k = 0; k < rowCells; k += SumBlock)
      for (int l = 0; l < SumBlock; ++l)
        row[k + l] = static_cast<std::int16_t>(row[k + l] +
                                               digit * padded[static_cast<std::size_t>(k + l)]);
  }
  return sums;
}

std::string SumsValueText(std::span<const std::int16_t> sums) {
  bool negative = false;
  std::string digits = ValueDigits(sums, false, negative);
  if (negative) {
    digits = ValueDigits(sums, true, negative);
    digits += '-';
  }
  std::reverse(digits.begin(), digits.end());
  return digits;
}

}  // namespace factorcheck
