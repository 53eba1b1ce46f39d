// The readers of words, lines and integers over a CheckFile. Bad data ends the check through
// FileError with code 2: a presentation error in the output, a failure in a jury file.
#include <algorithm>
#include <cstring>
#include <limits>

#include "checkfile.h"
#include "checkfile_take.h"

namespace checklib {

namespace {

constexpr std::uint64_t Unlimited = std::numeric_limits<std::uint64_t>::max();

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

// Lines are long runs between line ends, so the search goes through memchr a block at a time
// rather than testing a set byte by byte; the blocks keep the cost of a line with one kind of line
// end in proportion to the line, not to the range.
const unsigned char* SpanToLineEnd(const unsigned char* p, const unsigned char* e) {
  constexpr std::size_t Block = 256;
  while (p < e) {
    const unsigned char* blockEnd = p + std::min(Block, static_cast<std::size_t>(e - p));
    const unsigned char* end = blockEnd;
    if (const void* lf = std::memchr(p, Lf, static_cast<std::size_t>(end - p)))
      end = static_cast<const unsigned char*>(lf);
    if (const void* cr = std::memchr(p, Cr, static_cast<std::size_t>(end - p)))
      end = static_cast<const unsigned char*>(cr);
    if (end < blockEnd) return end;
    p = blockEnd;
  }
  return e;
}

// The one scan of the words a reader collects. The usual word lies in the buffer with the stop
// byte after it and is handed to use in place; any other is gathered run by run, as NextChar would
// take it, up to its 256th byte.
template <class Use>
auto CheckFile::TakeWord(const CharSet& stop, Use use) {
  auto take = [&](auto span) {
    std::basic_string_view<unsigned char> bytes = Buffered();
    const unsigned char* p = bytes.data();
    std::size_t room = std::min(bytes.size(), ShortString::Capacity + 1);
    auto n = static_cast<std::size_t>(span(p, p + room) - p);
    if (n < room) {  // at most 255 bytes, and a stop byte after them in the buffer
      TakeBuffered(n);
      return use(std::string_view(reinterpret_cast<const char*>(p), n));
    }
    ShortString word;
    TakeWhile(span, ShortString::Capacity, [&word](const unsigned char* run, std::size_t count) {
      word.Append(std::string_view(reinterpret_cast<const char*>(run), count));
    });
    if (!AtEnd() && !stop.Has(Current))
      FileError(ResultPe, Cp866<"Слишком длинная строка во входном файле">);
    return use(word.View());
  };
  return stop == LineEnds ? take(SpanToLineEnd) : take(SpanNotIn(stop));
}

ShortString CheckFile::ReadWord(const CharSet& skip, const CharSet& stop) {
  SkipChars(skip);
  return TakeWord(stop, [](std::string_view word) { return ShortString(word); });
}

ShortString CheckFile::ReadLine() {
  // A line skips nothing before it: its word is taken at once.
  ShortString line = TakeWord(LineEnds, [](std::string_view word) { return ShortString(word); });
  if (!AtEnd() && Current == Cr) NextChar();
  if (!AtEnd() && Current == Lf) NextChar();
  return line;
}

void CheckFile::SkipLine() {
  TakeWhile(SpanToLineEnd, Unlimited, IgnoreTaken);
  if (!AtEnd() && Current == Cr) NextChar();
  if (!AtEnd() && Current == Lf) NextChar();
}

// [+|-] ( digits | "$" hexdigits ): decimal within the 32-bit signed range; hexadecimal of at
// most 32 significant bits, read as signed and then negated in 32 bits for "-".
bool ParseLongInt(std::string_view token, std::int32_t& value) {
  bool negative = false;
  if (!token.empty() && (token[0] == '+' || token[0] == '-')) {
    negative = token[0] == '-';
    token.remove_prefix(1);
  }
  if (!token.empty() && token[0] == '$') {
    token.remove_prefix(1);
    if (token.empty()) return false;
    std::uint32_t bits = 0;
    for (char c : token) {
      int d = HexDigit(c);
      if (d < 0 || (bits >> 28) != 0) return false;
      bits = (bits << 4) | static_cast<std::uint32_t>(d);
    }
    if (negative) bits = 0u - bits;
    value = static_cast<std::int32_t>(bits);
    return true;
  }
  if (token.empty()) return false;
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  std::uint64_t magnitude = 0;
  for (char c : token) {
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    if (magnitude > limit) return false;
  }
  value = static_cast<std::int32_t>(negative ? 0 - magnitude : magnitude);
  return true;
}

std::int32_t CheckFile::ReadLongInt() {
  SkipBlanks<BlankKind::Line>();
  if (AtEnd()) FileError(ResultPe, Cp866<"Неожиданный конец файла, ожидалось целое число">);
  return TakeWord(Blanks, [this](std::string_view token) {
    std::int32_t value = 0;
    if (!ParseLongInt(token, value))
      FileError(ResultPe, Cp866<"Вместо \""> + ShortString(token) + Cp866<"\" ожидалось целое число">);
    return value;
  });
}

std::int16_t CheckFile::ReadInteger() {
  std::int32_t value = ReadLongInt();
  if (value < std::numeric_limits<std::int16_t>::min() ||
      value > std::numeric_limits<std::int16_t>::max())
    FileError(ResultPe, Cp866<"Слишком большое число (ожидалось Integer)">);
  return static_cast<std::int16_t>(value);
}

}  // namespace checklib
