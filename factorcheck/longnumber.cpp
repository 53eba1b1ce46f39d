// Decimal numbers of the output as digit arrays: their validation, conversion, equality, the
// column sums of their carry-less product, and the product that a test's sums stand for.
#include "longnumber.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <cstdint>
#include <string>

namespace factorcheck {

using namespace checklib;

namespace {

// Four cells of 16 bits to a 64-bit word, the lowest column in the lowest bits.
constexpr std::size_t CellsPerWord = 4;
constexpr std::size_t DigitWords = (MaxDigits + CellsPerWord - 1) / CellsPerWord;
constexpr std::size_t SumWords = 2 * DigitWords;
// Room for a zero word after the digits of a factor.
constexpr std::size_t PaddedWords = DigitWords + 1;
static_assert(SumWords * CellsPerWord == std::tuple_size_v<Columns>);

// Four cells as one word and back. Where a word's bytes lie in memory lowest first, the word and
// its four cells are the same bytes; elsewhere they are put together cell by cell.
std::uint64_t LoadCells(const std::int16_t* cells) {
  std::uint64_t word = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&word, cells, sizeof word);
  } else {
    for (std::size_t c = 0; c < CellsPerWord; ++c)
      word |= std::uint64_t{static_cast<std::uint16_t>(cells[c])} << (16 * c);
  }
  return word;
}

void StoreCells(std::uint64_t word, std::int16_t* cells) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(cells, &word, sizeof word);
  } else {
    for (std::size_t c = 0; c < CellsPerWord; ++c)
      cells[c] = static_cast<std::int16_t>(word >> (16 * c));
  }
}

// The number's digits four to a word, units first; returns the words used. Cells from Length up
// are 0 in the words whatever the record holds there.
int PackDigits(const LongNumber& number, std::array<std::uint64_t, PaddedWords>& words) {
  const int length = number.Length;
  const int count = (length + 3) / 4;
  for (int w = 0; w < count; ++w) {
    words[static_cast<std::size_t>(w)] =
        LoadCells(number.Digits.data() + CellsPerWord * static_cast<std::size_t>(w));
  }
  if (length % 4 != 0)
    words[static_cast<std::size_t>(count - 1)] &= (std::uint64_t{1} << (16 * (length % 4))) - 1;
  return count;
}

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
  // The digits go four to a word, one 16-bit cell each, and the long multiplication is done on
  // the words: the product of two words holds the carry-less sums of their sixteen digit products
  // in its seven cells. No column's sum reaches 2 to the power 16, so no cell ever carries into the
  // next, however the partial sums are added up, and the cells of the words added together are
  // the column sums themselves.
  std::array<std::uint64_t, PaddedWords> firstWords, secondWords;
  const int firstCount = PackDigits(first, firstWords);
  const int secondCount = PackDigits(second, secondWords);
  const bool firstFewer = firstCount <= secondCount;
  const std::uint64_t* rows = firstFewer ? firstWords.data() : secondWords.data();
  std::uint64_t* longer = firstFewer ? secondWords.data() : firstWords.data();
  const int rowCount = firstFewer ? firstCount : secondCount;
  const int longerCount = firstFewer ? secondCount : firstCount;

  // Row i adds its word times the longer factor's from word i on; each product's high word belongs
  // to the next word up, and is added there with the next product's low word. The longer factor
  // is taken two words at a time, the last pair filled up with a zero word.
  longer[longerCount] = 0;
  const int pairCount = (longerCount + 1) / 2;
  std::array<std::uint64_t, SumWords + 2> words{};
  for (int i = 0; i < rowCount; ++i) {
    const std::uint64_t row = rows[i];
    if (row == 0) continue;
    std::uint64_t* out = words.data() + i;
    std::uint64_t high = 0;
    for (int k = 0; k < 2 * pairCount; k += 2) {
      const checklib::WordProduct p = checklib::MultiplyWords(row, longer[k]);
      const checklib::WordProduct q = checklib::MultiplyWords(row, longer[k + 1]);
      out[k] += p.Low + high;
      out[k + 1] += q.Low + p.High;
      high = q.High;
    }
    out[2 * pairCount] += high;
  }

  Columns sums;
  for (std::size_t w = 0; w < SumWords; ++w) StoreCells(words[w], sums.data() + CellsPerWord * w);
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
