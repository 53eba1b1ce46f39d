// The column sums of a test through the checker's own readers and number syntax, which end the
// run through Finish on what they refuse.
#include "checkedinput.h"

#include "checklib/checklib.h"
#include "factorcheck/longnumber.h"
#include "factorcheck/solutions.h"
#include "jury/jury.h"

namespace factorjury {

using namespace checklib;

SumList ReadColumnSums(const std::string& path) {
  InputFile.OpenCheckFile(path, RoleInput, jury::ToolEncoding());
  factorcheck::ReadColumnSums();
  InputFile.CloseCheckFile();
  return SumList(factorcheck::ColumnSums.begin(), factorcheck::ColumnSums.begin() + factorcheck::ColumnCount);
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
