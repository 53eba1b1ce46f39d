// Memory for formula nodes: blocks that are never freed, carved in building order, so that the
// nodes of one parse lie side by side in the order they were made.
#include <sys/mman.h>

#include <cstdint>
#include <new>

#include "formula.h"

namespace formulacheck {

namespace {

// A block is a small part of ordinary pages followed by one extent that the kernel may back with
// a single huge page. Every page first touched costs a fault, and the nodes of a formula at the
// length limit (some 50,000) fill 390 pages; one huge page costs about as much as 80 of them. So
// a small formula touches a page or two and never the huge extent, and a large one pays 4 small
// faults and one clearing of the huge page. A formula within the limit fits one block.
constexpr std::size_t HugeExtent = std::size_t{2} << 20;
constexpr std::size_t SmallPart = std::size_t{16} << 10;
constexpr std::size_t BlockSize = SmallPart + HugeExtent;

// The block being carved: [Start, End), of which [Start, Next) holds nodes. Written by
// TakeNodeMemory only.
struct NodeBlock {
  FormulaNode* Start = nullptr;
  FormulaNode* Next = nullptr;
  FormulaNode* End = nullptr;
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

FormulaNode* TakeNodeMemory() {
  if (ActiveBlock.Next == ActiveBlock.End) {
    void* block = MapNodeBlock();
    if (block == nullptr) return static_cast<FormulaNode*>(::operator new(sizeof(FormulaNode)));
    ActiveBlock.Start = ActiveBlock.Next = static_cast<FormulaNode*>(block);
    ActiveBlock.End = ActiveBlock.Start + BlockSize / sizeof(FormulaNode);
  }
  return ActiveBlock.Next++;
}

}  // namespace

FormulaNode* NewNode(FormulaNode* left, FormulaNode* right, TokenCode op) {
  return new (TakeNodeMemory()) FormulaNode{op, left, right, 0, false};
}

bool BuiltInOneRun(const FormulaNode* first, const FormulaNode* last) {
  // Compared as addresses: the nodes may come from anywhere, not only from the block.
  auto address = [](const FormulaNode* node) { return reinterpret_cast<std::uintptr_t>(node); };
  return address(ActiveBlock.Start) <= address(first) && address(first) <= address(last) &&
         address(last) < address(ActiveBlock.Next);
}

}  // namespace formulacheck
