// Checked text files: one byte of look-ahead over a buffered read; the end of data is the first
// byte 26 or the physical end. The loops that take many bytes run over the buffer.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "checklib.h"
#include "checkfile_take.h"

namespace checklib {

CheckFile InputFile;
CheckFile OutputFile;
CheckFile AnswerFile;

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

// The first byte in [p, e) that is not a blank (TAB, LF, CR, space), or e. Most runs, as between
// two tokens, end within a few bytes; a long one is tested 256 bytes at a time, in a loop written
// without an early exit so that compilers can vectorise it for whatever processor they build for.
const unsigned char* SpanBlanks(const unsigned char* p, const unsigned char* e) {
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
  Regular = Opened && S_ISREG(st.st_mode);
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

// Reads the next block into Buffer, with Pos on its first byte; Pos == Length when no data is left.
// The data ends before the block's first byte 26, after which nothing is ever read. With
// blanksFirst the blanks that open the block are taken, as NextChar calls, in the same pass that
// looks for the byte 26: a byte 26 is not a blank, so only the bytes after them are searched.
void CheckFile::Refill(bool blanksFirst) {
  assert(Pos == Length);
  Pos = Length = 0;
  if (Drained) return;
  long n;
  do n = ReadText(Buffer, BufferSize, Drained);
  while (n < 0 && errno == EINTR);
  if (n < 0) FileError(ResultFail, Cp866<"Ошибка чтения файла">);
  Length = static_cast<std::size_t>(n);
  if (blanksFirst) {
    Pos = static_cast<std::size_t>(SpanBlanks(Buffer, Buffer + Length) - Buffer);
    Consumed += static_cast<std::int64_t>(Pos);
  }
  if (auto* marker = static_cast<unsigned char*>(std::memchr(Buffer + Pos, EndMarker, Length - Pos))) {
    Length = static_cast<std::size_t>(marker - Buffer);
    Drained = true;
  }
}

void CheckFile::Advance() {
  if (Pos == Length) Refill(false);
  if (Pos < Length)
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
  if (set == Blanks) return SkipBlanks();
  TakeWhile(SpanIn(set), std::numeric_limits<std::uint64_t>::max(), IgnoreTaken);
}

// SkipChars(Blanks). A block that the blanks run past is read by Refill with blanksFirst, so that
// a tail of blanks is scanned once, not once for them and once for a byte 26.
void CheckFile::SkipBlanks() {
  if (AtEnd() || !IsBlank(static_cast<unsigned char>(Current))) return;
  assert(Pos >= 1 && Pos <= Length);
  std::size_t from = Pos - 1;  // Current, a blank
  Pos = static_cast<std::size_t>(SpanBlanks(Buffer + from, Buffer + Length) - Buffer);
  Consumed += static_cast<std::int64_t>(Pos - from);
  while (Pos == Length && !Drained) Refill(true);
  if (Pos < Length)
    Current = static_cast<char>(Buffer[Pos++]);
  else
    MarkEnd();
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
