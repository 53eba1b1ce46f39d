// The statement table as LoadStatements builds it from a real input file.
#include "formula_testing.h"

namespace formulatest {
namespace {

TEST_F(Formula, LoadStatementsBuildsTheTable) {
  InputFile.CloseCheckFile();
  InputFile.OpenCheckFile(Make(Cp866<"первая строка не читается\r\n"
                                     "C    идет   дождь  \r\n"
                                     "A\r\n"
                                     "Bx\n"
                                     "D\tдует\tветер\r"
                                     "C  вася () пойдет ёлка\r\n"
                                     "E не читается\r\n">),
                          RoleInput, TextEncoding::Cp866);
  LetterIndex.fill(0);
  StatementCount = 5;
  LetterDefined['Z' - 'A'] = true;  // cleared by the loader
  LoadStatements();
  const ShortString expected[] = {
      Cp866<"ИДЕТ ДОЖДЬ ">, "", "", Cp866<"ДУЕТ\tВЕТЕР">, Cp866<"ВАСЯ () ПОЙДЕТ ёЛКА">,
  };
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(*Statements[static_cast<std::size_t>(i)], expected[i - 1]) << i;
  std::string defined;
  for (int c = 0; c < LetterCount; ++c)
    if (LetterDefined[static_cast<std::size_t>(c)]) defined += static_cast<char>('A' + c);
  EXPECT_EQ(defined, "ABCD");
  EXPECT_EQ(LetterIndex['A' - 'A'], 2);
  EXPECT_EQ(LetterIndex['B' - 'A'], 3);
  EXPECT_EQ(LetterIndex['C' - 'A'], 5);  // the later of two lines with the letter
  EXPECT_EQ(LetterIndex['D' - 'A'], 4);
  EXPECT_EQ(LetterIndex['E' - 'A'], 0);
}

}  // namespace
}  // namespace formulatest
