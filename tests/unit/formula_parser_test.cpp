// The formula parser on real files: the trees it builds, the token it leaves, the remark, the
// entry points of the levels, and formulas that straddle the buffer's refill or nest deeply.
#include <memory>

#include "formula_testing.h"

namespace formulatest {
namespace {

struct ParseRow {
  std::string_view Line;
  std::string_view Tree;
  TokenCode Left;  // Token when ParseEquiv returned
  bool Remarked;
};

TEST_F(Formula, ParserTreesAndTheTokenLeft) {
  const ParseRow rows[] = {
      {"A", "A", TokEnd, false},
      {"!A", "!A", TokEnd, false},
      {"!!A", "A", TokEnd, true},
      {"!!!A", "!A", TokEnd, true},
      {"((A))", "A", TokEnd, false},
      {"(!A)", "!A", TokEnd, false},
      {"A&B&C", "((A&B)&C)", TokEnd, false},
      {"A|B|C", "((A|B)|C)", TokEnd, false},
      {"A=>B=>C", "((A=>B)=>C)", TokEnd, false},
      {"A<=>B<=>C", "((A<=>B)<=>C)", TokEnd, false},
      {"A|B&C", "(A|(B&C))", TokEnd, false},
      {"A&B|C", "((A&B)|C)", TokEnd, false},
      {"A<=>B=>C", "(A<=>(B=>C))", TokEnd, false},
      {"A=>B<=>C", "((A=>B)<=>C)", TokEnd, false},
      {"A&(B|C)", "(A&(B|C))", TokEnd, false},
      {"(A&B)|C", "((A&B)|C)", TokEnd, false},
      {"A|(B=>C)", "(A|(B=>C))", TokEnd, false},
      {"A=>(B<=>C)", "(A=>(B<=>C))", TokEnd, false},
      {"(A<=>B)&C", "((A<=>B)&C)", TokEnd, false},
      {"A=>B|C<=>!D&!!E", "((A=>(B|C))<=>(!D&E))", TokEnd, true},
      {"A)", "A", TokClose, false},
      {"A B", "A", TokVar, false},
      {"A!", "A", TokNot, false},
      {"!(A)", "?", TokError, false},
      {"A&!", "(A&?)", TokError, false},
      {"!!", "?", TokError, true},
      {"!!A&!!", "(A&?)", TokError, true},
      {"()", "?", TokError, false},
      {"(A", "?", TokError, false},
      {"(A&B", "?", TokError, false},
      {"A&(B", "(A&?)", TokError, false},
      {"A&", "(A&?)", TokError, false},
      {"A&&B", "(A&?)", TokError, false},
      {"", "?", TokError, false},
  };
  Define("ABCDE");
  for (const ParseRow& row : rows) {
    FormulaNode* root = Parse(row.Line);
    EXPECT_EQ(Render(root), row.Tree) << row.Line;
    EXPECT_EQ(Token, row.Left) << row.Line;
    EXPECT_EQ(Remark.empty(), !row.Remarked) << row.Line;
  }
}

TEST_F(Formula, RemarkText) {
  Define("A");
  Parse("!!A");
  EXPECT_EQ(Remark, ShortString(Cp866<"Группа отрицаний перед переменной">));
}

TEST_F(Formula, EachLevelEntryReadsItsOwnLevel) {
  Define("AB");
  const std::pair<FormulaNode* (*)(), std::string_view> levels[] = {
      {ParseImplies, "((A&B)|A)"}, {ParseOr, "((A&B)|A)"}, {ParseAnd, "(A&B)"}, {ParseFactor, "A"},
  };
  for (const auto& [parse, tree] : levels) {
    Output("A&B|A<=>B");
    NextToken();
    EXPECT_EQ(Render(parse()), tree);
    EXPECT_EQ(Token, parse == ParseAnd ? TokOr : parse == ParseFactor ? TokAnd : TokEquiv) << tree;
  }
}

// The lexer and the parser read the file they are started on, here one over bytes in memory;
// OutputFile stays where it stood, and is parsed again once it is started on.
TEST_F(Formula, ParsesTheFileItIsStartedOn) {
  Define("AB");
  Output("B|A\r\n");
  auto file = std::make_unique<CheckFile>();
  file->OpenCheckFileInMemory("A & !B\r\nrest", RoleAnswer, TextEncoding::Cp866, "memo");
  file->Consumed = 0;
  StartLexing(*file);
  EXPECT_EQ(Render(ParseEquiv()), "(A&!B)");
  EXPECT_EQ(Token, TokEnd);
  EXPECT_EQ(file->Consumed, 7);
  EXPECT_EQ(file->CurChar(), Lf);
  EXPECT_EQ(OutputFile.CurChar(), 'B');
  StartLexing(OutputFile);
  EXPECT_EQ(Render(ParseEquiv()), "(B|A)");
  EXPECT_EQ(Token, TokEnd);
}

// Formulas that straddle the buffer's refill parse as short ones: the same tree, the same token
// left and the output at the same place after it.
TEST_F(Formula, ParsingAcrossTheBufferEnd) {
  Define("ABC");
  auto parseAfter = [this](const std::string& prefix, const std::string& formula) {
    Output(prefix + formula + "\r\nrest");
    if (!prefix.empty()) OutputFile.SkipLine();
    OutputFile.Consumed = 0;
    NextToken();
    std::string tree = Render(ParseEquiv());
    std::string where = std::to_string(Token) + " " + std::to_string(OutputFile.Consumed);
    return tree + " " + where + " " + Rest();
  };
  const std::string formulas[] = {"A <=> !B => (C|A)&B", "(A)) & B", "A & ! ! B <= > C"};
  for (const std::string& formula : formulas) {
    std::string alone = parseAfter("", formula);
    for (std::size_t k = 131072 - 30; k < 131072 + 2; ++k)
      EXPECT_EQ(parseAfter(std::string(k - 1, 'x') + "\n", formula), alone) << formula << " at " << k;
  }
}

// Nesting far deeper than a formula line can give, with the length limit out of the way: the
// parser keeps its stack on the heap.
TEST_F(Formula, DeepNestingNeedsNoMachineStack) {
  constexpr std::size_t Depth = 200000;
  Define("AB");
  FormulaNode* root = Parse(std::string(Depth, '(') + "A" + std::string(Depth, ')') + "&B", true);
  ASSERT_EQ(Token, TokEnd);
  EXPECT_EQ(Render(root), "(A&B)");
  std::string right;
  for (std::size_t i = 0; i < Depth; ++i) right += "B=>(";
  root = Parse(right + "A" + std::string(Depth, ')'), true);
  ASSERT_EQ(Token, TokEnd);
  std::size_t depth = 0;
  for (const FormulaNode* node = root; node->Op == TokImplies; node = RightOperand(*node)) ++depth;
  EXPECT_EQ(depth, Depth);
}

// A parse that would build more nodes than the arena holds fails, whatever the length limit:
// A&A&...&A with as many nodes as it holds parses, one "&A" more does not.
TEST_F(Formula, AParseFailsPastTheMostNodes) {
  Define("A");
  std::string formula = "A";
  for (std::size_t i = 0; i < MaxFormulaNodes / 2; ++i) formula += "&A";
  FormulaNode* root = Parse(formula, true);
  ASSERT_EQ(Token, TokEnd);
  EXPECT_EQ(root->Op, TokAnd);
  Parse(formula + "&A", true);
  EXPECT_EQ(Token, TokError);
}

}  // namespace
}  // namespace formulatest
