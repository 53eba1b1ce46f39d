// The formula tree: its four-byte nodes, the parser's entry points by precedence level, the root
// of the contestant's formula and the parser's remark. The nodes of a parse live in one arena.
#pragma once

#include <cstddef>
#include <cstdint>

#include "checklib/texts.h"
#include "tokens.h"

namespace formulacheck {

using checklib::ShortString;

// A node of the formula tree: an operator with two operands, or a statement leaf. Negation exists
// only on leaves. The nodes of a parse lie side by side in building order, each after its
// operands' subtrees, and hold their operands as distances back from themselves: an operator's
// right operand is the node just before it. Reach them through LeftOperand and RightOperand. Four
// bytes, for a formula at the length limit has some 50,000 nodes.
struct FormulaNode {
  std::uint32_t Op : 4;       // a TokenCode: TokAnd, TokOr, TokImplies or TokEquiv; TokVar in a leaf
  std::uint32_t Negated : 1;  // a leaf read after an odd number of "!"
  std::uint32_t Right : 1;    // 1: the right operand is the node before; 0: nil
  std::uint32_t Letter : 7;   // the statement letter of a leaf; 0 in an operator node
  std::uint32_t Left : 19;    // how many nodes back the left operand is; 0: nil
};
static_assert(sizeof(FormulaNode) == 4);

// The most nodes that one parse builds: more, and the parse fails with TokError. A formula within
// the length limit has at most one node a character.
inline constexpr std::size_t MaxFormulaNodes = (std::size_t{1} << 19) - 1;
static_assert(MaxFormulaNodes > FormulaCharLimit);

inline const FormulaNode* LeftOperand(const FormulaNode& node) {
  return node.Left == 0 ? nullptr : &node - node.Left;
}
inline const FormulaNode* RightOperand(const FormulaNode& node) {
  return node.Right == 0 ? nullptr : &node - node.Right;
}

// The first node of the subtree under node in building order, its leftmost leaf; nil when a left
// operand on the way is nil. Known at once for the root that the latest parse returned when it
// ended without an error, for then every node it built is of that tree.
const FormulaNode* FirstNode(const FormulaNode* node);

// The root of the contestant's formula, also of a failed parse. Written by CheckTruthTable.
extern FormulaNode* FormulaRoot;

// A remark for the final comment. Written by the main sequence (emptied) and by the parser's
// ReadFactorStart (a run of two or more "!"); ReportScore adds it to the comment.
extern ShortString Remark;

// The precedence levels, loosest first. On entry Token holds the first token of what the level
// reads; on return, the first token after it. Bad input leaves Token at TokError and returns what
// was built (possibly nil). Each call builds its nodes in one arena on the heap, in place of the
// nodes of the call before, so a tree stays valid until the next parse begins. No depth of
// nesting touches the machine stack.
// Equiv: Implies { "<=>" Implies }
FormulaNode* ParseEquiv();
// Implies: Or { "=>" Or }
FormulaNode* ParseImplies();
// Or: And { "|" And }
FormulaNode* ParseOr();
// And: Factor { "&" Factor }
FormulaNode* ParseAnd();
// Factor: { "!" } letter | "(" Equiv ")"; "!" only directly before a letter.
FormulaNode* ParseFactor();

}  // namespace formulacheck
