// The formula parser and the arena of its nodes. The grammar is five precedence levels, each
// binary one grouping to the left; it is parsed by operator precedence with an explicit stack, so
// that a formula nested as deeply as its length allows needs no more of the machine stack than a
// flat one, and the nodes come out in building order.
#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <memory>
#include <vector>

#include "checklib/portable.h"
#include "lexer.h"
#include "tree.h"

namespace formulacheck {

using namespace checklib;

FormulaNode* FormulaRoot;
ShortString Remark;

namespace {

using NodeIndex = std::uint32_t;
constexpr NodeIndex NoNode = UINT32_MAX;

// Room for nodes in building order: [0, Count) built, of Capacity. A small value: the parse works
// on its own copy, passed and returned by value, and hands it back once at the end.
struct NodeRoom {
  FormulaNode* Nodes;
  std::size_t Count;
  std::size_t Capacity;
};

// The memory of the latest parse's nodes, of ArenaCapacity nodes, left uninitialised until they
// are built. Written by Parse and NodeRoomGrown.
std::unique_ptr<FormulaNode[]> Arena;
std::size_t ArenaCapacity;
// The root that the latest parse returned, when it ended without an error. Written by Parse.
const FormulaNode* CompleteRoot;

// The room moved to twice its capacity, its nodes kept.
CHECKLIB_NEVER_INLINE NodeRoom NodeRoomGrown(NodeRoom room) {
  std::size_t capacity = std::max<std::size_t>(2 * room.Capacity, 64);
  auto grown = std::make_unique_for_overwrite<FormulaNode[]>(capacity);
  std::copy_n(room.Nodes, room.Count, grown.get());
  Arena = std::move(grown);
  ArenaCapacity = capacity;
  return {Arena.get(), room.Count, capacity};
}

// Room for as many nodes as the formula line can give, so that the arena is not moved while it
// grows: at most one node a byte of the line, within the length limit.
NodeRoom RoomForLine() {
  std::basic_string_view<unsigned char> bytes = FormulaFile->Buffered();
  const unsigned char* line = bytes.data();
  const unsigned char* most = line + std::min<std::size_t>(bytes.size(), FormulaCharLimit);
  std::size_t needed = static_cast<std::size_t>(SpanToLineEnd(line, most) - line) + 1;
  if (ArenaCapacity < needed) {
    Arena = std::make_unique_for_overwrite<FormulaNode[]>(needed);
    ArenaCapacity = needed;
  }
  return {Arena.get(), 0, ArenaCapacity};
}

// A new node, or nil and an error when the arena holds the most nodes it may.
CHECKLIB_ALWAYS_INLINE NodeIndex NewNode(NodeRoom& room, const FormulaNode& node) {
  if (room.Count == MaxFormulaNodes) {
    Token = TokError;
    return NoNode;
  }
  if (room.Count == room.Capacity) room = NodeRoomGrown(room);
  room.Nodes[room.Count] = node;
  return static_cast<NodeIndex>(room.Count++);
}

CHECKLIB_ALWAYS_INLINE NodeIndex Leaf(NodeRoom& room, char letter, bool negated) {
  FormulaNode leaf{};
  leaf.Op = TokVar;
  leaf.Negated = negated ? 1 : 0;
  leaf.Letter = static_cast<unsigned char>(letter);
  return NewNode(room, leaf);
}

// An operator over left and right, either of which may be nil after an error; a right operand
// is always the node built last.
CHECKLIB_ALWAYS_INLINE NodeIndex Operator(NodeRoom& room, TokenCode op, NodeIndex left,
                                                 NodeIndex right) {
  auto at = static_cast<NodeIndex>(room.Count);
  assert(right == NoNode || right == at - 1);
  FormulaNode node{};
  node.Op = op;
  node.Right = right == NoNode ? 0 : 1;
  node.Left = left == NoNode ? 0 : at - left;
  return NewNode(room, node);
}

// The procedures, loosest binding first; each binary level reads its operands by the next one,
// the factor reads a group by the loosest.
enum Level : std::uint8_t { LevelEquiv, LevelImplies, LevelOr, LevelAnd, LevelFactor };

// The operator of each binary level. ORDER Level
constexpr TokenCode LevelOperator[] = {TokEquiv, TokImplies, TokOr, TokAnd};

// The level of each token code that is a binary operator; NoLevel for the rest. ORDER TokenCode
constexpr int NoLevel = -1;
constexpr std::array<std::int8_t, 16> OperatorLevel = {
    LevelAnd, LevelOr, LevelImplies, LevelEquiv, NoLevel, NoLevel, NoLevel, NoLevel,
    NoLevel,  NoLevel, NoLevel,      NoLevel,    NoLevel, NoLevel, NoLevel, NoLevel};
static_assert(OperatorLevel[TokAnd] == LevelAnd && OperatorLevel[TokEquiv] == LevelEquiv);
int LevelOf(TokenCode token) { return OperatorLevel[token & 15]; }

// An operator taken, with its left operand, waiting for its right one: a call of a binary level
// in the recursive-descent reading of the grammar.
struct Waiting {
  NodeIndex Left;
  std::int32_t Key;  // KeyOf its group's depth and its level
};

// Invariant of the stack of waiting operators: the keys rise strictly from the bottom up. Within
// one group the levels rise (ever tighter), and a group's operators all stand above those of the
// groups around it. So the innermost waiting operator is of the group at depth and of the level
// or a tighter one exactly when its key is at least KeyOf (depth, level).
constexpr int LevelBits = 3;
static_assert(LevelFactor < (1 << LevelBits));
constexpr std::int32_t KeyOf(std::uint32_t depth, int level) {
  return static_cast<std::int32_t>(depth << LevelBits) + level;
}
constexpr Level LevelOfKey(std::int32_t key) { return static_cast<Level>(key & ((1 << LevelBits) - 1)); }

// The factor up to its operand: a run of "!" (only its parity is kept, and two or more leave the
// remark) directly before a letter, whose leaf is returned; or "(" and the start of a group,
// counted in depth and read on from its first factor; or an error, with nil.
NodeIndex ReadFactorStart(NodeRoom& room, std::uint32_t& depth) {
  if (Token == TokVar) {  // the usual factor: a letter and nothing before it
    NodeIndex leaf = Leaf(room, TokenLetter, false);
    NextToken();
    return leaf;
  }
  for (;;) {
    std::int32_t count = 0;
    bool negated = false;
    while (Token == TokNot) {
      negated = !negated;
      ++count;
      NextToken();
    }
    if (count > 1) Remark = Cp866<"Группа отрицаний перед переменной">;
    if (count > 0 && Token != TokVar) Token = TokError;
    if (Token == TokOpen) {
      NextToken();
      ++depth;
      continue;
    }
    if (Token != TokVar) {
      Token = TokError;
      return NoNode;
    }
    NodeIndex leaf = Leaf(room, TokenLetter, negated);
    NextToken();
    return leaf;
  }
}

// Reads what the procedure reads, from the current token. Each binary level is: Tree := operand;
// while Token is the level's operator, NextToken and Tree := (Tree op operand); so the operands
// group to the left. A group is "(" Equiv ")", and without its ")" it gives nil and an error.
NodeIndex ParseFrom(Level procedure, NodeRoom& built) {
  NodeRoom room = built;
  std::vector<Waiting> waiting{{NoNode, -1}};  // a bottom record below every key
  std::uint32_t depth = 0;
  for (;;) {
    NodeIndex value = ReadFactorStart(room, depth);
    // The operand goes back up through the operators that wait for it, tightest first: each one
    // of the incoming operator's level or a tighter one takes it as its right operand; the
    // incoming operator then waits with the result as its left. With no operator that may come
    // here, the group ends (or the whole parse).
    for (;;) {
      int level = LevelOf(Token);
      if (level < (depth == 0 ? procedure : LevelEquiv)) level = NoLevel;
      std::int32_t key = KeyOf(depth, level == NoLevel ? LevelEquiv : level);
      while (waiting.back().Key >= key) {
        Waiting done = waiting.back();
        waiting.pop_back();
        value = Operator(room, LevelOperator[LevelOfKey(done.Key)], done.Left, value);
      }
      if (level != NoLevel) {
        NextToken();
        waiting.push_back({value, key});
        break;
      }
      if (depth == 0) {
        built = room;
        return value;
      }
      // The group's formula is back in its factor.
      if (Token == TokClose) {
        NextToken();
      } else {
        Token = TokError;
        value = NoNode;
      }
      --depth;
    }
  }
}

FormulaNode* Parse(Level procedure) {
  NodeRoom room = RoomForLine();
  NodeIndex at = ParseFrom(procedure, room);
  FormulaNode* root = at == NoNode ? nullptr : &room.Nodes[at];
  CompleteRoot = Token != TokError ? root : nullptr;
  return root;
}

}  // namespace

const FormulaNode* FirstNode(const FormulaNode* node) {
  if (node != nullptr && node == CompleteRoot) return Arena.get();
  while (node != nullptr && node->Op != TokVar) node = LeftOperand(*node);
  return node;
}

FormulaNode* ParseEquiv() { return Parse(LevelEquiv); }
FormulaNode* ParseImplies() { return Parse(LevelImplies); }
FormulaNode* ParseOr() { return Parse(LevelOr); }
FormulaNode* ParseAnd() { return Parse(LevelAnd); }
FormulaNode* ParseFactor() { return Parse(LevelFactor); }

}  // namespace formulacheck
