// The depth-first walk over a formula tree that calcTree and CheckReading share. Its stack lives
// on the heap, a byte or two for each operator above the current node, so that no depth of tree
// touches the machine stack and a deep one touches few pages.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>

#include "formula.h"

namespace formulacheck {

// The operators above the current node of a walk, innermost last, each with whether its right
// operand is the one being walked. The innermost is kept whole; each one below it is held as its
// distance from the one above, which in a tree of tens of thousands of levels is mostly short, in
// as few bytes as the distance needs. Every page of a stack first touched costs a fault, and a
// stack of whole addresses for a formula at the length limit would take some 25 pages.
class OperatorStack {
 public:
  bool Empty() const { return top_ == nullptr; }
  const FormulaNode* Top() const { return top_; }
  bool TopInRight() const { return topInRight_; }
  void SetTopInRight() { topInRight_ = true; }

  // Puts the operator on top, walking its left operand.
  void Push(const FormulaNode* op) {
    if (top_ != nullptr) {
      // The distance in 8-byte units (nodes are aligned so), sign folded into the low bit, and
      // the right-operand mark of the operator below in a bit under it.
      auto distance = static_cast<std::int64_t>(Address(op) - Address(top_)) >> 3;
      auto folded = (static_cast<std::uint64_t>(distance) << 1) ^ static_cast<std::uint64_t>(distance >> 63);
      PutNumber((folded << 1) | (topInRight_ ? 1 : 0));
    }
    top_ = op;
    topInRight_ = false;
  }

  void Pop() {
    if (size_ == 0) {
      top_ = nullptr;
      return;
    }
    std::uint64_t number = TakeNumber();
    topInRight_ = (number & 1) != 0;
    std::uint64_t folded = number >> 1;
    auto distance = static_cast<std::int64_t>(folded >> 1) ^ -static_cast<std::int64_t>(folded & 1);
    top_ = reinterpret_cast<const FormulaNode*>(Address(top_) - (static_cast<std::uintptr_t>(distance) << 3));
  }

 private:
  static_assert(alignof(FormulaNode) >= 8);
  static std::uintptr_t Address(const FormulaNode* node) { return reinterpret_cast<std::uintptr_t>(node); }

  // A number as base-128 digits, most significant first; every digit but the first has its high
  // bit set, so that the number can be taken back from the end. Most are one digit: nodes of a
  // parse lie side by side, so an operator is mostly near the one above it.
  void PutNumber(std::uint64_t number) {
    if (number < 0x80) {
      PutDigit(static_cast<unsigned char>(number));
      return;
    }
    int shift = (std::bit_width(number) - 1) / 7 * 7;
    PutDigit(static_cast<unsigned char>(number >> shift));
    for (shift -= 7; shift >= 0; shift -= 7)
      PutDigit(static_cast<unsigned char>(0x80 | ((number >> shift) & 0x7F)));
  }

  void PutDigit(unsigned char digit) {
    if (size_ == capacity_) {
      capacity_ = std::max(std::size_t{64} << 10, 2 * capacity_);
      bytes_.reset(Grown(bytes_.get(), size_, capacity_));
    }
    bytes_[size_++] = digit;
  }

  // The bytes take memory only once a walk stacks an operator, and then 64 KiB at once, as many
  // as a formula within the length limit mostly needs, so that they are seldom moved. Given the
  // values alone, so that the stack's fields may stay in registers across the visitor's calls.
  [[gnu::noinline]] static unsigned char* Grown(const unsigned char* bytes, std::size_t size,
                                                std::size_t capacity) {
    auto* grown = new unsigned char[capacity];
    std::copy_n(bytes, size, grown);
    return grown;
  }

  std::uint64_t TakeNumber() {
    std::uint64_t number = 0;
    for (int shift = 0;; shift += 7) {
      unsigned char digit = bytes_[--size_];
      number |= static_cast<std::uint64_t>(digit & 0x7F) << shift;
      if ((digit & 0x80) == 0) return number;
    }
  }

  const FormulaNode* top_ = nullptr;
  bool topInRight_ = false;
  std::unique_ptr<unsigned char[]> bytes_;  // [0, size_): the operators below the top, innermost last
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// Walks the tree under root. For a leaf it calls visitor.Leaf(node); for an operator node
// visitor.Enter(node) before the left operand, visitor.Between(node) between the operands and
// visitor.Leave(node) after the right one. A call that returns false ends the walk, which then
// returns false. A nil node goes to visitor.Missing(), which does not return.
template <class Visitor>
bool WalkTree(const FormulaNode* root, Visitor& visitor) {
  OperatorStack above;
  const FormulaNode* node = root;
  for (;;) {
    // Down the left operands to a leaf. The operators passed are stacked only once the leaf is
    // done, going down again from the first: a walk that ends at the leaf, as a reading that fails
    // at its first phrase does, never needs the way back up.
    const FormulaNode* start = node;
    for (;;) {
      if (node == nullptr) visitor.Missing();
      if (node->Op == TokVar) break;
      if (!visitor.Enter(*node)) return false;
      node = node->Left;
    }
    if (!visitor.Leaf(*node)) return false;
    for (const FormulaNode* op = start; op != node; op = op->Left) above.Push(op);
    // Up past every operator whose right operand is done, to one whose right operand is next.
    for (;;) {
      if (above.Empty()) return true;
      const FormulaNode* op = above.Top();
      if (!above.TopInRight()) {
        if (!visitor.Between(*op)) return false;
        above.SetTopInRight();
        node = op->Right;
        break;
      }
      if (!visitor.Leave(*op)) return false;
      above.Pop();
    }
  }
}

}  // namespace formulacheck
