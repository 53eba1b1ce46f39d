// The texts of a test's three files.
#include "testfiles.h"

#include <algorithm>
#include <cstdint>

namespace factorjury {

namespace {

constexpr std::string_view LineEnd = "\r\n";

// The digits of the value of the sums, units first, and whether it is negative: carries are
// floored, so that every digit is 0..9 and a negative value leaves a carry of -1 for good.
std::string ValueDigits(const SumList& sums, bool negate, bool& negative) {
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

std::string NumberText(const LongNumber& number) {
  std::string text;
  for (int i = number.Length - 1; i >= 0; --i)
    text += static_cast<char>('0' + number.Digits[static_cast<std::size_t>(i)]);
  return text;
}

std::string InputText(const SumList& sums) {
  std::string text;
  for (std::size_t j = 0; j < sums.size(); ++j) {
    if (j > 0) text += ' ';
    text += std::to_string(sums[j]);
  }
  return text += LineEnd;
}

std::string SumsValueText(const SumList& sums) {
  bool negative = false;
  std::string digits = ValueDigits(sums, false, negative);
  if (negative) {
    digits = ValueDigits(sums, true, negative);
    digits += '-';
  }
  std::reverse(digits.begin(), digits.end());
  return digits;
}

std::string AnswerText(std::size_t count, const std::string& product) {
  std::string text = std::to_string(count);
  text += LineEnd;
  text += product;
  return text += LineEnd;
}

std::string OutputText(const std::vector<FactorPair>& solutions, const std::string& product) {
  std::string text;
  for (const FactorPair& p : solutions) {
    text += NumberText(p.First);
    text += '*';
    text += NumberText(p.Second);
    text += '=';
    text += product;
    text += LineEnd;
  }
  return text;
}

}  // namespace factorjury
