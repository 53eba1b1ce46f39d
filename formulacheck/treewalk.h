// The depth-first walk over a formula tree that calcTree and CheckReading share. Its stack lives
// on the heap, one word for each operator above the current node, so that no depth of tree
// touches the machine stack.
#pragma once

#include <cstdint>
#include <vector>

#include "formula.h"

namespace formulacheck {

// Walks the tree under root. For a leaf it calls visitor.Leaf(node); for an operator node
// visitor.Enter(node) before the left operand, visitor.Between(node) between the operands and
// visitor.Leave(node) after the right one. A call that returns false ends the walk, which then
// returns false. A nil node goes to visitor.Missing(), which does not return.
template <class Visitor>
bool WalkTree(const FormulaNode* root, Visitor& visitor) {
  // An operator above the current node, and which of its operands is being walked, in one word:
  // nodes are aligned to at least 2 bytes, so the low bit of the address is free.
  static_assert(alignof(FormulaNode) >= 2);
  constexpr std::uintptr_t InRight = 1;
  std::vector<std::uintptr_t> above;
  // A formula within the length limit has at most this many operators: the stack of its walk is
  // never moved, and only the part of it that is used takes memory.
  above.reserve(FormulaCharLimit / 2 + 1);
  const FormulaNode* node = root;
  for (;;) {
    // Down the left operands to a leaf.
    for (;;) {
      if (node == nullptr) visitor.Missing();
      if (node->Op == TokVar) break;
      if (!visitor.Enter(*node)) return false;
      above.push_back(reinterpret_cast<std::uintptr_t>(node));
      node = node->Left;
    }
    if (!visitor.Leaf(*node)) return false;
    // Up past every operator whose right operand is done, to one whose right operand is next.
    for (;;) {
      if (above.empty()) return true;
      std::uintptr_t& top = above.back();
      const auto* op = reinterpret_cast<const FormulaNode*>(top & ~InRight);
      if ((top & InRight) == 0) {
        if (!visitor.Between(*op)) return false;
        top |= InRight;
        node = op->Right;
        break;
      }
      if (!visitor.Leave(*op)) return false;
      above.pop_back();
    }
  }
}

}  // namespace formulacheck
