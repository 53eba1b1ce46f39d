// The ready comparisons over files in memory: the verdict and the message naming the first
// difference, and the faults of each file.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "checklib/checklib.h"
#include "deathtest.h"

using namespace checklib;

namespace {

// The bound is expected to be inclusive and to hold if either measure is met. At 1e9 a tolerance
// of 1e-6 allows a gap of about 1000, so 900 passes and 1100 fails, though both are far too large
// absolutely.
TEST(RealsClose, TakesEitherTolerance) {
  EXPECT_TRUE(RealsClose(1.0, 1.0, 0));
  EXPECT_TRUE(RealsClose(1.0, 1.001, 1e-3));
  EXPECT_FALSE(RealsClose(1.0, 1.0011, 1e-3));
  EXPECT_TRUE(RealsClose(1e9, 1e9 + 900, 1e-6));   // relatively
  EXPECT_FALSE(RealsClose(1e9, 1e9 + 1100, 1e-6));
  EXPECT_TRUE(RealsClose(0, 1e-7, 1e-6));          // absolutely, where relative gives nothing
  EXPECT_TRUE(RealsClose(-2, -2.000001, 1e-6));
  // NaN compares false with everything, so a test written as "fail if the gap exceeds the
  // tolerance" would let it pass; even a tolerance of 1e9 must not.
  EXPECT_FALSE(RealsClose(1, std::numeric_limits<double>::quiet_NaN(), 1e9));
}

enum class Kind { Tokens, Lines, Reals, YesNo };

struct Row {
  std::string Name;
  Kind Compared;
  std::string Answer;
  std::string Output;
  VerdictCode Code;
  std::string Message;  // CP866
};

// The tolerance for reals is fixed here at 1e-6, so the numbers in both tables that use this
// function have to be chosen around it.
Comparison Compare(Kind kind, CheckFile& answer, CheckFile& output) {
  switch (kind) {
    case Kind::Tokens: return CompareTokens(answer, output);
    case Kind::Lines: return CompareLines(answer, output);
    case Kind::Reals: return CompareReals(answer, output, 1e-6);
    case Kind::YesNo: return CompareYesNo(answer, output);
  }
  // Reached only when kind holds none of the enumerators; it gives every path a return value.
  return {};
}

TEST(Comparisons, NameTheFirstDifference) {
  const Row rows[] = {
      {"tokens equal, blanks free", Kind::Tokens, "a bb\nccc\n", "  a\tbb ccc", ResultOk,
       std::string(Cp866<"Совпали слова: 3">)},
      {"a token differs", Kind::Tokens, "a bb c", "a\nbx c", ResultWa,
       std::string(Cp866<"Слово 2: ожидалось \"bb\", найдено \"bx\" (строка 2, столбец 1)">)},
      {"the output ends early", Kind::Tokens, "a b", "a\n", ResultWa,
       std::string(Cp866<"Слово 2: ожидалось \"b\", а вывод закончился">)},
      {"a token too many", Kind::Tokens, "a", "a zz", ResultWa,
       std::string(Cp866<"Лишнее слово 2 \"zz\" (строка 1, столбец 3)">)},
      {"tokens compare case", Kind::Tokens, "Ab", "ab", ResultWa,
       std::string(Cp866<"Слово 1: ожидалось \"Ab\", найдено \"ab\" (строка 1, столбец 1)">)},
      {"lines equal across line-end forms", Kind::Lines, "a b\r\n\r\nc\n\n\n", "a b\n\rc", ResultOk,
       std::string(Cp866<"Совпали строки: 3">)},
      {"a line differs in blanks", Kind::Lines, "a b\nc\n", "a  b\nc\n", ResultWa,
       std::string(Cp866<"Строка 1: ожидалось \"a b\", найдено \"a  b\"">)},
      {"a line too many", Kind::Lines, "a\n", "a\n\nb\n", ResultWa, std::string(Cp866<"Лишняя строка 3 \"b\"">)},
      {"lines: the output ends early", Kind::Lines, "a\nb\n", "a\n", ResultWa,
       std::string(Cp866<"Строка 2: ожидалось \"b\", а вывод закончился">)},
      {"reals within the tolerance", Kind::Reals, "1 2.5 1e9", "1.0000009 2.5000001 1000000900", ResultOk,
       std::string(Cp866<"Совпали числа: 3">)},
      {"a real off", Kind::Reals, "1 2.5", "1 2.5001", ResultWa,
       std::string(Cp866<"Число 2: ожидалось 2.5, найдено 2.5001 (строка 1, столбец 3)">)},
      {"yes and no in any case", Kind::YesNo, "YES no", "yEs NO", ResultOk, std::string(Cp866<"Совпали ответы: 2">)},
      {"yes for no", Kind::YesNo, "yes", "No", ResultWa,
       std::string(Cp866<"Ответ 1: ожидалось yes, найдено No (строка 1, столбец 1)">)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    // New files for each row, so that no read position carries over from the row before.
    auto answer = std::make_unique<CheckFile>(), output = std::make_unique<CheckFile>();
    answer->OpenCheckFileInMemory(r.Answer, RoleAnswer, TextEncoding::Cp866, "ans");
    output->OpenCheckFileInMemory(r.Output, RoleOutput, TextEncoding::Cp866, "out");
    Comparison c = Compare(r.Compared, *answer, *output);
    EXPECT_EQ(c.Code, r.Code);
    EXPECT_EQ(c.Message, ShortString(r.Message));
  }
}

// A word of the wrong kind is a fault of its file: PE in the output, a failure in the answer.
TEST(Comparisons, WrongWordsAreFaultsOfTheirFile) {
  struct Fault {
    Kind Compared;
    std::string Answer, Output;
    // The exit code tells whose fault it is: 2 for the output, 5 for the answer.
    int Exit;
    std::string Shown;
  } rows[] = {
      {Kind::YesNo, "yes", "maybe", 2,
       std::string(Cp866<"PE Неверный формат вывода Вместо \"maybe\" ожидалось YES или NO (строка 1, столбец 1) \r\n">)},
      {Kind::YesNo, "da", "yes", 5,
       std::string(Cp866<"ОШИБКА Вместо \"da\" ожидалось YES или NO (строка 1, столбец 1) (ans) \r\n">)},
      {Kind::Reals, "1", "x1", 2,
       std::string(Cp866<"PE Неверный формат вывода Вместо \"x1\" ожидалось вещественное число (строка 1, столбец 1) \r\n">)},
  };
  for (const Fault& r : rows) {
    auto answer = std::make_unique<CheckFile>(), output = std::make_unique<CheckFile>();
    answer->OpenCheckFileInMemory(r.Answer, RoleAnswer, TextEncoding::Cp866, "ans");
    output->OpenCheckFileInMemory(r.Output, RoleOutput, TextEncoding::Cp866, "out");
    // The comparison runs in the death test's child process, so its exit leaves this loop free to
    // go on to the next row.
    EXPECT_EXIT_SHOWING(Compare(r.Compared, *answer, *output), r.Exit, r.Shown);
  }
}

// A UTF-8 output is compared in the characters it decodes to, a long token whole.
TEST(Comparisons, ReadUtf8AndLongTokens) {
  auto answer = std::make_unique<CheckFile>(), output = std::make_unique<CheckFile>();
  // Longer than 128 KiB (131072 bytes), the buffer size that the lexer tests work around.
  const std::string longToken(200000, 'q');
  const std::string answerBytes = std::string(Cp866<"Жук ">) + longToken;
  // The six escaped bytes are the three letters of the answer's first word in UTF-8. The extra q
  // makes the second words differ only after 200000 equal characters, so comparing just a prefix
  // would miss it.
  const std::string outputBytes = "\xD0\x96\xD1\x83\xD0\xBA\n" + longToken + "q";
  answer->OpenCheckFileInMemory(answerBytes, RoleAnswer, TextEncoding::Cp866, "ans");
  output->OpenCheckFileInMemory(outputBytes, RoleOutput, TextEncoding::Utf8, "out");
  Comparison c = CompareTokens(*answer, *output);
  EXPECT_EQ(c.Code, ResultWa);
  // Word 1 has to match across the two encodings for the difference to be reported at word 2. The
  // 30 bytes are 20 of text and quote, then ten q's.
  EXPECT_EQ(c.Message.View().substr(0, 30), std::string(Cp866<"Слово 2: ожидалось \"qqqqqqqqqq">));
  // The quoted word alone would overflow the message, which is cut at 255 characters.
  EXPECT_EQ(c.Message.size(), 255u);
}

// The one-line check: the comparison's verdict and message, finished.
TEST(FinishComparison, EndsWithTheComparison) {
  auto answer = std::make_unique<CheckFile>(), output = std::make_unique<CheckFile>();
  answer->OpenCheckFileInMemory("1.5", RoleAnswer, TextEncoding::Cp866, "ans");
  output->OpenCheckFileInMemory("1.6", RoleOutput, TextEncoding::Cp866, "out");
  // The comparison is evaluated inside the statement, hence in the child process too. A gap of 0.1
  // is far over the tolerance, and a wrong answer exits with 1.
  EXPECT_EXIT_SHOWING(FinishComparison(CompareReals(*answer, *output, 1e-6)), 1,
                      Cp866<"WA Неверный ответ Число 1: ожидалось 1.5, найдено 1.6 (строка 1, столбец 1) \r\n">);
}

}  // namespace
