// The texts of a test's three files.
#include "testfiles.h"

#include <cstdint>

namespace factorjury {

namespace {

constexpr std::string_view LineEnd = "\r\n";

}  // namespace

std::string NumberText(const LongNumber& number) {
  std::string text;
  // Digits are stored units first, so 3, 2, 1 comes out as 123; a Length of 0 gives an empty text.
  for (int i = number.Length - 1; i >= 0; --i)
    text += static_cast<char>('0' + number.Digits[static_cast<std::size_t>(i)]);
  return text;
}

std::string InputText(const SumList& sums) {
  std::string text;
  for (std::size_t j = 0; j < sums.size(); ++j) {
    // The space goes before every sum but the first, so none trails; an empty list gives a bare
    // line end.
    if (j > 0) text += ' ';
    text += std::to_string(sums[j]);
  }
  return text += LineEnd;
}

std::string AnswerText(std::size_t count, const std::string& product) {
  std::string text = std::to_string(count);
  text += LineEnd;
  text += product;
  return text += LineEnd;
}

// The product is copied as given, not computed from each pair, and an empty list of solutions
// gives an empty text.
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
