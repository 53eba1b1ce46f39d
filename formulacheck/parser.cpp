// The formula parser: recursive descent over five precedence levels, run on an explicit stack of
// frames on the heap, so that a formula nested as deeply as its length allows needs no more of the
// machine stack than a flat one. Each frame is one call of a level's procedure; the steps below
// are those procedures, cut at the places where they call another level.
#include <cstdint>
#include <vector>

#include "formula.h"

namespace formulacheck {

using namespace checklib;

FormulaNode* FormulaRoot;
ShortString Remark;

FormulaNode* NewNode(FormulaNode* left, FormulaNode* right, TokenCode op) {
  return new FormulaNode{op, left, right, 0, false};
}

namespace {

// The procedures, loosest binding first; each binary level reads its operands by the next one.
enum Level : std::uint8_t { LevelEquiv, LevelImplies, LevelOr, LevelAnd, LevelFactor };

// The operator of each binary level. ORDER Level
constexpr TokenCode LevelOperator[] = {TokEquiv, TokImplies, TokOr, TokAnd};

// Where a call stands: just entered, or resumed after the call it made has returned.
enum Stage : std::uint8_t {
  Entered,
  AfterFirstOperand,  // binary level: the first operand is back
  AfterOperand,       // binary level: an operand after an operator is back
  AfterGroup,         // factor: the parenthesised formula is back
};

struct Frame {
  Level Procedure;
  Stage At;
  FormulaNode* Tree;  // binary level: the tree built so far
};

// What a step of a call does next: call a level, or return a tree.
struct Step {
  bool Calls;
  Level Callee;
  FormulaNode* Value;
};

Step Call(Level callee) { return {true, callee, nullptr}; }
Step Return(FormulaNode* value) { return {false, LevelEquiv, value}; }

// A binary level: Tree := operand; while Token is the level's operator, NextToken and
// Tree := NewNode (Tree, operand, op); return Tree. The operands group to the left.
Step BinaryStep(Frame& frame, FormulaNode* returned) {
  TokenCode op = LevelOperator[frame.Procedure];
  Level operand = static_cast<Level>(frame.Procedure + 1);
  switch (frame.At) {
    case Entered:
      frame.At = AfterFirstOperand;
      return Call(operand);
    case AfterFirstOperand:
      frame.Tree = returned;
      break;
    default:
      frame.Tree = NewNode(frame.Tree, returned, op);
      break;
  }
  if (Token != op) return Return(frame.Tree);
  NextToken();
  frame.At = AfterOperand;
  return Call(operand);
}

// The factor: a run of "!" (only its parity is kept, and two or more leave the remark) directly
// before a letter, or a parenthesised formula. A group leaves no node of its own.
Step FactorStep(Frame& frame, FormulaNode* returned) {
  if (frame.At == AfterGroup) {
    if (Token != TokClose) {
      Token = TokError;
      return Return(nullptr);
    }
    NextToken();
    return Return(returned);
  }
  std::int32_t count = 0;
  bool negated = false;
  while (Token == TokNot) {
    negated = !negated;
    ++count;
    NextToken();
  }
  if (count > 1) Remark = Cp866<"Группа отрицаний перед переменной">;
  if (count > 0 && Token != TokVar) Token = TokError;
  switch (Token) {
    case TokOpen:
      NextToken();
      frame.At = AfterGroup;
      return Call(LevelEquiv);
    case TokVar: {
      FormulaNode* leaf = NewNode(nullptr, nullptr, TokVar);
      leaf->Letter = TokenLetter;
      leaf->Negated = negated;
      NextToken();
      return Return(leaf);
    }
    default:
      Token = TokError;
      return Return(nullptr);
  }
}

// Runs one call of the procedure to its return, with every call it makes in turn.
FormulaNode* Parse(Level procedure) {
  std::vector<Frame> calls{{procedure, Entered, nullptr}};
  FormulaNode* returned = nullptr;  // the value of the call that returned last
  for (;;) {
    Frame& frame = calls.back();
    Step step = frame.Procedure == LevelFactor ? FactorStep(frame, returned)
                                               : BinaryStep(frame, returned);
    if (step.Calls) {
      calls.push_back({step.Callee, Entered, nullptr});
      continue;
    }
    returned = step.Value;
    calls.pop_back();
    if (calls.empty()) return returned;
  }
}

}  // namespace

FormulaNode* ParseEquiv() { return Parse(LevelEquiv); }
FormulaNode* ParseImplies() { return Parse(LevelImplies); }
FormulaNode* ParseOr() { return Parse(LevelOr); }
FormulaNode* ParseAnd() { return Parse(LevelAnd); }
FormulaNode* ParseFactor() { return Parse(LevelFactor); }

}  // namespace formulacheck
