// Checked text files: one byte of look-ahead over a buffered read; the end of data is the first
// byte 26 or the physical end. The loops that take many bytes run over the buffer.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "checklib.h"
#include "checkfile_take.h"

namespace checklib {

CheckFile InputFile;
CheckFile OutputFile;
CheckFile AnswerFile;

namespace {


const unsigned char* SpanBlanksBytewise(const unsigned char* p, const unsigned char* e) {
  while (p < e && Blanks.Has(static_cast<char>(*p))) ++p;
  return p;
}

#if defined(__x86_64__)
// Blank runs are skipped 32 bytes at a time where the processor has AVX2, 16 at a time else.
__attribute__((target("avx2"))) inline unsigned BlankMask32(const unsigned char* q) {
  __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
  __m256i b = _mm256_or_si256(
      _mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8(Tab)),
                      _mm256_cmpeq_epi8(v, _mm256_set1_epi8(Lf))),
      _mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8(Cr)),
                      _mm256_cmpeq_epi8(v, _mm256_set1_epi8(Space))));
  return static_cast<unsigned>(_mm256_movemask_epi8(b));
}

__attribute__((target("avx2"))) const unsigned char* SpanBlanksAvx2(const unsigned char* p,
                                                                    const unsigned char* e) {
  for (; e - p >= 64; p += 64) {
    unsigned lo = BlankMask32(p), hi = BlankMask32(p + 32);
    if ((lo & hi) != 0xFFFFFFFFu) {
      if (lo != 0xFFFFFFFFu) return p + __builtin_ctz(~lo);
      return p + 32 + __builtin_ctz(~hi);
    }
  }
  return SpanBlanksBytewise(p, e);
}
#endif

const unsigned char* SpanBlanksSse2(const unsigned char* p, const unsigned char* e) {
#if defined(__SSE2__)
  const __m128i tab = _mm_set1_epi8(Tab), lf = _mm_set1_epi8(Lf);
  const __m128i cr = _mm_set1_epi8(Cr), space = _mm_set1_epi8(Space);
  for (; e - p >= 16; p += 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i blank = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, tab), _mm_cmpeq_epi8(v, lf)),
                                 _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, space)));
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(blank));
    if (mask != 0xFFFF) return p + __builtin_ctz(~mask);
  }
#endif
  return SpanBlanksBytewise(p, e);
}

using SpanFunction = const unsigned char* (*)(const unsigned char*, const unsigned char*);

// The first byte in [p, e) that is not a blank (TAB, LF, CR, space), or e.
const unsigned char* SpanBlanks(const unsigned char* p, const unsigned char* e) {
#if defined(__x86_64__)
  static const SpanFunction span = __builtin_cpu_supports("avx2") ? SpanBlanksAvx2 : SpanBlanksSse2;
  return span(p, e);
#else
  return SpanBlanksSse2(p, e);
#endif
}

}  // namespace

void CheckFile::OpenCheckFile(std::string_view path, std::uint8_t role) {
  Name = ShortString(path);
  Role = role;
  std::string whole(path);
  Source = open(whole.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st{};
  if (Source >= 0 && (fstat(Source, &st) != 0 || S_ISDIR(st.st_mode))) {
    close(Source);  // a directory has no text to read: it counts as a file that did not open
    Source = -1;
  }
  Opened = Source >= 0;
  if (!Opened) {
    // The contestant is blamed for a missing output, the check for a missing jury file.
    ShortString missing = Cp866<"Отсутствует файл "> + Name;
    if (Role == RoleOutput) FileError(ResultPe, missing);
    Finish(ResultFail, missing);
  }
  Pos = Length = 0;
  Drained = false;
  Decoder = Utf8Decoder{.Active = CallProtocol.Files == TextEncoding::Utf8};
  Current = Space;
  NextChar();  // the space is dropped; the first byte, or EndMarker, is left in Current
}

void CheckFile::CloseCheckFile() {
  if (Opened) close(Source);
  Opened = false;
}

void CheckFile::FileError(VerdictCode code, const ShortString& message) {
  if (Role == RoleOutput) Finish(code, message);
  Finish(ResultFail, message + " (" + Name + ")");
}

// Reads the next block into Buffer. False once there is no more data: the physical end, or a
// byte 26, after which nothing is ever read.
bool CheckFile::Refill() {
  if (Drained) return false;
  ssize_t n;
  do n = read(Source, Buffer, BufferSize);
  while (n < 0 && errno == EINTR);
  if (n < 0) FileError(ResultFail, Cp866<"Ошибка чтения файла">);
  Pos = 0;
  Length = static_cast<std::size_t>(n);
  if (n == 0) Drained = true;
  if (auto* marker = static_cast<unsigned char*>(std::memchr(Buffer, EndMarker, Length))) {
    Length = static_cast<std::size_t>(marker - Buffer);
    Drained = true;
  }
  return Length > 0;
}

void CheckFile::Advance() {
  if (Pos < Length || Refill())
    Current = static_cast<char>(Buffer[Pos++]);
  else
    MarkEnd();
}

// NextChar with Current at EndMarker: nothing moves.
char CheckFile::NextCharAtEnd() {
  if constexpr (!Counting) FileError(ResultFail, Cp866<"Чтение после конца файла">);
  return EndMarker;
}

void CheckFile::SkipChars(const CharSet& set) {
  if (set == Blanks) {
    TakeWhile(SpanBlanks, std::numeric_limits<std::uint64_t>::max(), IgnoreTaken);
    return;
  }
  TakeWhile(SpanIn(set), std::numeric_limits<std::uint64_t>::max(), IgnoreTaken);
}

bool CheckFile::SeekEnd() {
  SkipChars(Blanks);
  return AtEnd();
}

void CheckFile::SkipRest() {
  auto all = [](const unsigned char*, const unsigned char* e) { return e; };
  TakeWhile(all, std::numeric_limits<std::uint64_t>::max(), IgnoreTaken);
}

}  // namespace checklib
