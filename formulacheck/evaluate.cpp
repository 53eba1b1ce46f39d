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

// The plain and inverted columns of the statement that the letter names; nil for a letter that
// names none, which is no leaf that a parse gives.
const std::array<ColumnWords, 2>* FindStatementColumns(char letter) {
  if (letter < 'A' || letter >= 'A' + IndexedLetterCount) return nullptr;
  int j = LetterIndex[static_cast<std::size_t>(letter - 'A')];
  if (j < 1 || j > MaxStatements) return nullptr;
  return &StatementColumns[static_cast<std::size_t>(j)];
}

// A leaf's column; nil for a letter that names no statement.
const ColumnWords* FindLeafColumn(char letter, bool negated) {
  const std::array<ColumnWords, 2>* columns = FindStatementColumns(letter);
  return columns == nullptr ? nullptr : &(*columns)[negated ? 1 : 0];
}

bool IsOperator(TokenCode op) {
  return op == TokAnd || op == TokOr || op == TokImplies || op == TokEquiv;
}

// A column while the evaluator holds it: the same words as four lanes of four, which the
// compiler keeps in registers (each in two where the processor has no 256-bit ones). Every lane
// below is named by a constant, so that none of them needs a place in memory; and lanes go to
// helpers by reference, for a lane passed by value to code outside the wide function would
// change the calling convention.
using Lane = std::uint64_t __attribute__((vector_size(32)));
struct HeldColumn {
  Lane Lanes[4];
};
static_assert(sizeof(HeldColumn) == sizeof(ColumnWords));

// The words are only 8-byte aligned: each lane is copied byte-wise, which compiles to one
// unaligned load or store, where a lane's own type would claim 32-byte alignment.
[[gnu::always_inline]] inline HeldColumn Held(const ColumnWords& words) {
  HeldColumn column;
  __builtin_memcpy(&column.Lanes[0], &words[0], sizeof(Lane));
  __builtin_memcpy(&column.Lanes[1], &words[4], sizeof(Lane));
  __builtin_memcpy(&column.Lanes[2], &words[8], sizeof(Lane));
  __builtin_memcpy(&column.Lanes[3], &words[12], sizeof(Lane));
  return column;
}

[[gnu::always_inline]] inline void Store(const HeldColumn& column, ColumnWords& words) {
  __builtin_memcpy(&words[0], &column.Lanes[0], sizeof(Lane));
  __builtin_memcpy(&words[4], &column.Lanes[1], sizeof(Lane));
  __builtin_memcpy(&words[8], &column.Lanes[2], sizeof(Lane));
  __builtin_memcpy(&words[12], &column.Lanes[3], sizeof(Lane));
}

// The column whose every lane is combine(made, left, right) of the operands' lanes.
template <class LaneCombiner>
[[gnu::always_inline]] inline HeldColumn ByLanes(const HeldColumn& left, const HeldColumn& right,
                                                 LaneCombiner combine) {
  HeldColumn made;
  combine(made.Lanes[0], left.Lanes[0], right.Lanes[0]);
  combine(made.Lanes[1], left.Lanes[1], right.Lanes[1]);
  combine(made.Lanes[2], left.Lanes[2], right.Lanes[2]);
  combine(made.Lanes[3], left.Lanes[3], right.Lanes[3]);
  return made;
}

// left op right, in every row: the formula has no side effects, so the order of evaluation that
// the value of one row would need changes nothing.
[[gnu::always_inline]] inline HeldColumn Combined(TokenCode op, const HeldColumn& left,
                                                  const HeldColumn& right) {
  switch (op) {
    case TokAnd:
      return ByLanes(left, right, [](Lane& made, const Lane& a, const Lane& b) { made = a & b; });
    case TokOr:
      return ByLanes(left, right, [](Lane& made, const Lane& a, const Lane& b) { made = a | b; });
    case TokImplies:
      return ByLanes(left, right, [](Lane& made, const Lane& a, const Lane& b) { made = ~a | b; });
    default:  // TokEquiv
      return ByLanes(left, right, [](Lane& made, const Lane& a, const Lane& b) { made = ~(a ^ b); });
  }
}

// The same on columns in memory.
[[gnu::always_inline]] inline ColumnWords Combined(TokenCode op, const ColumnWords& left,
                                                   const ColumnWords& right) {
  ColumnWords made;
  Store(Combined(op, Held(left), Held(right)), made);
  return made;
}

// For every byte that a leaf's Letter may hold, the columns of the statement it names; nil for
// none. So a leaf is checked and its column found with one look-up, in a table of 2 KiB: with
// the evaluator's own room it keeps the frame to about a page of the machine stack.
using LetterColumnTable = std::array<const std::array<ColumnWords, 2>*, 256>;
LetterColumnTable MakeLetterColumnTable() {
  LetterColumnTable table{};
  for (std::size_t c = 0; c < IndexedLetterCount; ++c)
    table['A' + c] = FindStatementColumns(static_cast<char>('A' + c));
  return table;
}

// An operand built and not yet used by an operator, below the top one, with its column: a leaf's
// in the statement table, a made one's in the stack's room for it.
struct Operand {
  const FormulaNode* Node;
  const ColumnWords* Column;
};

// Room for the operand stack: Made[i] is where operand i's column goes when it is made. A small
// room of the evaluator's own serves most trees; every page first touched costs a fault, so
// memory in proportion to the tree is taken only for a tree that needs it.
struct OperandRoom {
  Operand* Operands;
  ColumnWords* Made;
  std::size_t Capacity;
};
constexpr std::size_t OwnRoom = 8;

// Twice the room, on the heap (owned by operands and made), with the depth operands of the old
// one and their made columns moved over, and the column at Made[depth].
[[gnu::noinline, gnu::cold]] OperandRoom GrownRoom(OperandRoom room, std::size_t depth,
                                                   std::unique_ptr<Operand[]>& operands,
                                                   std::unique_ptr<ColumnWords[]>& made) {
  OperandRoom grown{new Operand[room.Capacity * 2], new ColumnWords[room.Capacity * 2],
                    room.Capacity * 2};
  for (std::size_t i = 0; i < depth; ++i) {
    grown.Operands[i] = room.Operands[i];
    if (room.Operands[i].Column == &room.Made[i]) {
      grown.Made[i] = room.Made[i];
      grown.Operands[i].Column = &grown.Made[i];
    }
  }
  grown.Made[depth] = room.Made[depth];
  operands.reset(grown.Operands);
  made.reset(grown.Made);
  return grown;
}

// The column of root, evaluating the nodes from first to root in memory order on a stack of
// operands, each node after the operands before it; false, with nothing decided, as soon as a
// node is not what the tree of root in building order would have there: a leaf that names no
// statement, an op code of no node, or operands other than the last two on the stack; or when
// more than root is left at the end. So a node that is not of the tree is never taken for one,
// and a column given is the tree's.
//
// In building order the node before an operator is its right operand, so the nodes come in
// runs: a leaf, or an operator over two leaves, and then the operators that each take the column
// made just before as their right operand and the top of the stack as their left. A run's column
// is made in registers and stays there while it is the top operand; it is stored only when a
// leaf that starts no run, or a run over another, goes above it. So a chain of operators whose
// right operands are leaves, or operators over two leaves, stores no column.
[[gnu::always_inline]] inline bool EvaluateRun(const FormulaNode* first, const FormulaNode* root,
                                               ColumnWords& value) {
  const LetterColumnTable letterColumns = MakeLetterColumnTable();
  auto leafColumn = [&](const FormulaNode* leaf) -> const ColumnWords* {
    auto* columns = letterColumns[static_cast<unsigned char>(leaf->Letter)];
    return columns == nullptr ? nullptr : &(*columns)[leaf->Negated ? 1 : 0];
  };
  // Whether an operator comes right after the node, which is then its right operand.
  auto operatorFollows = [&](const FormulaNode* node) {
    return node < root && node[1].Op != TokVar;
  };

  Operand ownOperands[OwnRoom];  // not initialised: only the used part is read
  ColumnWords ownMade[OwnRoom];
  std::unique_ptr<Operand[]> heapOperands;
  std::unique_ptr<ColumnWords[]> heapMade;
  OperandRoom room{ownOperands, ownMade, OwnRoom};
  std::size_t depth = 0;                // operands below the top one
  const FormulaNode* topNode = nullptr;  // the top operand, its column in top; nil for none
  HeldColumn top{};

  // Puts the top operand below the top, with its column in its place.
  auto lowerTop = [&] {
    if (topNode == nullptr) return;
    Store(top, room.Made[depth]);
    room.Operands[depth] = {topNode, &room.Made[depth]};
    ++depth;
    topNode = nullptr;
  };

  for (const FormulaNode* node = first; node <= root; ++node) {
    // Room for the two operands that one turn may put below the top, and a place for the top
    // column while the room grows: it goes through memory, so that no column is live across the
    // call, which would keep it in memory throughout.
    if (depth + 3 > room.Capacity) [[unlikely]] {
      Store(top, room.Made[depth]);
      room = GrownRoom(room, depth, heapOperands, heapMade);
      top = Held(room.Made[depth]);
    }
    if (node->Op != TokVar) return false;
    const ColumnWords* column = leafColumn(node);
    if (column == nullptr) return false;
    // The run's first operand: the leaf, or an operator over it and the next leaf.
    HeldColumn unit;
    if (operatorFollows(node)) {
      unit = Held(*column);
    } else if (node < root && operatorFollows(node + 1)) {
      const FormulaNode* op = node + 2;
      const ColumnWords* right = leafColumn(node + 1);
      if (right == nullptr || !IsOperator(op->Op) || op->Left != node || op->Right != node + 1)
        return false;
      unit = Combined(op->Op, Held(*column), Held(*right));
      node = op;
    } else {
      // A leaf followed by a leaf that no operator takes with it: it waits on the stack as the
      // left operand of an operator that comes after its right one.
      lowerTop();
      room.Operands[depth++] = {node, column};
      continue;
    }
    if (!operatorFollows(node)) {
      lowerTop();
      topNode = node;
      top = unit;
      continue;
    }
    // The operators of the run. The first takes the top operand, if there is one, as its left.
    const FormulaNode* op = ++node;
    if (!IsOperator(op->Op) || op->Right != op - 1) return false;
    if (topNode != nullptr) {
      if (op->Left != topNode) return false;
      top = Combined(op->Op, top, unit);
    } else {
      if (depth == 0 || room.Operands[depth - 1].Node != op->Left) return false;
      top = Combined(op->Op, Held(*room.Operands[--depth].Column), unit);
    }
    topNode = op;
    while (operatorFollows(node)) {
      op = ++node;
      if (!IsOperator(op->Op) || op->Right != op - 1 || depth == 0 ||
          room.Operands[depth - 1].Node != op->Left)
        return false;
      top = Combined(op->Op, Held(*room.Operands[--depth].Column), top);
      topNode = op;
    }
  }
  if (topNode != nullptr ? depth != 0 : depth != 1) return false;
  if (topNode != nullptr)
    Store(top, value);
  else
    value = *room.Operands[0].Column;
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
