// The column sums of a test through the checker's own readers and number syntax, which end the
// run through Finish on what they refuse.
#include "checkedinput.h"

#include "checklib/checklib.h"
#include "factorcheck/longnumber.h"
#include "jury/jury.h"

namespace factorjury {

using namespace checklib;

namespace {

constexpr std::size_t MaxColumns = factorcheck::MaxDigits + 1;

}  // namespace

bool ReadColumnSums(const std::string& path, SumList& sums, std::string& error) {
  InputFile.OpenCheckFile(path, RoleInput);
  sums.clear();
  // One integer past the limit is enough to tell that there are too many.
  while (sums.size() <= MaxColumns && !InputFile.SeekEnd()) sums.push_back(InputFile.ReadInteger());
  InputFile.CloseCheckFile();
  if (sums.size() > MaxColumns) {
    error = std::string(Cp866<"Во входном файле больше 101 суммы столбцов (">) + jury::ShownName(path) + ")";
    return false;
  }
  return true;
}

bool SumsOfFactors(std::string_view first, std::string_view second, SumList& sums,
                   std::string& error) {
  LongNumber numbers[2];
  const std::string_view texts[2] = {first, second};
  for (int i = 0; i < 2; ++i) {
    CallProtocol.ToolTopic = std::string(Cp866<"Сомножитель ">) + std::string(texts[i]) + ": ";
    factorcheck::TextToNumber(texts[i], numbers[i]);
  }
  CallProtocol.ToolTopic.clear();
  if (static_cast<std::size_t>(numbers[0].Length + numbers[1].Length - 1) > MaxColumns) {
    error = std::string(Cp866<"Сомножители ">) + std::string(first) + "*" + std::string(second) +
            std::string(Cp866<" дают больше 101 столбца сумм">);
    return false;
  }
  factorcheck::Columns columns = factorcheck::ColumnSumsOf(numbers[0], numbers[1]);
  sums.assign(columns.begin(), columns.begin() + (numbers[0].Length + numbers[1].Length - 1));
  return true;
}

}  // namespace factorjury
