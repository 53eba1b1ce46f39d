// The scan over runs of blanks under CheckFile::SkipBlanks, for the library's blanks and for
// formulacheck's TABs and spaces alike, and under a blank tail's refills: one scan for every set
// of blanks the programs skip, a portable loop, and on a processor that runs 32-byte vector code a
// wider path for long runs, chosen when first needed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

namespace checklib {

[[noreturn]] inline void NotABlankSet() { std::abort(); }  // not constexpr: a compile-time error

// A set of blanks the scan can serve: ASCII bytes whose low four bits all differ, so that the
// 32-byte path tells by one lookup by those bits whether a byte is a member. Made at compile time.
// Has compares a byte with each member: a test of two or four comparisons, with no table to read,
// for a loop that tests every byte of a word.
struct BlankSet {
  std::array<unsigned char, 4> Members{};
  std::uint8_t Count = 0;
  // The member whose low four bits are the index; an index no member has holds a byte with other
  // low bits, which therefore equals no byte that looks it up.
  std::array<unsigned char, 16> ByLowBits{};

  consteval BlankSet(std::initializer_list<char> members) {
    for (std::uint8_t i = 0; i < 16; ++i) ByLowBits[i] = i ^ 1u;
    for (char m : members) {
      auto b = static_cast<unsigned char>(m);
      bool taken = (ByLowBits[b & 15] & 15) == (b & 15);
      if (b >= 0x80 || Count == Members.size() || taken) NotABlankSet();
      Members[Count++] = b;
      ByLowBits[b & 15] = b;
    }
  }
  constexpr bool Has(unsigned char c) const {
    bool member = false;
    for (std::uint8_t i = 0; i < Count; ++i) member |= c == Members[i];
    return member;
  }
};

// The sets the programs skip in runs; the scan is built for these alone.
inline constexpr BlankSet LineBlanks{'\t', '\n', '\r', ' '};  // the library's Blanks
inline constexpr BlankSet TabsAndSpaces{'\t', ' '};           // the blanks within a line

enum class ScanWidth : std::uint8_t { Portable, Wide };

// Wide when this processor and its operating system run 32-byte vector code, else Portable.
// The first call asks the processor and later calls reuse its answer, so a run that never scans
// a long stretch of blanks never asks.
ScanWidth WidestScan();

// SpanBlanks past its first ShortRun bytes: the block loops.
template <const BlankSet& Set>
const unsigned char* SpanLongBlanks(const unsigned char* p, const unsigned char* e, ScanWidth width);

// The first byte in [p, e) that is not in Set, or e. Wide may be given only where WidestScan()
// is Wide; both widths give the same result. A short run, the usual one between two words, ends
// here; a longer one goes on in blocks.
template <const BlankSet& Set>
inline const unsigned char* SpanBlanks(const unsigned char* p, const unsigned char* e, ScanWidth width) {
  constexpr std::ptrdiff_t ShortRun = 16;
  const unsigned char* first = e - p > ShortRun ? p + ShortRun : e;
  while (p < first && Set.Has(*p)) ++p;
  if (p < first || p == e) return p;
  return SpanLongBlanks<Set>(p, e, width);
}

// The parts that SpanLongBlanks is made of, each built for LineBlanks and TabsAndSpaces. The
// first runs everywhere; the other two come from one source for each processor family that CMake
// chooses (blankscan_x86_64.cpp, and blankscan_other.cpp, where the scan is always Portable).
template <const BlankSet& Set>
const unsigned char* SpanBlanksPortable(const unsigned char* p, const unsigned char* e);
ScanWidth AskProcessor();  // WidestScan's answer, asked anew
template <const BlankSet& Set>
const unsigned char* SpanBlanksWide(const unsigned char* p, const unsigned char* e);

}  // namespace checklib
