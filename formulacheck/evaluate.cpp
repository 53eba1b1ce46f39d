// Evaluation of the formula tree over the whole truth table at once, one bit per row, and the
// second item: the formula's values against the jury's, row by row.
#include <vector>

#include "formula.h"
#include "treewalk.h"

namespace formulacheck {

using namespace checklib;

namespace {

[[noreturn]] void FailCalcTree() { Finish(ResultFail, Cp866<"Ошибка в процедуре calcTree">); }

// The column of statement j (1..10), and its inverse: true in the rows whose bit j - 1 is 1, so
// statement 1 changes fastest and row 0 has every statement false.
const TruthColumn& StatementColumn(int j, bool negated) {
  using Table = std::array<std::array<TruthColumn, MaxStatements + 1>, 2>;
  static const Table columns = [] {
    Table all{};
    for (int s = 1; s <= MaxStatements; ++s) {
      for (int k = 0; k < MaxRows; ++k) all[0][s][k] = (k >> (s - 1)) & 1;
      all[1][s] = ~all[0][s];
    }
    return all;
  }();
  return columns[negated][j];
}

// A leaf's column; nil for a letter that names no statement, which is no leaf that a parse gives.
const TruthColumn* FindLeafColumn(const FormulaNode& leaf) {
  if (leaf.Letter < 'A' || leaf.Letter >= 'A' + IndexedLetterCount) return nullptr;
  int j = LetterIndex[static_cast<std::size_t>(leaf.Letter - 'A')];
  if (j < 1 || j > MaxStatements) return nullptr;
  return &StatementColumn(j, leaf.Negated);
}

const TruthColumn& LeafColumn(const FormulaNode& leaf) {
  const TruthColumn* column = FindLeafColumn(leaf);
  if (column == nullptr) FailCalcTree();
  return *column;
}

bool IsOperator(TokenCode op) {
  return op == TokAnd || op == TokOr || op == TokImplies || op == TokEquiv;
}

// left := left op right.
void Combine(TokenCode op, TruthColumn& left, const TruthColumn& right) {
  switch (op) {
    case TokAnd: left &= right; break;
    case TokOr: left |= right; break;
    case TokImplies: left.flip() |= right; break;
    default: (left ^= right).flip(); break;  // TokEquiv
  }
}

// 1 is true and 0 false; only the value's low-order byte counts, so 256 reads as false.
bool ValueMatches(std::int16_t value, bool truth) {
  return static_cast<std::uint8_t>(value) == (truth ? 1 : 0);
}

// The operands built and not yet used by an operator, latest last. A leaf's column stays in the
// statement table; an operator's is made in Made at the operand's own place, which is found by
// its place and not kept as an address, for Made moves when it grows.
struct OperandStack {
  struct Operand {
    const FormulaNode* Node;
    const TruthColumn* Leaf;  // nil for an operator's column
  };
  std::vector<Operand> Operands;
  std::vector<TruthColumn> Made;
};

// The column of root when the nodes from the first one built for its tree up to root are, in
// memory, exactly that tree in building order (a node after both of its operands' subtrees): then
// each node is visited once with no walk at all. False, with nothing decided, for any other tree;
// every node is checked against the operands before it, so a node that is not of the tree is
// never taken for one.
bool EvaluateInBuildingOrder(const FormulaNode* root, TruthColumn& value) {
  if (root == nullptr) return false;
  const FormulaNode* first = root;
  while (first->Op != TokVar) {
    first = first->Left;
    if (first == nullptr) return false;
  }
  if (!BuiltInOneRun(first, root)) return false;
  OperandStack stack;
  auto& operands = stack.Operands;
  for (const FormulaNode* node = first; node <= root; ++node) {
    if (node->Op == TokVar) {
      const TruthColumn* column = FindLeafColumn(*node);
      if (column == nullptr) return false;
      operands.push_back({node, column});
      continue;
    }
    std::size_t n = operands.size();
    if (!IsOperator(node->Op) || n < 2 || operands[n - 2].Node != node->Left ||
        operands[n - 1].Node != node->Right)
      return false;
    if (stack.Made.size() < n - 1) stack.Made.resize(n - 1);
    TruthColumn& made = stack.Made[n - 2];
    const OperandStack::Operand& right = operands[n - 1];
    if (operands[n - 2].Leaf != nullptr) made = *operands[n - 2].Leaf;
    Combine(node->Op, made, right.Leaf != nullptr ? *right.Leaf : stack.Made[n - 1]);
    operands.pop_back();
    operands.back() = {node, nullptr};
  }
  if (operands.size() != 1) return false;
  value = operands[0].Leaf != nullptr ? *operands[0].Leaf : stack.Made[0];
  return true;
}

}  // namespace

// Each node's column is made in place of its left operand's, once both operands are done. The
// column of the latest leaf is not copied until another leaf comes (it is then a left operand):
// so a chain of operators with leaves on the right copies no column. The formula has no side
// effects, so every operand is evaluated in every row.
TruthColumn calcTree(const FormulaNode* node) {
  TruthColumn value;
  if (EvaluateInBuildingOrder(node, value)) return value;
  struct Evaluator {
    std::vector<TruthColumn> Values;     // the operands done and not yet used, but the latest leaf
    const TruthColumn* Latest = nullptr;  // the latest leaf's column, when it is not yet used
    bool Leaf(const FormulaNode& leaf) {
      if (Latest != nullptr) Values.push_back(*Latest);
      Latest = &LeafColumn(leaf);
      return true;
    }
    bool Enter(const FormulaNode& op) {
      if (!IsOperator(op.Op)) FailCalcTree();
      return true;
    }
    bool Between(const FormulaNode&) { return true; }
    bool Leave(const FormulaNode& op) {
      if (Latest != nullptr) {
        Combine(op.Op, Values.back(), *Latest);
        Latest = nullptr;
      } else {
        Combine(op.Op, Values[Values.size() - 2], Values.back());
        Values.pop_back();
      }
      return true;
    }
    [[noreturn]] void Missing() { FailCalcTree(); }
  } evaluator;
  WalkTree(node, evaluator);
  return evaluator.Latest != nullptr ? *evaluator.Latest : evaluator.Values.back();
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
