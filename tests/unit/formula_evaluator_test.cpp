// calcTree on parsed trees: truth columns of every operator and grouping, subtrees, trees far
// deeper than a formula line gives, and its failure on a node that a parse would never leave.
#include "formula_testing.h"

namespace formulatest {
namespace {

// The first 2^n rows of a column, row 0 first.
std::string Rows(const TruthColumn& column, int n) {
  std::string s;
  for (int k = 0; k < (1 << n); ++k) s += column[static_cast<std::size_t>(k)] ? '1' : '0';
  return s;
}

struct TruthRow {
  std::string_view Formula;
  std::string_view Column;  // over A, B, C: A changes fastest
};

TEST_F(Formula, TruthColumns) {
  const TruthRow rows[] = {
      {"A", "01010101"},
      {"B", "00110011"},
      {"C", "00001111"},
      {"!A", "10101010"},
      {"A&B", "00010001"},
      {"A|B", "01110111"},
      {"A=>B", "10111011"},
      {"B=>A", "11011101"},
      {"A<=>B", "10011001"},
      {"A=>B=>C", "01001111"},
      {"A|B&C", "01010111"},
      {"(A|B)&C", "00000111"},
      {"!A<=>!B", "10011001"},
      {"A&!A", "00000000"},
      {"A|!A", "11111111"},
      {"A&B|C&!A", "00011011"},  // an operand made while a made one waits
      {"(A=>B)<=>(B|C)&(A<=>C)", "01100001"},
      {"A&(B|C)", "00010101"},
      {"A|(B&C)", "01010111"},
      {"A=>(B=>C)", "11101111"},
      {"A<=>(B<=>C)", "01101001"},
      // Leaves waiting above a made operand, and made operands taken from under waiting leaves.
      {"(A&B)=>((B|C)<=>(A=>C))", "11101111"},
      {"(A|B)<=>(C=>(B=>!A))", "01110110"},
      {"(A=>B)=>((B=>C)=>(A&C))", "01110101"},
      {"(A|!B)<=>((B&C)=>((!A|C)&(A=>B)))", "11011101"},
      {"(A&!C)|((B<=>C)&((A|B)=>(C&!A)))", "11010010"},
      {"(C=>A)=>(B=>(A=>(C<=>B)))", "11101111"},
  };
  Define("ABC");
  for (const TruthRow& row : rows) {
    FormulaNode* root = Parse(row.Formula);
    ASSERT_EQ(Token, TokEnd) << row.Formula;
    EXPECT_EQ(Rows(calcTree(root), 3), row.Column) << row.Formula;
  }
}

TEST_F(Formula, TruthColumnOfTheTenthStatement) {
  Define("ABCDEFGHIJ");
  TruthColumn j = calcTree(Parse("J"));
  EXPECT_EQ(j.count(), 512u);
  EXPECT_FALSE(j[511]);
  EXPECT_TRUE(j[512]);
  EXPECT_TRUE(j[1023]);
}

TEST_F(Formula, TruthColumnsOfSubtrees) {
  Define("ABC");
  FormulaNode* root = Parse("A&B|C");
  ASSERT_EQ(Token, TokEnd);
  EXPECT_EQ(Rows(calcTree(LeftOperand(*root)), 3), "00010001");
  EXPECT_EQ(Rows(calcTree(RightOperand(*root)), 3), "00001111");
  EXPECT_EQ(Rows(calcTree(root), 3), "00011111");
}

// Trees far deeper than a formula line can give, with the length limit out of the way, deep on
// the left (no operand waits) and on the right (every left operand waits on the stack).
TEST_F(Formula, DeepTreesNeedNoMachineStack) {
  constexpr int Depth = 200000;
  Define("AB");
  std::string left = "A", right;
  for (int i = 0; i < Depth; ++i) {
    left += "|!B";
    right += "!B=>(";
  }
  right += "A" + std::string(Depth, ')');
  EXPECT_EQ(Rows(calcTree(Parse(left, true)), 2), "1101");
  EXPECT_EQ(Rows(calcTree(Parse(right, true)), 2), "0111");
}

// A parsed node altered into what no parse builds: nil, an operator with no left operand, a code
// of no operator, a letter that names no statement, an operator where a leaf stood.
TEST_F(Formula, CalcTreeFailsOnANilOrBadNode) {
  Define("AB");
  auto fails = [](const FormulaNode* root) {
    EXPECT_EXIT_SHOWING(calcTree(root), 5, Cp866<"ОШИБКА Ошибка в процедуре calcTree \r\n">);
  };
  fails(nullptr);
  FormulaNode* root = Parse("A&B|B");
  const_cast<FormulaNode*>(LeftOperand(*root))->Left = 0;
  fails(LeftOperand(*root));
  root = Parse("A&B");
  root->Op = TokNot;
  fails(root);
  root = Parse("A&B");
  const_cast<FormulaNode*>(RightOperand(*root))->Letter = 'C';
  fails(root);
  root = Parse("A&B");
  const_cast<FormulaNode*>(RightOperand(*root))->Op = TokAnd;  // an operator with one operand made
  fails(root);
}

}  // namespace
}  // namespace formulatest
