// The blank scan: the one file of the library that names a processor. The portable loop runs
// everywhere; on x86-64 a 32-byte path takes over the long runs once the processor is known to
// run it. The processor is asked on first need, never at start-up.
#include "blankscan.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

#include "checklib.h"

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#endif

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

// ---------------------------------------------------------------------------------------------
// Processor-specific: the probe and the 32-byte path. Elsewhere than x86-64 the scan is Portable.

#if defined(__x86_64__)

// Wide when the processor has AVX2 and the operating system saves the 32-byte registers.
ScanWidth AskProcessor() {
  constexpr unsigned SavesVectorRegisters = 0b110;  // XCR0: the 16- and the 32-byte registers
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (__get_cpuid_max(0, nullptr) < 7) return ScanWidth::Portable;
  __cpuid(1, a, b, c, d);
  if (!(c & bit_OSXSAVE) || !(c & bit_AVX)) return ScanWidth::Portable;
  unsigned xcr0Low = 0, xcr0High = 0;
  __asm__("xgetbv" : "=a"(xcr0Low), "=d"(xcr0High) : "c"(0));
  if ((xcr0Low & SavesVectorRegisters) != SavesVectorRegisters) return ScanWidth::Portable;
  __cpuid_count(7, 0, a, b, c, d);
  return (b & bit_AVX2) ? ScanWidth::Wide : ScanWidth::Portable;
}

// Zero bytes where the 32 bytes at p are blanks. A blank is the byte that a lookup by its low
// four bits gives back; the lookup answers 0 for a byte from 128 up, and No for the low bits of
// no blank, and neither equals a byte it answers for.
__attribute__((target("avx2"))) inline __m256i NonBlanks32(const unsigned char* p) {
  constexpr char No = static_cast<char>(0x80);
  const __m256i byLowBits = _mm256_setr_epi8(Space, No, No, No, No, No, No, No, No, Tab, Lf, No, No, Cr, No, No,
                                             Space, No, No, No, No, No, No, No, No, Tab, Lf, No, No, Cr, No, No);
  __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  return _mm256_xor_si256(_mm256_shuffle_epi8(byLowBits, v), v);
}

// 128 bytes a round while they are all blanks; the round that holds a non-blank, and the last
// bytes, are left to the portable loop.
__attribute__((target("avx2"))) const unsigned char* SpanBlanksWide(const unsigned char* p,
                                                                   const unsigned char* e) {
  constexpr std::ptrdiff_t Round = 128;
  for (; e - p >= Round; p += Round) {
    __m256i any = _mm256_or_si256(_mm256_or_si256(NonBlanks32(p), NonBlanks32(p + 32)),
                                  _mm256_or_si256(NonBlanks32(p + 64), NonBlanks32(p + 96)));
    if (!_mm256_testz_si256(any, any)) break;
  }
  return SpanBlanksPortable(p, e);
}

#else

ScanWidth AskProcessor() { return ScanWidth::Portable; }

const unsigned char* SpanBlanksWide(const unsigned char* p, const unsigned char* e) {
  return SpanBlanksPortable(p, e);
}

#endif

}  // namespace

ScanWidth WidestScan() {
  static const ScanWidth widest = AskProcessor();
  return widest;
}

const unsigned char* SpanBlanks(const unsigned char* p, const unsigned char* e, ScanWidth width) {
  assert(width == ScanWidth::Portable || WidestScan() == ScanWidth::Wide);
  return width == ScanWidth::Wide ? SpanBlanksWide(p, e) : SpanBlanksPortable(p, e);
}

}  // namespace checklib
