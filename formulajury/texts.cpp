// The texts of a test as formulacheck reads them, and the refusals of what it could never judge ok.
#include <string>

#include "checklib/checklib.h"
#include "jury.h"

namespace formulajury {

using namespace checklib;
using formulacheck::TokEnd;
using formulacheck::TokError;

namespace {

constexpr std::size_t ValuesPerLine = 16;

// Why a text named so cannot stand on one line of a file: a line end or the end-of-data byte in it.
std::string OneLineProblem(std::string_view text, std::string_view named) {
  // Either byte alone is enough, so a lone Cr or a lone Lf is refused as well.
  if (text.find_first_of(std::string{Cr, Lf}) != std::string_view::npos)
    return std::string(named) + std::string(Cp866<" занимает больше одной строки">);
  if (text.find(EndMarker) != std::string_view::npos)
    return std::string(named) +
           std::string(Cp866<" содержит символ с кодом 26, на котором кончаются данные файла">);
  return "";
}

// Turns an index from 0 into the position shown to people: index 0 gives "1".
std::string Position(std::size_t index) { return std::to_string(index + 1); }

}  // namespace

// The one-line check goes first, so a text with both a line end and a space is reported for the
// line end.
std::string ShortAnswerProblem(std::string_view text) {
  std::string problem = OneLineProblem(text, ShortAnswerNamed);
  if (problem.empty() && text.find_first_of(std::string{Tab, Space}) != std::string_view::npos)
    problem = Cp866<
        "В кратком ответе есть пробел или табуляция: первую строку вывода проверяющая "
        "программа сравнивает только до них, и такой ответ не совпадет никогда">;
  return problem;
}

// Spaces and tabs pass here, unlike in the short answer.
std::string FormulaLineProblem(std::string_view text) {
  return OneLineProblem(text, FormulaNamed);
}

// Writes 2^n values, so the column must hold at least that many. For n = 2 the four stand on one
// line, as in "1 0 0 1"; for n = 5 the 32 take two lines of 16.
std::string AnswerText(int n, std::string_view shortAnswer, const TruthColumn& values) {
  std::string text = std::to_string(n) + "\r\n";
  text += shortAnswer;
  text += "\r\n";
  std::size_t rows = std::size_t{1} << n;
  for (std::size_t k = 0; k < rows; ++k) {
    text += values[k] ? '1' : '0';
    // The second test ends the last line when there are fewer than 16 values, as with the 8 of n =
    // 3.
    text += (k + 1) % ValuesPerLine == 0 || k + 1 == rows ? "\r\n" : " ";
  }
  return text;
}

// Adds the piece word by word, each call starting a new word: "x", then ", y", gives "x, y". On
// false the words before the refused one stay in the text.
bool ReadingLine::Append(std::string_view piece) {
  while (!piece.empty()) {
    std::size_t end = std::min(piece.find(Space), piece.size());
    std::string_view word = piece.substr(0, end);
    // The last word has no space after it, so the step past the space is capped at what is left.
    piece.remove_prefix(std::min(end + 1, piece.size()));
    // A comma standing alone as a word passes; "x,y" does not.
    if (word.size() > 1 && word.find(',') != std::string_view::npos) {
      problem_ = std::string(Cp866<"В чтении формулы есть слово \"">) + std::string(word) +
                 std::string(Cp866<"\": запятую в нем проверяющая программа читает отдельным "
                                   "словом, и такое чтение не совпадет никогда">);
      return false;
    }
    if (!text_.empty() && word != ",") text_ += Space;
    text_ += word;
  }
  return true;
}

std::string OutputText(std::string_view shortAnswer, std::string_view formula,
                       std::string_view reading) {
  std::string text(shortAnswer);
  text += "\r\n";
  text += formula;
  text += "\r\n";
  text += reading;
  return text += "\r\n";
}

std::string FormulaErrorText(std::string_view formula, const LexedToken& at) {
  if (at.Code == TokEnd)
    return std::string(Cp866<"Формула не закончена: в позиции ">) + Position(at.Start) +
           std::string(Cp866<" кончается строка">);
  // A start past the last character yields a space, which fails the letter tests below.
  char first = at.Start < formula.size() ? formula[at.Start] : Space;
  bool lexerError = at.Code == TokError && at.End < formula.size();
  bool lower = first >= 'a' && first <= 'z';
  // End equal to Start means the lexer stopped on the letter itself, not further into a longer
  // token.
  if (lexerError && at.End == at.Start && ((first >= 'A' && first <= 'Z') || lower))
    return std::string(Cp866<"Буква ">) + first + std::string(Cp866<" в позиции ">) +
           Position(at.Start) + std::string(Cp866<" не обозначает ни одного утверждения">) +
           (lower ? std::string(Cp866<": буквы утверждений - заглавные латинские">) : "");
  // For a lexer error End is the index of the character it stopped on, so one is added to quote
  // that too: Start 3 and End 3 quote one character. Otherwise End lies just past the token, and 3
  // and 5 quote two.
  std::size_t length = at.End - at.Start + (lexerError ? 1 : 0);
  return std::string(Cp866<"В позиции ">) + Position(at.Start) +
         std::string(Cp866<" формулы не может стоять \"">) +
         std::string(formula.substr(at.Start, length)) + "\"";
}

}  // namespace formulajury
