// The factor checker's main body: the equation lines, the jury data (from the jury's answer file or
// from a reference output) and the verdict on the list.
#include "solutions.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "strutil/strutil.h"

namespace factorcheck {

using namespace checklib;

LongNumber FirstFactor;
LongNumber SecondFactor;
ShortString ProductText;
std::int16_t ColumnCount = 0;
std::array<std::int16_t, MaxColumns> ColumnSums{};
std::int16_t JuryCount = 0;
ShortString JuryProduct;
std::int64_t SolutionCount = 0;
SolutionStore StoredSolutions;

namespace {

// The bytes from..to of the line without their leading and trailing spaces, left in place.
std::string_view Part(std::string_view line, std::size_t from, std::size_t to) {
  return strutil::TrimmedView(line.substr(from, to - from));
}

// Returns only if the current solution's factors give exactly the column sums of the test: as many
// columns, and the same sum in each.
void CheckFactors() {
  int columns = FirstFactor.Length + SecondFactor.Length - 1;
  if (columns < ColumnCount)
    Finish(ResultWa, Cp866<"Слишком малая сумма разрядностей сомножителей">);
  if (columns > ColumnCount)
    Finish(ResultWa, Cp866<"Слишком большая сумма разрядностей сомножителей">);
  Columns sums = ColumnSumsOf(FirstFactor, SecondFactor);
  if (!std::equal(ColumnSums.begin(), ColumnSums.begin() + ColumnCount, sums.begin()))
    Finish(ResultWa, Cp866<"Сомножители подобраны неверно">);
}

}  // namespace

void ParseSolutionLine(const ShortString& line) {
  std::string_view text = line.View();
  std::size_t star = text.find('*');
  if (star == std::string_view::npos) Finish(ResultPe, Cp866<"Нет знака умножения в строке">);
  std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) Finish(ResultPe, Cp866<"Нет знака равенства в строке">);
  if (star > equals) Finish(ResultPe, Cp866<"Знак равенства предшествует знаку умножения">);

  TextToNumber(Part(text, 0, star), FirstFactor);
  TextToNumber(Part(text, star + 1, equals), SecondFactor);
  std::string_view product = Part(text, equals + 1, text.size());
  // ProductText only ever takes a text that passed the test, and the lines of an output mostly
  // repeat one product: the same text again needs no second test.
  if (product.empty() || product != ProductText.View()) {
    CheckNumberText(product, MaxProductDigits);
    ProductText.Clear();
    ProductText.Append(product);
  }

  if (FirstFactor.Length > ColumnCount)
    Finish(ResultWa, Cp866<"Первый сомножитель слишком большой">);
  if (SecondFactor.Length > ColumnCount)
    Finish(ResultWa, Cp866<"Второй сомножитель слишком большой">);
}

bool RepeatsSolution(SolutionStore& store, const LongNumber& first, const LongNumber& second,
                     std::int16_t juryCount, std::int16_t& swapCount) {
  // Every stored pair is distinct, so at most one earlier line matches in each order, and every
  // repeat ends the check with the same comment: the orders in which the pair was added before
  // decide what a scan of all earlier lines would.
  const PairOrders before = store.Add(first, second);
  if (before.Same) return true;
  if (!before.Swapped) return false;
  if (juryCount > 1) return true;
  ++swapCount;
  return swapCount > 1;
}

void ReadJuryData(AnswerKind kind) {
  if (kind == AnswerKind::Reference) {
    ReadColumnSums();
    ReadReference();
    return;
  }
  JuryCount = AnswerFile.ReadInteger();
  AnswerFile.ReadLine();  // the rest of the count's line is not used
  JuryProduct = AnswerFile.ReadLine();
  ReadColumnSums();
}

void ReadReference() {
  JuryCount = 0;
  JuryProduct = ShortString(SumsValueText({ColumnSums.data(), static_cast<std::size_t>(ColumnCount)}));
  SolutionStore reference;
  std::int16_t swapCount = 0;
  JudgeJuryFileAsOutput(&AnswerFile);
  while (!AnswerFile.SeekEnd()) {
    ShortString line = AnswerFile.ReadLine();
    if (JuryCount == INT16_MAX) Finish(ResultWa, Cp866<"Слишком много решений">);
    if (JuryCount == 0) {
      ParseSolutionLine(line);
      JuryProduct = ProductText;
    }
    // With a second line the count is above 1, where a swapped pair is a repeat.
    JudgeSolutionLine(line, reference, 2, swapCount);
    ++JuryCount;
  }
  JudgeJuryFileAsOutput(nullptr);
}

void ReadColumnSums() {
  ColumnCount = 0;
  while (!InputFile.SeekEnd()) {
    std::int16_t sum = InputFile.ReadInteger();
    if (ColumnCount == MaxColumns)
      InputFile.FileError(ResultFail, Cp866<"Во входном файле больше 101 суммы столбцов">);
    ColumnSums[static_cast<std::size_t>(ColumnCount++)] = sum;
  }
}

void JudgeSolutionLine(const ShortString& line, SolutionStore& store, std::int16_t juryCount,
                       std::int16_t& swapCount) {
  ParseSolutionLine(line);
  if (!(ProductText == JuryProduct)) Finish(ResultWa, Cp866<"Неверное значение произведения">);
  CheckFactors();
  if (RepeatsSolution(store, FirstFactor, SecondFactor, juryCount, swapCount))
    Finish(ResultWa, Cp866<"Решения повторились">);
}

void CheckSolutions() {
  SolutionCount = 0;
  std::int16_t swapCount = 0;
  while (!OutputFile.SeekEnd()) {
    ++SolutionCount;
    JudgeSolutionLine(OutputFile.ReadLine(), StoredSolutions, JuryCount, swapCount);
  }

  if (swapCount == 1) Finish(ResultPc, Cp866<"Допущена перестановка сомножителей">);
  if (SolutionCount < JuryCount) Finish(ResultWa, Cp866<"Найдены не все решения">);
  if (SolutionCount > JuryCount)
    Finish(ResultFail, Cp866<"Участник нашел больше решений, чем жюри">);
  Finish(ResultOk, "");
}

}  // namespace factorcheck
