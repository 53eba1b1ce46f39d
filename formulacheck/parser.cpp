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

namespace {

// The procedures, loosest binding first; each binary level reads its operands by the next one.
enum Level : std::uint8_t { LevelEquiv, LevelImplies, LevelOr, LevelAnd, LevelFactor };

// The operator of each binary level. ORDER Level
constexpr TokenCode LevelOperator[] = {TokEquiv, TokImplies, TokOr, TokAnd};

// Where a call stands: just entered, or waiting for the call it made.
enum Stage : std::uint8_t {
  Entered,
  AfterFirstOperand,  // binary level: waiting for its first operand
  AfterOperand,       // binary level: waiting for an operand after an operator
  AfterGroup,         // factor: waiting for the parenthesised formula
};

// A call in progress, in one byte: the deepest formula makes some 125,000 of them.
struct Frame {
  Level Procedure : 4;
  Stage At : 4;
};
static_assert(sizeof(Frame) == 1);

// What a step of a call does next: call a level, or return a tree.
struct Step {
  bool Calls;
  Level Callee;
  FormulaNode* Value;
};

Step Call(Level callee) { return {true, callee, nullptr}; }
Step Return(FormulaNode* value) { return {false, LevelEquiv, value}; }

// A binary level: Tree := operand; while Token is the level's operator, NextToken and
// Tree := NewNode (Tree, operand, op); return Tree. The operands group to the left. Its first
// step, the call for the first operand, is made by Parse; this resumes it when an operand is back.
// While the call waits for an operand after an operator, its tree is the last of trees.
Step BinaryStep(Frame& frame, std::vector<FormulaNode*>& trees, FormulaNode* returned) {
  TokenCode op = LevelOperator[frame.Procedure];
  FormulaNode* tree = returned;
  if (frame.At == AfterOperand) {
    tree = NewNode(trees.back(), returned, op);
    trees.pop_back();
  }
  if (Token != op) return Return(tree);
  NextToken();
  trees.push_back(tree);
  frame.At = AfterOperand;
  return Call(static_cast<Level>(frame.Procedure + 1));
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

// Enough calls for the deepest nesting that the length limit lets through (five a bracket pair),
// so that the stack of a formula that passes the limit is never moved.
constexpr std::size_t ExpectedCalls = 5 * (FormulaCharLimit / 2 + 1);

// Runs one call of the procedure to its return, with every call it makes in turn.
FormulaNode* Parse(Level procedure) {
  std::vector<Frame> calls;  // the calls waiting for the one that runs, innermost last
  calls.reserve(ExpectedCalls);
  std::vector<FormulaNode*> trees;  // of the binary calls waiting for a later operand
  Step step = Call(procedure);
  for (;;) {
    if (step.Calls) {
      // Each binary level begins by calling the next one, down to the factor.
      for (Level level = step.Callee; level != LevelFactor; level = static_cast<Level>(level + 1))
        calls.push_back({level, AfterFirstOperand});
      Frame factor{LevelFactor, Entered};
      step = FactorStep(factor, nullptr);
      if (step.Calls) calls.push_back(factor);
      continue;
    }
    // A binary call that has its first operand back and meets no operator of its own returns it
    // as it is: the usual way out of a bracket, taken here without the general step.
    while (!calls.empty() && calls.back().At == AfterFirstOperand &&
           Token != LevelOperator[calls.back().Procedure])
      calls.pop_back();
    if (calls.empty()) return step.Value;
    Frame& frame = calls.back();
    step = frame.Procedure == LevelFactor ? FactorStep(frame, step.Value)
                                          : BinaryStep(frame, trees, step.Value);
    if (!step.Calls) calls.pop_back();
  }
}

}  // namespace

FormulaNode* ParseEquiv() { return Parse(LevelEquiv); }
FormulaNode* ParseImplies() { return Parse(LevelImplies); }
FormulaNode* ParseOr() { return Parse(LevelOr); }
FormulaNode* ParseAnd() { return Parse(LevelAnd); }
FormulaNode* ParseFactor() { return Parse(LevelFactor); }

}  // namespace formulacheck
