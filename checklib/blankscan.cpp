// The blank scan: the portable loop, which runs everywhere, and the choice of the processor's
// wider path (blankscan_x86_64.cpp) for the long runs once the processor is known to run it. The
// processor is asked on first need, never at start-up.
#include "blankscan.h"

#include <cassert>
#include <cstddef>
#include <cstdint>

namespace checklib {

namespace {

// All ones for a member of Set, zero for any other byte: one comparison a member and no branch,
// for a loop that tests many bytes at once.
template <const BlankSet& Set>
constexpr unsigned char BlankMask(unsigned char c) {
  unsigned char mask = 0;
  for (std::uint8_t i = 0; i < Set.Count; ++i) mask |= static_cast<unsigned char>(-(c == Set.Members[i]));
  return mask;
}

}  // namespace

// The long runs, 256 bytes at a time, each block judged whole by a loop without an early exit,
// written to be run as vector code on whatever processor the build is for; the block that holds a
// non-blank, and the last bytes, byte by byte.
template <const BlankSet& Set>
const unsigned char* SpanBlanksPortable(const unsigned char* p, const unsigned char* e) {
  constexpr std::ptrdiff_t Block = 256;
  for (; e - p >= Block; p += Block) {
    unsigned char allBlank = 0xFF;
    for (std::ptrdiff_t i = 0; i < Block; ++i) allBlank &= BlankMask<Set>(p[i]);
    if (allBlank != 0xFF) break;
  }
  while (p < e && Set.Has(*p)) ++p;
  return p;
}

template const unsigned char* SpanBlanksPortable<LineBlanks>(const unsigned char*, const unsigned char*);
template const unsigned char* SpanBlanksPortable<TabsAndSpaces>(const unsigned char*, const unsigned char*);

ScanWidth WidestScan() {
  static const ScanWidth widest = AskProcessor();
  return widest;
}

template <const BlankSet& Set>
const unsigned char* SpanLongBlanks(const unsigned char* p, const unsigned char* e, ScanWidth width) {
  assert(width == ScanWidth::Portable || WidestScan() == ScanWidth::Wide);
  return width == ScanWidth::Wide ? SpanBlanksWide<Set>(p, e) : SpanBlanksPortable<Set>(p, e);
}

template const unsigned char* SpanLongBlanks<LineBlanks>(const unsigned char*, const unsigned char*, ScanWidth);
template const unsigned char* SpanLongBlanks<TabsAndSpaces>(const unsigned char*, const unsigned char*, ScanWidth);

}  // namespace checklib
