// The column sums of a test through the checker's own readers and number syntax, which end the
// run through Finish on what they refuse; and the strict reading of an input validator.
#include "checkedinput.h"

#include "checklib/checklib.h"
#include "checklib/validator.h"
#include "factorcheck/longnumber.h"
#include "factorcheck/solutions.h"
#include "jury/jury.h"

namespace factorjury {

using namespace checklib;

namespace {

// The column sums of InputFile, just opened, which is then closed.
SumList TakeColumnSums() {
  factorcheck::ReadColumnSums();
  InputFile.CloseCheckFile();
  return SumList(factorcheck::ColumnSums.begin(), factorcheck::ColumnSums.begin() + factorcheck::ColumnCount);
}

}  // namespace

SumList ReadColumnSums(const std::string& path) {
  InputFile.OpenCheckFile(path, RoleInput, jury::ToolEncoding());
  return TakeColumnSums();
}

void ReadValidSums() {
  constexpr std::int64_t MaxColumnSum = 32767;
  InputFile.ExactLineEnds = CheckFile::LineEndForm::AsFirst;
  for (int count = 1;; ++count) {
    ReadInt64(InputFile, 0, MaxColumnSum, {Cp866<"суммы столбца">});
    if (InputFile.AtEnd() || InputFile.CurChar() != Space) break;
    if (count == factorcheck::MaxColumns)
      FinishInvalid(Cp866<"Больше 101 суммы столбцов: лишний пробел или сумма">);
    ReadSpace(InputFile);
  }
  ReadLineEnd(InputFile);
}

std::string SumsProblem(const SumList& sums, const std::string& path) {
  // Such a test's answer would be 0 and 0, and the checker would accept an empty output for it.
  if (sums.empty())
    return std::string(Cp866<"В файле ">) + jury::ShownName(path) +
           std::string(Cp866<" нет ни одной суммы столбцов">);
  return "";
}

bool SumsOfFactors(std::string_view first, std::string_view second, SumList& sums,
                   std::string& error) {
  LongNumber numbers[2];
  const std::string_view texts[2] = {first, second};
  for (int i = 0; i < 2; ++i) {
    jury::SetTopic(std::string(Cp866<"Сомножитель ">) + std::string(texts[i]) + ": ");
    factorcheck::TextToNumber(texts[i], numbers[i]);
  }
  jury::SetTopic("");
  if (numbers[0].Length + numbers[1].Length - 1 > factorcheck::MaxColumns) {
    error = std::string(Cp866<"Сомножители ">) + std::string(first) + "*" + std::string(second) +
            std::string(Cp866<" дают больше 101 столбца сумм">);
    return false;
  }
  factorcheck::Columns columns = factorcheck::ColumnSumsOf(numbers[0], numbers[1]);
  sums.assign(columns.begin(), columns.begin() + (numbers[0].Length + numbers[1].Length - 1));
  return true;
}

}  // namespace factorjury
