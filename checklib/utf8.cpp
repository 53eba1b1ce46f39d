// UTF-8 beside CP866: the decoding of UTF-8 files into CP866 bytes as their buffer is filled, and
// the UTF-8 form of CP866 texts for terminals and testing systems. One table serves both ways.
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "blankscan.h"
#include "checkfile.h"
#include "texts.h"

namespace checklib {

namespace {

// The code points of CP866 bytes 128..255. ORDER CP866
constexpr char16_t Upper[128] = {
    u'А', u'Б', u'В', u'Г', u'Д', u'Е', u'Ж', u'З', u'И', u'Й', u'К', u'Л', u'М', u'Н', u'О', u'П',
    u'Р', u'С', u'Т', u'У', u'Ф', u'Х', u'Ц', u'Ч', u'Ш', u'Щ', u'Ъ', u'Ы', u'Ь', u'Э', u'Ю', u'Я',
    u'а', u'б', u'в', u'г', u'д', u'е', u'ж', u'з', u'и', u'й', u'к', u'л', u'м', u'н', u'о', u'п',
    u'░', u'▒', u'▓', u'│', u'┤', u'╡', u'╢', u'╖', u'╕', u'╣', u'║', u'╗', u'╝', u'╜', u'╛', u'┐',
    u'└', u'┴', u'┬', u'├', u'─', u'┼', u'╞', u'╟', u'╚', u'╔', u'╩', u'╦', u'╠', u'═', u'╬', u'╧',
    u'╨', u'╤', u'╥', u'╙', u'╘', u'╒', u'╓', u'╫', u'╪', u'┘', u'┌', u'█', u'▄', u'▌', u'▐', u'▀',
    u'р', u'с', u'т', u'у', u'ф', u'х', u'ц', u'ч', u'ш', u'щ', u'ъ', u'ы', u'ь', u'э', u'ю', u'я',
    u'Ё', u'ё', u'Є', u'є', u'Ї', u'ї', u'Ў', u'ў', u'°', u'∙', u'·', u'√', u'№', u'¤', u'■', u'\u00A0',
};

// The way back: every code point of the table lies in one of these two ranges; 0 is "not held".
constexpr char32_t LowFirst = 0x80, LowEnd = 0x800;     // Latin-1 signs and Cyrillic
constexpr char32_t HighFirst = 0x2000, HighEnd = 0x2600;  // signs and box drawing

struct ReverseTables {
  std::array<unsigned char, LowEnd - LowFirst> Low{};
  std::array<unsigned char, HighEnd - HighFirst> High{};
};

constexpr ReverseTables Reverse = [] {
  ReverseTables t;
  for (unsigned b = 0; b < 128; ++b) {
    char32_t c = Upper[b];
    if (c >= LowFirst && c < LowEnd)
      t.Low[c - LowFirst] = static_cast<unsigned char>(0x80 + b);
    else if (c >= HighFirst && c < HighEnd)
      t.High[c - HighFirst] = static_cast<unsigned char>(0x80 + b);
    else
      NotInCp866();  // a table entry outside both ranges: the ranges must grow
  }
  return t;
}();

// The CP866 byte of a code point at or above 0x80, or 0 when CP866 cannot hold it.
unsigned char Cp866Of(char32_t c) {
  if (c >= LowFirst && c < LowEnd) return Reverse.Low[c - LowFirst];
  if (c >= HighFirst && c < HighEnd) return Reverse.High[c - HighFirst];
  return 0;
}

static_assert(Reverse.Low[U'А' - LowFirst] == 0x80 && Reverse.Low[U'я' - LowFirst] == 0xEF);
static_assert(Reverse.Low[U'Ё' - LowFirst] == 0xF0 && Reverse.High[U'■' - HighFirst] == 0xFE);

constexpr char32_t ByteOrderMark = 0xFEFF;

// Whether the n bytes at p are all ASCII: one OR over them, in a loop compilers may vectorise.
bool AllAscii(const unsigned char* p, std::size_t n) {
  unsigned char any = 0;
  for (std::size_t i = 0; i < n; ++i) any |= p[i];
  return any < 0x80;
}

// The length of the run of ASCII bytes at the start of [p, p + n), tested a block at a time.
std::size_t AsciiRun(const unsigned char* p, std::size_t n) {
  constexpr std::size_t Block = 256;
  std::size_t i = 0;
  while (i + Block <= n && AllAscii(p + i, Block)) i += Block;
  while (i < n && p[i] < 0x80) ++i;
  return i;
}

// The rules of a well-formed sequence after its lead byte: how many bytes follow, the bits the
// lead gives, and the range of the first following byte (the others are 80..BF). Need 0: the
// byte cannot begin a sequence.
struct Lead {
  int Need = 0;
  char32_t Bits = 0;
  unsigned char Low = 0x80, High = 0xBF;
};

Lead LeadOf(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return {1, b & 0x1Fu};
  if (b == 0xE0) return {2, 0, 0xA0, 0xBF};  // no overlong forms
  if (b == 0xED) return {2, 0xD, 0x80, 0x9F};  // no surrogates
  if (b >= 0xE1 && b <= 0xEF) return {2, b & 0x0Fu};
  if (b == 0xF0) return {3, 0, 0x90, 0xBF};
  if (b == 0xF4) return {3, 4, 0x80, 0x8F};  // nothing past U+10FFFF
  if (b >= 0xF1 && b <= 0xF3) return {3, b & 0x07u};
  return {};
}

// The sequence at the start of the n bytes at p, n at least 1: its code point when it is well
// formed. A malformed one ends before the byte that broke it; Cut tells that the end of the n
// bytes came before the sequence did.
struct Sequence {
  char32_t Code = 0;
  std::size_t Length = 0;
  bool Complete = false;
  bool Cut = false;
};

Sequence ReadSequence(const unsigned char* p, std::size_t n) {
  Lead lead = LeadOf(p[0]);
  Sequence s{lead.Bits, 1};
  int got = 0;
  while (got < lead.Need && s.Length < n) {
    unsigned char b = p[s.Length];
    if (b < (got == 0 ? lead.Low : 0x80) || b > (got == 0 ? lead.High : 0xBF)) break;
    s.Code = (s.Code << 6) | (b & 0x3Fu);
    ++s.Length;
    ++got;
  }
  s.Complete = lead.Need > 0 && got == lead.Need;
  s.Cut = lead.Need > 0 && !s.Complete && s.Length == n;
  return s;
}

}  // namespace

std::size_t PutCarried(const Utf8Decoder& decoder, unsigned char* bytes) {
  std::memcpy(bytes, decoder.Held.data(), decoder.Carried);
  return decoder.Carried;
}

DecodedChunk DecodeUtf8(Utf8Decoder& decoder, unsigned char* bytes, std::size_t length, bool end) {
  // The chunk begins with the bytes the decoder carries, as PutCarried put them there.
  assert(bytes != nullptr || length == 0);
  assert(decoder.Carried <= decoder.Held.size() && length >= decoder.Carried &&
         std::equal(decoder.Held.begin(), decoder.Held.begin() + decoder.Carried, bytes));
  std::size_t in = 0, out = 0;
  DecodedChunk chunk{0, SIZE_MAX, SIZE_MAX};
  decoder.Carried = 0;
  // Every output byte stands for at least one input byte, so out never passes in.
  while (in < length) {
    std::size_t run = AsciiRun(bytes + in, length - in);
    if (run > 0) {
      if (out != in) std::memmove(bytes + out, bytes + in, run);
      in += run;
      out += run;
      decoder.PastStart = true;
      continue;
    }
    Sequence sequence = ReadSequence(bytes + in, length - in);
    if (sequence.Cut && !end) {
      decoder.Carried = static_cast<std::uint8_t>(length - in);
      std::memcpy(decoder.Held.data(), bytes + in, decoder.Carried);
      break;
    }
    in += sequence.Length;
    bool first = !decoder.PastStart;
    decoder.PastStart = true;
    if (!sequence.Complete) {
      if (chunk.FirstMalformed == SIZE_MAX) chunk.FirstMalformed = out;
      bytes[out++] = ReplacementByte;
    } else if (sequence.Code == ByteOrderMark && first) {
      continue;
    } else if (unsigned char b = Cp866Of(sequence.Code); b != 0) {
      bytes[out++] = b;
    } else {
      if (chunk.FirstOutside == SIZE_MAX) chunk.FirstOutside = out;
      bytes[out++] = ReplacementByte;
    }
  }
  chunk.Length = out;
  chunk.FirstMalformed = std::min(chunk.FirstMalformed, out);
  chunk.FirstOutside = std::min(chunk.FirstOutside, out);
  return chunk;
}

namespace {

// Appends a given name's bytes to UTF-8 text: its well-formed sequences as they are, each
// malformed one as '?'. With cut (the 255-byte limit ended the name there) a sequence that the
// end cuts is dropped, so that the text ends at that character's start.
void AppendVerbatim(std::string& out, std::string_view bytes, bool cut) {
  auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t i = 0; i < bytes.size();) {
    if (p[i] < 0x80) {
      out += bytes[i++];
      continue;
    }
    Sequence sequence = ReadSequence(p + i, bytes.size() - i);
    if (sequence.Cut && cut) return;
    if (sequence.Complete)
      out += bytes.substr(i, sequence.Length);
    else
      out += '?';
    i += sequence.Length;
  }
}

// The CP866 byte b in UTF-8.
void AppendCp866(std::string& out, unsigned char b) {
  if (b < 0x80) {
    out += static_cast<char>(b);
    return;
  }
  char16_t c = Upper[b - 0x80];
  if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  }
  out += static_cast<char>(0x80 | (c & 0x3F));
}

}  // namespace

std::string CmsMessageText(std::string_view utf8) {
  auto refused = [](char32_t c) { return c <= 0x08 || (c >= 0x0A && c <= 0x1F) || (c >= 0x7F && c <= 0xBF); };
  std::string out;
  out.reserve(utf8.size());
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  std::size_t i = 0;
  while (i < utf8.size()) {
    if (p[i] < 0x80) {
      out += refused(p[i]) ? '?' : static_cast<char>(p[i]);
      ++i;
      continue;
    }
    Sequence s = ReadSequence(p + i, utf8.size() - i);
    if (s.Complete && !refused(s.Code))
      out.append(utf8.substr(i, s.Length));
    else
      out += '?';
    i += s.Length;
  }
  return out;
}

std::string Cp866ToUtf8(std::string_view text, std::span<const std::string> verbatim) {
  std::string out;
  out.reserve(text.size() * 2);
  // Only a text that fills the limit can end in a name that the limit cut.
  bool full = text.size() == ShortString::Capacity;
  std::size_t i = 0;
  while (i < text.size()) {
    std::string_view rest = text.substr(i);
    std::size_t kept = 0;
    bool cut = false;
    for (const std::string& name : verbatim) {
      std::string_view n = name;
      if (AsciiRun(reinterpret_cast<const unsigned char*>(n.data()), n.size()) == n.size())
        continue;  // an ASCII name reads the same either way
      if (rest.starts_with(n) && (n.size() > kept || (n.size() == kept && cut))) {
        kept = n.size();
        cut = false;
      } else if (full && rest.size() < n.size() && n.starts_with(rest) && rest.size() > kept) {
        kept = rest.size();
        cut = true;
      }
    }
    if (kept > 0) {
      AppendVerbatim(out, rest.substr(0, kept), cut);
      i += kept;
    } else {
      AppendCp866(out, static_cast<unsigned char>(text[i++]));
    }
  }
  return out;
}

std::string OutwardText(std::string_view cp866, TextEncoding to, std::span<const std::string> verbatim) {
  return to == TextEncoding::Utf8 ? Cp866ToUtf8(cp866, verbatim) : std::string(cp866);
}

std::string Cp866Name(std::string_view utf8) {
  auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    if (p[i] < 0x80) {
      out += utf8[i++];
      continue;
    }
    Sequence sequence = ReadSequence(p + i, utf8.size() - i);
    i += sequence.Length;
    unsigned char b = sequence.Complete ? Cp866Of(sequence.Code) : 0;
    out += b != 0 ? static_cast<char>(b) : '?';
  }
  return out;
}

void CheckFile::MalformedReached() {
  FileError(ResultFail, Cp866<"Символ UTF-8 неверен">);
}

bool WellFormedUtf8(std::string_view text) {
  auto* p = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t i = 0; i < text.size();) {
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    Sequence sequence = ReadSequence(p + i, text.size() - i);
    if (!sequence.Complete) return false;
    i += sequence.Length;
  }
  return true;
}

long CheckFile::ReadText(unsigned char* buffer, std::size_t size, bool& drained, std::size_t* leadingBlanks) {
  // Room for a sequence the decoder carries (3 bytes at most) and at least one byte read after it.
  assert(buffer != nullptr && size >= 4);
  // A regular file gives less than was asked only at its end, so no read is spent to learn it.
  auto last = [&](long n, std::size_t asked) {
    return n == 0 || (Regular && static_cast<std::size_t>(n) < asked);
  };
  // Blanks are ASCII and decode to themselves. They are spanned at the widest: a caller asks for
  // them only for a run that has crossed into a new block.
  auto blanksAt = [&](std::size_t n) -> std::size_t {
    if (!leadingBlanks) return 0;
    *leadingBlanks = static_cast<std::size_t>(SpanBlanks<LineBlanks>(buffer, buffer + n, WidestScan()) - buffer);
    return *leadingBlanks;
  };
  if (!Decoder.Active) {
    long n = ReadSource(buffer, size);
    drained = n >= 0 && last(n, size);
    blanksAt(n > 0 ? static_cast<std::size_t>(n) : 0);
    return n;
  }
  if (MalformedNext) MalformedReached();
  for (;;) {
    std::size_t carried = PutCarried(Decoder, buffer);
    long n = ReadSource(buffer + carried, size - carried);
    if (n < 0) return -1;  // the carried bytes stay in the decoder for the next try
    drained = last(n, size - carried);
    // The bytes of a carried sequence are no blanks, so with one pending nothing is spanned.
    std::size_t raw = carried + static_cast<std::size_t>(n);
    std::size_t blanks = blanksAt(raw);
    if (blanks > 0) Decoder.PastStart = true;  // a byte-order mark after them is a character
    unsigned char* rest = buffer + blanks;
    DecodedChunk chunk = DecodeUtf8(Decoder, rest, raw - blanks, drained);
    // What follows a byte 26 is never read: neither a fault nor a character of the data.
    auto inData = [&](std::size_t offset) {
      return offset < chunk.Length && std::memchr(rest, EndMarker, offset) == nullptr;
    };
    // A jury file's malformed sequence is a fault only once a reader takes it: the bytes before
    // it are given with one ReplacementByte standing for it, the last byte of the chunk, so that
    // the look-ahead may rest on it; taking it reads past the chunk, and that read fails.
    bool malformed = Role != RoleOutput && inData(chunk.FirstMalformed);
    std::size_t given = malformed ? chunk.FirstMalformed : chunk.Length;
    if (chunk.FirstOutside < given && inData(chunk.FirstOutside)) OutsideCp866 = true;
    if (!malformed && inData(chunk.FirstMalformed)) MalformedRead = true;
    std::size_t length = blanks + given;
    if (malformed) {
      MalformedNext = true;
      drained = false;
      buffer[length] = ReplacementByte;
      return static_cast<long>(length + 1);
    }
    // A chunk that was all byte-order mark or all carried gives nothing yet: read on.
    if (length > 0 || drained) return static_cast<long>(length);
  }
}

}  // namespace checklib
