// Decimal numbers of the output as digit arrays: their validation, conversion, equality and the
// column sums of their carry-less product.
#include "longnumber.h"

#include <algorithm>

namespace factorcheck {

using namespace checklib;

void CheckNumberText(const ShortString& text, int maxLength) {
  if (text.empty()) Finish(ResultPe, Cp866<"Пустое число в выходном файле">);
  if (text[0] == '0') Finish(ResultWa, Cp866<"Число начинается цифрой 0">);
  if (static_cast<int>(text.size()) > maxLength)
    Finish(ResultWa, Cp866<"Слишком большое число в выходном файле">);
  for (char c : text.View())
    if (c < '0' || c > '9') Finish(ResultPe, Cp866<"Неизвестный символ в числе: "> + text);
}

void TextToNumber(const ShortString& text, LongNumber& number) {
  CheckNumberText(text);
  number = LongNumber{};
  const auto length = static_cast<int>(text.size());
  for (int i = 0; i < length; ++i)
    number.Digits[static_cast<std::size_t>(i)] =
        static_cast<std::int16_t>(text[static_cast<std::size_t>(length - 1 - i)] - '0');
  number.Length = static_cast<std::int16_t>(length);
}

bool SameNumber(const LongNumber& x, const LongNumber& y) {
  if (x.Length != y.Length) return false;
  return std::equal(x.Digits.begin(), x.Digits.begin() + x.Length, y.Digits.begin());
}

Columns ColumnSumsOf(const LongNumber& first, const LongNumber& second) {
  // Row by row, each digit of first times the whole of second: the same sums as column by column,
  // in a loop over consecutive cells that the compiler turns into vector operations.
  Columns sums{};
  for (int i = 0; i < first.Length; ++i) {
    const int digit = first.Digits[static_cast<std::size_t>(i)];
    std::int16_t* row = sums.data() + i;
    for (int k = 0; k < second.Length; ++k)
      row[k] = static_cast<std::int16_t>(row[k] +
                                         digit * second.Digits[static_cast<std::size_t>(k)]);
  }
  return sums;
}

}  // namespace factorcheck
