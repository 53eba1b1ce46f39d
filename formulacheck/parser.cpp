// The formula parser and the arena of its nodes. The grammar is five precedence levels, each
// binary one grouping to the left; it is parsed by operator precedence with an explicit stack, so
// that a formula nested as deeply as its length allows needs no more of the machine stack than a
// flat one, and the nodes come out in building order.
#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <vector>

#include "formula.h"

namespace formulacheck {

using namespace checklib;

FormulaNode* FormulaRoot;
ShortString Remark;

namespace {

// The nodes of the latest parse, in building order. Written by Parse.
std::vector<FormulaNode> Arena;

using NodeIndex = std::uint32_t;
constexpr NodeIndex NoNode = UINT32_MAX;

// Room for as many nodes as the formula line can give, so that the arena is not moved while it
// grows; at most one node a byte of the line, within the length limit.
void ReserveNodesForLine() {
  std::basic_string_view<unsigned char> bytes = OutputFile.Buffered();
  std::size_t line = bytes.size();
  for (char end : {Lf, Cr})
    if (auto* at = line == 0 ? nullptr : static_cast<const unsigned char*>(std::memchr(bytes.data(), end, line)))
      line = static_cast<std::size_t>(at - bytes.data());
  Arena.reserve(std::min<std::size_t>(line, FormulaCharLimit) + 1);
}

// A new node, or nil and an error when the arena is full.
[[gnu::always_inline]] inline NodeIndex NewNode(const FormulaNode& node) {
  std::size_t at = Arena.size();
  if (at == MaxFormulaNodes) {
    Token = TokError;
    return NoNode;
  }
  Arena.push_back(node);
  return static_cast<NodeIndex>(at);
}

[[gnu::always_inline]] inline NodeIndex Leaf(char letter, bool negated) {
  FormulaNode leaf{};
  leaf.Op = TokVar;
  leaf.Negated = negated ? 1 : 0;
  leaf.Letter = static_cast<unsigned char>(letter);
  return NewNode(leaf);
}

// An operator over left and right, either of which may be nil after an error; a right operand
// is always the node built last.
NodeIndex Operator(TokenCode op, NodeIndex left, NodeIndex right) {
  auto at = static_cast<NodeIndex>(Arena.size());
  assert(right == NoNode || right == at - 1);
  FormulaNode node{};
  node.Op = op;
  node.Right = right == NoNode ? 0 : 1;
  node.Left = left == NoNode ? 0 : at - left;
  return NewNode(node);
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
NodeIndex ReadFactorStart(std::uint32_t& depth) {
  if (Token == TokVar) {  // the usual factor: a letter and nothing before it
    NodeIndex leaf = Leaf(TokenLetter, false);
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
    NodeIndex leaf = Leaf(TokenLetter, negated);
    NextToken();
    return leaf;
  }
}

// Reads what the procedure reads, from the current token. Each binary level is: Tree := operand;
// while Token is the level's operator, NextToken and Tree := (Tree op operand); so the operands
// group to the left. A group is "(" Equiv ")", and without its ")" it gives nil and an error.
NodeIndex ParseFrom(Level procedure) {
  std::vector<Waiting> waiting{{NoNode, -1}};  // a bottom record below every key
  std::uint32_t depth = 0;
  for (;;) {
    NodeIndex value = ReadFactorStart(depth);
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
        value = Operator(LevelOperator[LevelOfKey(done.Key)], done.Left, value);
      }
      if (level != NoLevel) {
        NextToken();
        waiting.push_back({value, key});
        break;
      }
      if (depth == 0) return value;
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
  Arena.clear();
  ReserveNodesForLine();
  NodeIndex root = ParseFrom(procedure);
  return root == NoNode ? nullptr : &Arena[root];
}

}  // namespace

FormulaNode* ParseEquiv() { return Parse(LevelEquiv); }
FormulaNode* ParseImplies() { return Parse(LevelImplies); }
FormulaNode* ParseOr() { return Parse(LevelOr); }
FormulaNode* ParseAnd() { return Parse(LevelAnd); }
FormulaNode* ParseFactor() { return Parse(LevelFactor); }

}  // namespace formulacheck
