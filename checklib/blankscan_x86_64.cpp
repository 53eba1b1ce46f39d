// The blank scan's part for x86-64: the processor probe and the 32-byte path.
#include <cpuid.h>
#include <immintrin.h>

#include <cstdint>

#include "blankscan.h"

namespace checklib {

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

namespace {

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

// 128 bytes a round while they are all blanks, each 32-byte load from an address that is a
// multiple of 32; the round that holds a non-blank, and the last bytes, are left to the portable
// loop.
template <const BlankSet& Set>
__attribute__((target("avx2"))) const unsigned char* SpanBlanksAvx2(const unsigned char* p,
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

}  // namespace

// Called only where WidestScan() is Wide, so the 32-byte code runs only where it may.
template <const BlankSet& Set>
const unsigned char* SpanBlanksWide(const unsigned char* p, const unsigned char* e) {
  return SpanBlanksAvx2<Set>(p, e);
}

template const unsigned char* SpanBlanksWide<LineBlanks>(const unsigned char*, const unsigned char*);
template const unsigned char* SpanBlanksWide<TabsAndSpaces>(const unsigned char*, const unsigned char*);

}  // namespace checklib
