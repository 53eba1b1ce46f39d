// Evaluation of the formula tree over the whole truth table at once, one bit per row, and the
// second item: the formula's values against the jury's, row by row.
#include <vector>

#include "checklib/portable.h"
#include "evaluate.h"
#include "lexer.h"

namespace formulacheck {

using namespace checklib;

namespace {

[[noreturn]] void FailCalcTree() { Finish(ResultFail, Cp866<"Ошибка в процедуре calcTree">); }

// A column as the evaluator works on it: bit k % 64 of word k / 64 is row k, as in TruthColumn.
constexpr std::size_t ColumnWordCount = MaxRows / 64;
using ColumnWords = std::array<std::uint64_t, ColumnWordCount>;

TruthColumn ToTruthColumn(const ColumnWords& words) {
  TruthColumn column;
  for (std::size_t w = ColumnWordCount; w-- > 0;) {
    column <<= 64;
    column |= TruthColumn(words[w]);
  }
  return column;
}

// The columns of the statements 1 to 10 (entry 0 unused), each plain and inverted: statement j
// is true in the rows whose bit j - 1 is 1, so statement 1 changes fastest and row 0 has every
// statement false. Made by the compiler.
using StatementTable = std::array<std::array<ColumnWords, 2>, MaxStatements + 1>;
constexpr StatementTable MakeStatementColumns() {
  StatementTable all{};
  for (std::size_t s = 1; s <= MaxStatements; ++s) {
    const std::size_t half = std::size_t{1} << (s - 1);  // the run of rows of one value
    for (std::size_t w = 0; w < ColumnWordCount; ++w) {
      std::uint64_t word = 0;
      for (std::size_t bit = 0; bit < 64; ++bit)
        if ((w * 64 + bit) & half) word |= std::uint64_t{1} << bit;
      all[s][0][w] = word;
      all[s][1][w] = ~word;
    }
  }
  return all;
}
constexpr StatementTable StatementColumns = MakeStatementColumns();

static_assert(StatementColumns[1][0][0] == 0xAAAAAAAAAAAAAAAAu && StatementColumns[7][0][0] == 0 &&
              StatementColumns[7][0][1] == ~std::uint64_t{0} && StatementColumns[10][1][8] == 0);

// The plain and inverted columns of the statement that each letter "A".."J" names; nil for a
// letter that names none.
using LetterColumns = std::array<const std::array<ColumnWords, 2>*, IndexedLetterCount>;
LetterColumns FindLetterColumns() {
  LetterColumns columns{};
  for (std::size_t c = 0; c < IndexedLetterCount; ++c) {
    int j = LetterIndex[c];
    if (j >= 1 && j <= MaxStatements) columns[c] = &StatementColumns[static_cast<std::size_t>(j)];
  }
  return columns;
}

// A leaf's column; a letter that names no statement fails.
const ColumnWords& LeafColumn(const LetterColumns& columns, const FormulaNode& leaf) {
  std::size_t c = leaf.Letter - std::size_t{'A'};  // wraps around below "A"
  if (c >= IndexedLetterCount || columns[c] == nullptr) FailCalcTree();
  return (*columns[c])[leaf.Negated];
}

// left := left op right, in every row: the formula has no side effects, so the order of
// evaluation that the value of one row would need changes nothing. A plain loop per operator over
// the column's words, which compilers may vectorise; an op code of no operator fails.
CHECKLIB_ALWAYS_INLINE void Combine(TokenCode op, ColumnWords& left, const ColumnWords& right) {
  switch (op) {
    case TokAnd:
      for (std::size_t w = 0; w < ColumnWordCount; ++w) left[w] &= right[w];
      return;
    case TokOr:
      for (std::size_t w = 0; w < ColumnWordCount; ++w) left[w] |= right[w];
      return;
    case TokImplies:
      for (std::size_t w = 0; w < ColumnWordCount; ++w) left[w] = ~left[w] | right[w];
      return;
    case TokEquiv:
      for (std::size_t w = 0; w < ColumnWordCount; ++w) left[w] = ~(left[w] ^ right[w]);
      return;
    default:
      FailCalcTree();
  }
}

// 1 is true and 0 false; only the value's low-order byte counts, so 256 reads as false.
// The rows compared: 2^n, and one row for n = 0.
int RowCount() { return StatementCount > 0 ? 1 << StatementCount : 1; }

// The output's formula parsed into FormulaRoot, its length counted from here; true when the parse
// reached the formula line's end.
bool ParseOutputFormula() {
  FormulaFile->Consumed = 0;
  FormulaRoot = ParseEquiv();
  return Token == TokEnd;
}

bool ValueMatches(std::int16_t value, bool truth) {
  return static_cast<std::uint8_t>(value) == (truth ? 1 : 0);
}

}  // namespace

// The subtree of node is the run of nodes from its leftmost leaf to itself, in building order:
// each node comes after its operands, so one pass over the run with a stack of the operands made
// and not yet used evaluates it. The stack's top two are held apart: the latest leaf, until
// another operand comes, and under it the operand made last, whose column each operator makes in
// place. So a chain of operators whose right operands are leaves puts nothing on the stack. Below
// them a leaf waits as its column's address, which the statement table keeps, and only a made
// operand as a column of its own: a formula nested to the right, whose leaves all wait for their
// operators, keeps 8 bytes a leaf.
TruthColumn calcTree(const FormulaNode* node) {
  const FormulaNode* first = FirstNode(node);
  if (first == nullptr) FailCalcTree();
  const LetterColumns columns = FindLetterColumns();
  std::vector<const ColumnWords*> below;  // the operands under made: a leaf's column, or nil
  std::vector<ColumnWords> madeBelow;     // the columns of the nil entries of below, in order
  ColumnWords made{};                     // the operand made last, when there is one
  bool hasMade = false;
  const ColumnWords* leaf = nullptr;      // the latest leaf, when it is the top operand
  // The operand under the top one or two, taken from below into left.
  auto popBelow = [&](ColumnWords& left) {
    if (below.empty()) FailCalcTree();
    const ColumnWords* entry = below.back();
    below.pop_back();
    if (entry != nullptr) {
      left = *entry;
      return;
    }
    left = madeBelow.back();
    madeBelow.pop_back();
  };
  for (const FormulaNode* at = first; at <= node; ++at) {
    if (at->Op == TokVar) {
      if (leaf != nullptr) {
        if (hasMade) {
          below.push_back(nullptr);
          madeBelow.push_back(made);
          hasMade = false;
        }
        below.push_back(leaf);
      }
      leaf = &LeafColumn(columns, *at);
      continue;
    }
    const auto op = static_cast<TokenCode>(at->Op);
    if (leaf != nullptr) {
      if (!hasMade) popBelow(made);
      Combine(op, made, *leaf);
      hasMade = true;
      leaf = nullptr;
      continue;
    }
    if (!hasMade) FailCalcTree();
    ColumnWords left;
    popBelow(left);
    Combine(op, left, made);
    made = left;
  }
  if (!below.empty() || hasMade == (leaf != nullptr)) FailCalcTree();
  return ToTruthColumn(leaf != nullptr ? *leaf : made);
}

bool CheckTruthTable() {
  if (!ParseOutputFormula()) {
    AnswerFile.SkipLine();
    return false;
  }
  TruthColumn values = calcTree(FormulaRoot);
  for (int k = 0; k < RowCount(); ++k)
    if (!ValueMatches(AnswerFile.ReadInteger(), values[static_cast<std::size_t>(k)])) return false;
  return true;
}

bool CheckTruthTable(const TruthColumn& jury) {
  if (!ParseOutputFormula()) return false;
  TruthColumn values = calcTree(FormulaRoot);
  for (int k = 0; k < RowCount(); ++k)
    if (values[static_cast<std::size_t>(k)] != jury[static_cast<std::size_t>(k)]) return false;
  return true;
}

TruthColumn ReferenceValues() {
  const ShortString remark = Remark;
  AnswerFile.Consumed = 0;
  StartLexing(AnswerFile);
  AnswerFile.Consumed = 0;
  const FormulaNode* root = ParseEquiv();
  Remark = remark;
  if (Token != TokEnd) AnswerFile.FileError(ResultFail, Cp866<"Формула эталонного вывода не разбирается">);
  return calcTree(root);
}

}  // namespace formulacheck
