// Evaluation of the formula tree over the whole truth table at once, one bit per row, and the
// second item: the formula's values against the jury's, row by row.
#include <memory>
#include <vector>

#include "formula.h"
#include "treewalk.h"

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

// The columns of the statements 1 to 10 (entry 0 unused), plain and inverted: statement j is true
// in the rows whose bit j - 1 is 1, so statement 1 changes fastest and row 0 has every statement
// false. Made by the compiler.
using StatementTable = std::array<std::array<ColumnWords, MaxStatements + 1>, 2>;
constexpr StatementTable MakeStatementColumns() {
  StatementTable all{};
  for (std::size_t s = 1; s <= MaxStatements; ++s) {
    const std::size_t half = std::size_t{1} << (s - 1);  // the run of rows of one value
    for (std::size_t w = 0; w < ColumnWordCount; ++w) {
      std::uint64_t word = 0;
      for (std::size_t bit = 0; bit < 64; ++bit)
        if ((w * 64 + bit) & half) word |= std::uint64_t{1} << bit;
      all[0][s][w] = word;
      all[1][s][w] = ~word;
    }
  }
  return all;
}
constexpr StatementTable StatementColumns = MakeStatementColumns();

static_assert(StatementColumns[0][1][0] == 0xAAAAAAAAAAAAAAAAu && StatementColumns[0][7][0] == 0 &&
              StatementColumns[0][7][1] == ~std::uint64_t{0} && StatementColumns[1][10][8] == 0);

// A leaf's column; nil for a letter that names no statement, which is no leaf that a parse gives.
const ColumnWords* FindLeafColumn(char letter, bool negated) {
  if (letter < 'A' || letter >= 'A' + IndexedLetterCount) return nullptr;
  int j = LetterIndex[static_cast<std::size_t>(letter - 'A')];
  if (j < 1 || j > MaxStatements) return nullptr;
  return &StatementColumns[negated ? 1 : 0][static_cast<std::size_t>(j)];
}

bool IsOperator(TokenCode op) {
  return op == TokAnd || op == TokOr || op == TokImplies || op == TokEquiv;
}

// left op right, in every row: the formula has no side effects, so the order of evaluation that
// the value of one row would need changes nothing. Both operands are read before the result is
// stored, so the result may go in place of either.
[[gnu::always_inline]] inline ColumnWords Combined(TokenCode op, const ColumnWords& left,
                                                   const ColumnWords& right) {
  ColumnWords made;
  switch (op) {
    case TokAnd:
      for (std::size_t w = 0; w < ColumnWordCount; ++w) made[w] = left[w] & right[w];
      break;
    case TokOr:
      for (std::size_t w = 0; w < ColumnWordCount; ++w) made[w] = left[w] | right[w];
      break;
    case TokImplies:
      for (std::size_t w = 0; w < ColumnWordCount; ++w) made[w] = ~left[w] | right[w];
      break;
    default:  // TokEquiv
      for (std::size_t w = 0; w < ColumnWordCount; ++w) made[w] = ~(left[w] ^ right[w]);
      break;
  }
  return made;
}

// An operand built and not yet used by an operator, with its column: a leaf's stays in the
// statement table, an operator's is made in a column of its own.
struct Operand {
  const FormulaNode* Node;
  const ColumnWords* Column;
};

// The column of root, evaluating the nodes from first to root in memory order on a stack of
// operands, each node after the operands before it; false, with nothing decided, as soon as a
// node is not what the tree of root in building order would have there: a leaf that names no
// statement, an op code of no node, or operands other than the last two on the stack; or when
// more than root is left at the end. So a node that is not of the tree is never taken for one,
// and a column given is the tree's.
[[gnu::always_inline]] inline bool EvaluateRun(const FormulaNode* first, const FormulaNode* root,
                                               ColumnWords& value) {
  // The stack never holds more operands than there are nodes. Only its used part takes memory:
  // neither array is initialised.
  const auto nodes = static_cast<std::size_t>(root - first) + 1;
  std::unique_ptr<Operand[]> operands(new Operand[nodes]);
  std::unique_ptr<ColumnWords[]> made(new ColumnWords[nodes]);  // made[i]: operand i's, if made
  std::array<std::array<const ColumnWords*, 2>, IndexedLetterCount> leafColumns;
  for (std::size_t c = 0; c < IndexedLetterCount; ++c)
    for (int negated = 0; negated < 2; ++negated)
      leafColumns[c][static_cast<std::size_t>(negated)] =
          FindLeafColumn(static_cast<char>('A' + c), negated != 0);

  std::size_t depth = 0;  // operands on the stack
  for (const FormulaNode* node = first; node <= root; ++node) {
    if (node->Op == TokVar) {
      auto c = static_cast<std::size_t>(static_cast<unsigned char>(node->Letter) - 'A');
      if (c >= IndexedLetterCount) return false;
      const ColumnWords* column = leafColumns[c][node->Negated ? 1 : 0];
      if (column == nullptr) return false;
      operands[depth++] = {node, column};
      continue;
    }
    if (!IsOperator(node->Op) || depth < 2 || operands[depth - 2].Node != node->Left ||
        operands[depth - 1].Node != node->Right)
      return false;
    --depth;
    Operand& left = operands[depth - 1];
    made[depth - 1] = Combined(node->Op, *left.Column, *operands[depth].Column);
    left = {node, &made[depth - 1]};
  }
  if (depth != 1) return false;
  value = *operands[0].Column;
  return true;
}

// The same, with the columns combined 256 bits at a time where the processor allows.
#if defined(__x86_64__)
__attribute__((target("avx2"))) bool EvaluateRunWide(const FormulaNode* first, const FormulaNode* root,
                                                     ColumnWords& value) {
  return EvaluateRun(first, root, value);
}
#endif

bool EvaluateRunNarrow(const FormulaNode* first, const FormulaNode* root, ColumnWords& value) {
  return EvaluateRun(first, root, value);
}

// The column of root when root's tree is what the latest parse built, or the start of it: then
// the nodes lie in memory in building order (a node after both of its operands' subtrees), and
// each is visited once with no walk at all. False, with nothing decided, for any other tree.
bool EvaluateInBuildingOrder(const FormulaNode* root, ColumnWords& value) {
  if (root == nullptr) return false;
  const FormulaNode* first = FirstNodeOfLatestParse(root);
  if (first == nullptr) return false;
#if defined(__x86_64__)
  static const bool wide = __builtin_cpu_supports("avx2");
  if (wide) return EvaluateRunWide(first, root, value);
#endif
  return EvaluateRunNarrow(first, root, value);
}

// The walk for any other tree. Each node's column is made in place of its left operand's, once
// both operands are done. The column of the latest leaf is not copied until another leaf comes
// (it is then a left operand): so a chain of operators with leaves on the right copies no column.
// A nil node, a bad op code or a leaf that names no statement fails as calcTree says.
ColumnWords EvaluateByWalk(const FormulaNode* node) {
  struct Evaluator {
    std::vector<ColumnWords> Values;      // the operands done and not yet used, but the latest leaf
    const ColumnWords* Latest = nullptr;  // the latest leaf's column, when it is not yet used
    bool Leaf(const FormulaNode& leaf) {
      if (Latest != nullptr) Values.push_back(*Latest);
      Latest = FindLeafColumn(leaf.Letter, leaf.Negated);
      if (Latest == nullptr) FailCalcTree();
      return true;
    }
    bool Enter(const FormulaNode& op) {
      if (!IsOperator(op.Op)) FailCalcTree();
      return true;
    }
    bool Between(const FormulaNode&) { return true; }
    bool Leave(const FormulaNode& op) {
      if (Latest != nullptr) {
        Values.back() = Combined(op.Op, Values.back(), *Latest);
        Latest = nullptr;
      } else {
        ColumnWords& left = Values[Values.size() - 2];
        left = Combined(op.Op, left, Values.back());
        Values.pop_back();
      }
      return true;
    }
    [[noreturn]] void Missing() { FailCalcTree(); }
  } evaluator;
  WalkTree(node, evaluator);
  return evaluator.Latest != nullptr ? *evaluator.Latest : evaluator.Values.back();
}

// 1 is true and 0 false; only the value's low-order byte counts, so 256 reads as false.
bool ValueMatches(std::int16_t value, bool truth) {
  return static_cast<std::uint8_t>(value) == (truth ? 1 : 0);
}

}  // namespace

TruthColumn calcTree(const FormulaNode* node) {
  ColumnWords value;
  if (!EvaluateInBuildingOrder(node, value)) value = EvaluateByWalk(node);
  return ToTruthColumn(value);
}

bool CheckTruthTable() {
  OutputFile.Consumed = 0;
  FormulaRoot = ParseEquiv();
  if (Token != TokEnd) {
    AnswerFile.SkipLine();
    return false;
  }
  TruthColumn values = calcTree(FormulaRoot);
  int rows = StatementCount > 0 ? 1 << StatementCount : 1;
  for (int k = 0; k < rows; ++k)
    if (!ValueMatches(AnswerFile.ReadInteger(), values[static_cast<std::size_t>(k)])) return false;
  return true;
}

}  // namespace formulacheck
