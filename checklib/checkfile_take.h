// The one workhorse behind the loops that take many bytes of a CheckFile: it scans runs of the
// buffer instead of calling NextChar once a byte, and leaves the same state NextChar would.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "checkfile.h"

namespace checklib {

// Span functions: the first byte in [p, e) that the loop does not take, or e.
inline auto SpanIn(const CharSet& set) {
  return [&set](const unsigned char* p, const unsigned char* e) {
    while (p < e && set.Has(static_cast<char>(*p))) ++p;
    return p;
  };
}
inline auto SpanNotIn(const CharSet& set) {
  return [&set](const unsigned char* p, const unsigned char* e) {
    while (p < e && !set.Has(static_cast<char>(*p))) ++p;
    return p;
  };
}
inline void IgnoreTaken(const unsigned char*, std::size_t) {}

// Takes bytes while span keeps them, at most limit of them, as that many NextChar calls would,
// and hands every run taken to sink(bytes, count). Returns how many were taken; Current is then
// the first byte not taken, or EndMarker.
template <class Span, class Sink>
std::uint64_t CheckFile::TakeWhile(Span span, std::uint64_t limit, Sink sink) {
  std::uint64_t taken = 0;
  while (taken < limit && !AtEnd()) {
    // Current is the byte just before Pos: the run starts with it.
    const unsigned char* from = Buffer + Pos - 1;
    std::uint64_t room = std::min<std::uint64_t>(limit - taken, Length - (Pos - 1));
    const unsigned char* to = span(from, from + room);
    assert(from <= to && to <= from + room);
    std::size_t n = static_cast<std::size_t>(to - from);
    if (n == 0) break;
    sink(from, n);
    taken += n;
    Consumed += static_cast<std::int64_t>(n);
    Pos = static_cast<std::size_t>(to - Buffer);
    Advance();
  }
  return taken;
}

}  // namespace checklib
