// The blank scan: the portable loop, which runs everywhere, and the choice of the processor's
// wider path (blankscan_x86_64.cpp) for the long runs once the processor is known to run it. The
// processor is asked on first need, never at start-up.
#include "blankscan.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

#include "checklib.h"

namespace checklib {

namespace {

constexpr bool IsBlank(unsigned char c) {
  return c == Space || c == Lf || c == Cr || c == Tab;
}

// All ones for a blank, zero for any other byte, in a form that vectorises: (c | 4) == CR holds
// for TAB (9) and CR (13) alone.
constexpr unsigned char BlankMask(unsigned char c) {
  return static_cast<unsigned char>(-(c == Space) | -(c == Lf) | -((c | 4) == Cr));
}

constexpr bool AgreesWithBlanks() {
  for (int b = 0; b < 256; ++b) {
    auto c = static_cast<unsigned char>(b);
    if (IsBlank(c) != Blanks.Has(static_cast<char>(c)) || (BlankMask(c) == 0xFF) != IsBlank(c) ||
        (BlankMask(c) != 0xFF && BlankMask(c) != 0))
      return false;
  }
  return true;
}
static_assert(AgreesWithBlanks());


}  // namespace

// Most runs, as between two tokens, end within a few bytes; a long one is tested 256 bytes at a
// time, in a loop written without an early exit so that compilers can vectorise it for whatever
// processor they build for.
const unsigned char* SpanBlanksPortable(const unsigned char* p, const unsigned char* e) {
  constexpr std::ptrdiff_t ShortRun = 16, Block = 256;
  const unsigned char* first = p + std::min(e - p, ShortRun);
  while (p < first && IsBlank(*p)) ++p;
  if (p < first) return p;
  for (; e - p >= Block; p += Block) {
    unsigned char allBlank = 0xFF;
    for (std::ptrdiff_t i = 0; i < Block; ++i) allBlank &= BlankMask(p[i]);
    if (allBlank != 0xFF) break;
  }
  while (p < e && IsBlank(*p)) ++p;
  return p;
}

ScanWidth WidestScan() {
  static const ScanWidth widest = AskProcessor();
  return widest;
}

const unsigned char* SpanBlanks(const unsigned char* p, const unsigned char* e, ScanWidth width) {
  assert(width == ScanWidth::Portable || WidestScan() == ScanWidth::Wide);
  return width == ScanWidth::Wide ? SpanBlanksWide(p, e) : SpanBlanksPortable(p, e);
}

}  // namespace checklib
