// The ready comparisons: one loop over the tokens of both files serves tokens, reals and YES/NO,
// each with its own test of two tokens; lines have their own loop, since a line may be empty.
#include "comparisons.h"

#include <cmath>
#include <string>

#include "values.h"

namespace checklib {

namespace {

ShortString Quoted(std::string_view text) { return ShortString("\"") + ShortString(text) + "\""; }

ShortString Number(std::int64_t k) { return ShortString(std::to_string(k)); }

// " (строка L, столбец C)" of the token just read from the file.
ShortString TokenPlaceText(const CheckFile& file, std::string_view token) {
  return PlaceText(TokenPlace(file, token));
}

// The tokens of both files in turn; same(a, o) tells whether the output's token o stands for the
// answer's a, and show(t) writes a token in a message. noun is the token's kind, capitalised
// ("Слово"), plural the kind in "Совпали слова: 3", extra the words that name a token too many
// ("Лишнее слово").
template <class Same, class Show>
Comparison CompareTokenRuns(CheckFile& answer, CheckFile& output, Same same, Show show,
                            std::string_view noun, std::string_view plural, std::string_view extra) {
  for (std::int64_t k = 1;; ++k) {
    bool answerEnds = answer.SeekEnd(), outputEnds = output.SeekEnd();
    if (answerEnds && outputEnds) return {ResultOk, Cp866<"Совпали "> + ShortString(plural) + ": " + Number(k - 1)};
    if (answerEnds) {
      std::string found = ReadToken(output);
      return {ResultWa, ShortString(extra) + " " + Number(k) + " " +
                            show(found) + TokenPlaceText(output, found)};
    }
    std::string expected = ReadToken(answer);
    ShortString head = ShortString(noun) + " " + Number(k) + Cp866<": ожидалось "> + show(expected);
    if (outputEnds) return {ResultWa, head + Cp866<", а вывод закончился">};
    std::string found = ReadToken(output);
    if (!same(expected, found, output))
      return {ResultWa, head + Cp866<", найдено "> + show(found) + TokenPlaceText(output, found)};
  }
}

// YES or NO in upper case, or "" for any other word.
std::string YesNoWord(std::string_view token) {
  std::string upper(token);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper == "YES" || upper == "NO" ? upper : std::string();
}

std::string YesNoOf(CheckFile& file, std::string_view token) {
  std::string word = YesNoWord(token);
  if (word.empty())
    file.FileError(ResultPe, Cp866<"Вместо "> + Quoted(token) + Cp866<" ожидалось YES или NO"> +
                                 TokenPlaceText(file, token));
  return word;
}

double RealOf(CheckFile& file, std::string_view token) {
  double value = 0;
  if (!ParseReal(token, false, value))
    file.FileError(ResultPe, Cp866<"Вместо "> + Quoted(token) + Cp866<" ожидалось вещественное число"> +
                                 TokenPlaceText(file, token));
  return value;
}

}  // namespace

bool RealsClose(double expected, double found, double tolerance) {
  double difference = std::fabs(found - expected);
  return difference <= tolerance || difference <= tolerance * std::fabs(expected);
}

Comparison CompareTokens(CheckFile& answer, CheckFile& output) {
  return CompareTokenRuns(
      answer, output, [](const std::string& a, const std::string& o, CheckFile&) { return a == o; }, Quoted,
      Cp866<"Слово">, Cp866<"слова">, Cp866<"Лишнее слово">);
}

Comparison CompareReals(CheckFile& answer, CheckFile& output, double tolerance) {
  return CompareTokenRuns(
      answer, output,
      [&answer, tolerance](const std::string& a, const std::string& o, CheckFile& out) {
        double expected = RealOf(answer, a);  // the answer's fault first: it is read first
        return RealsClose(expected, RealOf(out, o), tolerance);
      },
      [](std::string_view t) { return ShortString(t); }, Cp866<"Число">, Cp866<"числа">, Cp866<"Лишнее число">);
}

Comparison CompareYesNo(CheckFile& answer, CheckFile& output) {
  return CompareTokenRuns(
      answer, output,
      [&answer](const std::string& a, const std::string& o, CheckFile& out) {
        std::string expected = YesNoOf(answer, a);
        return expected == YesNoOf(out, o);
      },
      [](std::string_view t) { return ShortString(t); }, Cp866<"Ответ">, Cp866<"ответы">, Cp866<"Лишний ответ">);
}

Comparison CompareLines(CheckFile& answer, CheckFile& output) {
  std::int64_t compared = 0;  // up to the last line that is not empty: empty ones after it are free
  for (std::int64_t k = 1;; ++k) {
    bool answerEnds = answer.AtEnd(), outputEnds = output.AtEnd();
    if (answerEnds && outputEnds) return {ResultOk, Cp866<"Совпали строки: "> + Number(compared)};
    std::string expected = answerEnds ? std::string() : ReadWholeLine(answer);
    std::string found = outputEnds ? std::string() : ReadWholeLine(output);
    if (expected == found) {  // an empty line against the end too
      if (!expected.empty()) compared = k;
      continue;
    }
    if (answerEnds) return {ResultWa, Cp866<"Лишняя строка "> + Number(k) + " " + Quoted(found)};
    ShortString head = Cp866<"Строка "> + Number(k) + Cp866<": ожидалось "> + Quoted(expected);
    if (outputEnds) return {ResultWa, head + Cp866<", а вывод закончился">};
    return {ResultWa, head + Cp866<", найдено "> + Quoted(found)};
  }
}

void FinishComparison(const Comparison& comparison) { Finish(comparison.Code, comparison.Message); }

}  // namespace checklib
