// The formula parser and the memory of its nodes: recursive descent over five precedence levels,
// run as one loop over the tokens with the calls in progress kept as data, so that a formula
// nested as deeply as its length allows needs no more of the machine stack than a flat one.
#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <vector>

#include "formula.h"

namespace formulacheck {

using namespace checklib;

FormulaNode* FormulaRoot;
ShortString Remark;

// ---------------------------------------------------------------------------------------------
// Memory for nodes: blocks that are never freed, carved in building order, so that the nodes of
// one parse lie side by side in the order they were made.

namespace {

// A block is a small part of ordinary pages followed by one extent that the kernel may back with
// a single huge page. Every page first touched costs a fault, and the nodes of a formula at the
// length limit (some 50,000) fill 390 pages; one huge page costs about as much as 80 of them. So
// a small formula touches a page or two and never the huge extent, and a large one pays 4 small
// faults and one clearing of the huge page. A formula within the limit fits one block.
constexpr std::size_t HugeExtent = std::size_t{2} << 20;
constexpr std::size_t SmallPart = std::size_t{16} << 10;
constexpr std::size_t BlockSize = SmallPart + HugeExtent;

// The block being carved: [Start, End), of which [Start, Next) holds nodes, and ParseStart, where
// the latest parse built or is to build its first node. Written by TakeNodeMemory,
// TakeNodeMemoryFromNewBlock and, for ParseStart, Parse.
struct NodeBlock {
  FormulaNode* Start = nullptr;
  FormulaNode* Next = nullptr;
  FormulaNode* End = nullptr;
  FormulaNode* ParseStart = nullptr;
};
NodeBlock ActiveBlock;

// A block whose huge extent is aligned to its size; nil if there is no memory. Only the block is
// left mapped, so no extent of the small part can become a huge page either.
void* MapNodeBlock() {
  const std::size_t reserved = BlockSize + HugeExtent;
  void* raw = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  auto base = reinterpret_cast<std::uintptr_t>(raw);
  std::uintptr_t huge = (base + SmallPart + HugeExtent - 1) & ~(HugeExtent - 1);
  std::uintptr_t start = huge - SmallPart;
  if (start > base) munmap(raw, start - base);
  std::uintptr_t end = start + BlockSize;
  if (base + reserved > end) munmap(reinterpret_cast<void*>(end), base + reserved - end);
  madvise(reinterpret_cast<void*>(huge), HugeExtent, MADV_HUGEPAGE);  // a hint only
  return reinterpret_cast<void*>(start);
}

static_assert(SmallPart % sizeof(FormulaNode) == 0 && HugeExtent % sizeof(FormulaNode) == 0);

// Starts a new block and takes its first node; a node of its own from the heap if there is no
// memory for a block. Kept out of line, so that NewNode is a few instructions that the parser's
// loop takes in.
[[gnu::noinline]] FormulaNode* TakeNodeMemoryFromNewBlock() {
  void* block = MapNodeBlock();
  if (block == nullptr) return static_cast<FormulaNode*>(::operator new(sizeof(FormulaNode)));
  // A parse that has built nothing yet builds its first node here.
  bool parseStartsHere = ActiveBlock.ParseStart == ActiveBlock.Next;
  ActiveBlock.Start = ActiveBlock.Next = static_cast<FormulaNode*>(block);
  ActiveBlock.End = ActiveBlock.Start + BlockSize / sizeof(FormulaNode);
  if (parseStartsHere) ActiveBlock.ParseStart = ActiveBlock.Start;
  return ActiveBlock.Next++;
}

FormulaNode* TakeNodeMemory() {
  if (ActiveBlock.Next == ActiveBlock.End) return TakeNodeMemoryFromNewBlock();
  return ActiveBlock.Next++;
}

}  // namespace

FormulaNode* NewNode(FormulaNode* left, FormulaNode* right, TokenCode op) {
  return new (TakeNodeMemory()) FormulaNode{op, left, right, 0, false};
}

namespace {

// NewNode for the parser's loop, which builds a node whole: the free part of the block is held in
// two pointers that the loop may keep in registers, and the block's record is brought up to date
// by Close, and before a new block is taken.
class NodeCarver {
 public:
  NodeCarver() : next_(ActiveBlock.Next), end_(ActiveBlock.End) {}
  FormulaNode* Make(FormulaNode* left, FormulaNode* right, TokenCode op, char letter = 0,
                    bool negated = false) {
    FormulaNode* node = next_ != end_ ? next_++ : FromNewBlock();
    return new (node) FormulaNode{op, left, right, letter, negated};
  }
  void Close() const { ActiveBlock.Next = next_; }

 private:
  FormulaNode* FromNewBlock() {
    Close();
    FormulaNode* node = TakeNodeMemoryFromNewBlock();
    next_ = ActiveBlock.Next;
    end_ = ActiveBlock.End;
    return node;
  }

  FormulaNode* next_;
  FormulaNode* end_;
};

}  // namespace

const FormulaNode* FirstNodeOfLatestParse(const FormulaNode* last) {
  // Compared as addresses: the nodes may come from anywhere, not only from the block. A parse
  // that began in a full block built its first node in a new one, and is not known here.
  auto address = [](const FormulaNode* node) { return reinterpret_cast<std::uintptr_t>(node); };
  const FormulaNode* first = ActiveBlock.ParseStart;
  bool known = address(ActiveBlock.Start) <= address(first) && address(first) <= address(last) &&
               address(last) < address(ActiveBlock.Next);
  return known ? first : nullptr;
}

// ---------------------------------------------------------------------------------------------
// The parser

namespace {

// The procedures, loosest binding first; each binary level reads its operands by the next one,
// the factor reads a group by the loosest.
enum Level : std::uint8_t { LevelEquiv, LevelImplies, LevelOr, LevelAnd, LevelFactor };

// The operator of each binary level. ORDER Level
constexpr TokenCode LevelOperator[] = {TokEquiv, TokImplies, TokOr, TokAnd};

// The level of each token code that is a binary operator; NoLevel for the rest.
constexpr int NoLevel = -1;
constexpr std::array<std::int8_t, 16> OperatorLevel = {
    LevelAnd, LevelOr, LevelImplies, LevelEquiv, NoLevel, NoLevel, NoLevel, NoLevel,
    NoLevel,  NoLevel, NoLevel,      NoLevel,    NoLevel, NoLevel, NoLevel, NoLevel};
static_assert(OperatorLevel[TokAnd] == LevelAnd && OperatorLevel[TokEquiv] == LevelEquiv);

int LevelOf(TokenCode token) { return OperatorLevel[token & 15]; }

// A binary call that has taken its operator and waits for the operand after it, with the tree it
// holds. Every other call in progress is known without a record: inside each open group stand
// one call of each binary level, each waiting for its first operand unless it has a record here,
// and the factor that opened the group; so a bracket costs no memory.
struct WaitingCall {
  FormulaNode* Tree;
  std::int32_t Key;  // KeyOf its group's depth and its level
};

// Orders the waiting calls: within one group they are of ever tighter levels, innermost last, and
// a group's calls all stand above those of the groups around it. So the innermost call is of the
// group at depth and of the level or a tighter one exactly when its key is at least KeyOf (depth,
// level).
constexpr int LevelBits = 3;
static_assert(LevelFactor < (1 << LevelBits));
constexpr std::int32_t KeyOf(std::uint32_t depth, int level) {
  return static_cast<std::int32_t>(depth << LevelBits) + level;
}
constexpr Level LevelOfKey(std::int32_t key) { return static_cast<Level>(key & ((1 << LevelBits) - 1)); }

// Room for waiting calls, grown as a formula of many of them needs; the loop keeps its place in
// WaitingCalls.
using WaitingRoom = std::vector<WaitingCall>;

// Twice the room, with the calls kept.
[[gnu::noinline]] void GrowWaitingRoom(WaitingRoom& room) { room.resize(room.size() * 2); }

// The waiting calls, innermost last, above a bottom record that stands for no call and whose key
// is below every other. A small value, so that the parser's loop may hold it in registers.
class WaitingCalls {
 public:
  explicit WaitingCalls(WaitingRoom& room) {
    room.resize(256);
    top_ = room.data();
    end_ = top_ + room.size();
    *top_ = {nullptr, -1};
  }
  // True when the innermost waiting call is of the group at depth and of a level at least as
  // tight as the one that key names.
  bool HasAtLeast(std::int32_t key) const { return top_->Key >= key; }
  Level InnermostLevel() const { return LevelOfKey(top_->Key); }
  void Wait(FormulaNode* tree, std::int32_t key, WaitingRoom& room) {
    if (++top_ == end_) {
      auto used = static_cast<std::size_t>(top_ - room.data());
      GrowWaitingRoom(room);
      top_ = room.data() + used;
      end_ = room.data() + room.size();
    }
    *top_ = {tree, key};
  }
  // The tree of the innermost waiting call, which stops waiting.
  FormulaNode* Resume() { return (top_--)->Tree; }

 private:
  WaitingCall* top_;
  WaitingCall* end_;
};

// The factor up to its operand: a run of "!" (only its parity is kept, and two or more leave the
// remark) directly before a letter, whose leaf is returned; or "(" and the start of a group,
// counted in depth and read on from its first factor; or an error, with nil.
[[gnu::always_inline]] inline FormulaNode* ReadFactorStart(TokenCursor& tokens, NodeCarver& nodes,
                                                           std::uint32_t& depth) {
  for (;;) {
    if (tokens.Code() == TokVar) {  // the usual factor: a letter and nothing before it
      FormulaNode* leaf = nodes.Make(nullptr, nullptr, TokVar, tokens.Letter());
      tokens.TakeAfter();
      return leaf;
    }
    std::int32_t count = 0;
    bool negated = false;
    while (tokens.Code() == TokNot) {
      negated = !negated;
      ++count;
      tokens.TakeAfter();
    }
    if (count > 1) Remark = Cp866<"Группа отрицаний перед переменной">;
    if (count > 0 && tokens.Code() != TokVar) tokens.SetError();
    if (tokens.Code() == TokOpen) {
      tokens.TakeAfter();
      ++depth;
      continue;
    }
    if (tokens.Code() != TokVar) {
      tokens.SetError();
      return nullptr;
    }
    FormulaNode* leaf = nodes.Make(nullptr, nullptr, TokVar, tokens.Letter(), negated);
    tokens.TakeAfter();
    return leaf;
  }
}

// Runs one call of the procedure to its return, with every call it makes in turn. Each binary
// level is: Tree := operand; while Token is the level's operator, NextToken and
// Tree := NewNode (Tree, operand, op); return Tree; so the operands group to the left. A group
// is "(" Equiv ")", and without its ")" it gives nil and an error.
FormulaNode* ParseWith(TokenCursor& cursor, Level procedure) {
  // Copies whose addresses are never taken, so that they may stay in registers.
  TokenCursor tokens = cursor;
  NodeCarver nodes;
  WaitingRoom room;
  WaitingCalls waiting(room);
  std::uint32_t depth = 0;
  for (;;) {
    // Every binary call entered begins by calling the next level, down to the factor.
    FormulaNode* value = ReadFactorStart(tokens, nodes, depth);
    // The operand goes back up through the calls that wait for it, tightest first: each one of
    // the operator's level or a tighter one takes it as its right operand and, seeing no more
    // operator of its own, returns; the call of the operator's level then takes the operator and
    // calls for its next operand. With no operator that a call here may take, every call of the
    // group returns.
    for (;;) {
      int level = LevelOf(tokens.Code());
      if (level < (depth == 0 ? procedure : LevelEquiv)) level = NoLevel;
      std::int32_t key = KeyOf(depth, level == NoLevel ? LevelEquiv : level);
      while (waiting.HasAtLeast(key)) {
        Level done = waiting.InnermostLevel();
        value = nodes.Make(waiting.Resume(), value, LevelOperator[done]);
      }
      if (level != NoLevel) {
        tokens.TakeAfter();
        waiting.Wait(value, key, room);
        break;
      }
      if (depth == 0) {
        cursor = tokens;
        nodes.Close();
        return value;
      }
      // The group's formula is back in its factor.
      if (tokens.Code() == TokClose) {
        tokens.TakeAfter();
      } else {
        tokens.SetError();
        value = nullptr;
      }
      --depth;
    }
  }
}

// The parse from the current token, with the output, Token and TokenLetter left as the calls of
// NextToken that it stands for would leave them.
FormulaNode* Parse(Level procedure) {
  ActiveBlock.ParseStart = ActiveBlock.Next;
  TokenCursor tokens;
  FormulaNode* tree = ParseWith(tokens, procedure);
  tokens.Finish();
  return tree;
}

}  // namespace

FormulaNode* ParseEquiv() { return Parse(LevelEquiv); }
FormulaNode* ParseImplies() { return Parse(LevelImplies); }
FormulaNode* ParseOr() { return Parse(LevelOr); }
FormulaNode* ParseAnd() { return Parse(LevelAnd); }
FormulaNode* ParseFactor() { return Parse(LevelFactor); }

}  // namespace formulacheck
