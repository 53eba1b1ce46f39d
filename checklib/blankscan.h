// The scan over runs of blanks that SkipChars(Blanks) and a blank tail share: a portable loop,
// and on a processor that runs 32-byte vector code a wider path, chosen when first needed.
#pragma once

#include <cstdint>

namespace checklib {

enum class ScanWidth : std::uint8_t { Portable, Wide };

// Wide when this processor and its operating system run 32-byte vector code, else Portable.
// The first call asks the processor and later calls reuse its answer, so a run that never scans
// a long stretch of blanks never asks.
ScanWidth WidestScan();

// The first byte in [p, e) that is not a blank (TAB, LF, CR, space), or e. Wide may be given
// only where WidestScan() is Wide; both widths give the same result.
const unsigned char* SpanBlanks(const unsigned char* p, const unsigned char* e, ScanWidth width);

// The parts that SpanBlanks is made of. The first runs everywhere; the other two come from one
// source for each processor family that CMake chooses (blankscan_x86_64.cpp, and
// blankscan_other.cpp, where the scan is always Portable).
const unsigned char* SpanBlanksPortable(const unsigned char* p, const unsigned char* e);
ScanWidth AskProcessor();  // WidestScan's answer, asked anew
const unsigned char* SpanBlanksWide(const unsigned char* p, const unsigned char* e);

}  // namespace checklib
