// The blank scan's part for processors without a wider path of their own: always Portable.
#include "blankscan.h"

namespace checklib {

ScanWidth AskProcessor() { return ScanWidth::Portable; }

const unsigned char* SpanBlanksWide(const unsigned char* p, const unsigned char* e) {
  return SpanBlanksPortable(p, e);
}

}  // namespace checklib
