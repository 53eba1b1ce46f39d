// The blank scan's part for processors without a wider path of their own: always Portable.
#include "blankscan.h"

namespace checklib {

ScanWidth AskProcessor() { return ScanWidth::Portable; }

template <const BlankSet& Set>
const unsigned char* SpanBlanksWide(const unsigned char* p, const unsigned char* e) {
  return SpanBlanksPortable<Set>(p, e);
}

template const unsigned char* SpanBlanksWide<LineBlanks>(const unsigned char*, const unsigned char*);
template const unsigned char* SpanBlanksWide<TabsAndSpaces>(const unsigned char*, const unsigned char*);

}  // namespace checklib
