// The blank scan: the one file of the library that names a processor. The portable loop runs
// everywhere; on x86-64 a 32-byte path takes over the long runs once the processor is known to
// run it. The processor is asked on first need, never at start-up.
#include "blankscan.h"

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "checklib.h"

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace checklib {

namespace {

static_assert([] {
  for (int b = 0; b < 256; ++b)
    if (LineBlanks.Has(static_cast<unsigned char>(b)) != Blanks.Has(static_cast<char>(b))) return false;
  return true;
}());

// All ones for a member of Set, zero for any other byte: one comparison a member, in a form that
// vectorises.
template <const BlankSet& Set>
constexpr unsigned char BlankMask(unsigned char c) {
  unsigned char mask = 0;
  for (std::uint8_t i = 0; i < Set.Count; ++i) mask |= static_cast<unsigned char>(-(c == Set.Members[i]));
  return mask;
}

// The long runs, 256 bytes at a time, in a loop written without an early exit so that compilers
// can vectorise it for whatever processor they build for; the block that holds a non-blank, and
// the last bytes, byte by byte.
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

// Zero bytes where the 32 bytes at p are members of Set. A member is the byte that a lookup by
// its low four bits gives back; the lookup answers 0 for a byte from 128 up, and for low bits that
// no member has a byte with other low bits, and neither equals a byte it answers for.
template <const BlankSet& Set>
__attribute__((target("avx2"))) inline __m256i NonBlanks32(const unsigned char* p) {
  const auto& t = Set.ByLowBits;
  const __m128i half = _mm_setr_epi8(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9], t[10], t[11],
                                     t[12], t[13], t[14], t[15]);
  const __m256i byLowBits = _mm256_broadcastsi128_si256(half);
  __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  return _mm256_xor_si256(_mm256_shuffle_epi8(byLowBits, v), v);
}

// 128 bytes a round while they are all blanks, from a 32-byte boundary so that no load straddles
// two cache lines; the round that holds a non-blank, and the last bytes, are left to the portable
// loop.
template <const BlankSet& Set>
__attribute__((target("avx2"))) const unsigned char* SpanBlanksWide(const unsigned char* p,
                                                                   const unsigned char* e) {
  constexpr std::ptrdiff_t Round = 128;
  for (; p < e && reinterpret_cast<std::uintptr_t>(p) % 32 != 0; ++p)
    if (!Set.Has(*p)) return p;
  for (; e - p >= Round; p += Round) {
    __m256i any = _mm256_or_si256(_mm256_or_si256(NonBlanks32<Set>(p), NonBlanks32<Set>(p + 32)),
                                  _mm256_or_si256(NonBlanks32<Set>(p + 64), NonBlanks32<Set>(p + 96)));
    if (!_mm256_testz_si256(any, any)) break;
  }
  return SpanBlanksPortable<Set>(p, e);
}

#else

ScanWidth AskProcessor() { return ScanWidth::Portable; }

template <const BlankSet& Set>
const unsigned char* SpanBlanksWide(const unsigned char* p, const unsigned char* e) {
  return SpanBlanksPortable<Set>(p, e);
}

#endif

}  // namespace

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
