// Checked text files: one byte of look-ahead over a buffered read; the end of data is the first
// byte 26 or the physical end. The loops that take many bytes run over the buffer.
#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "blankscan.h"
#include "checkfile.h"
#include "checkfile_take.h"
#include "portable.h"
#include "platform.h"
#include "standardinput.h"

namespace checklib {

// The blank scan serves the readers' Blanks through its own set: the two hold the same bytes.
static_assert([] {
  for (int b = 0; b < 256; ++b)
    if (LineBlanks.Has(static_cast<unsigned char>(b)) != Blanks.Has(static_cast<char>(b))) return false;
  return true;
}());

CheckFile InputFile;
CheckFile OutputFile;
CheckFile AnswerFile;

void CheckFile::OpenCheckFile(std::string_view path, std::uint8_t role, TextEncoding encoding,
                              bool keep) {
  Name = ShortString(platform::NameInCp866(path));
  Role = role;
  if (keep && HoldsStream(role)) {
    Source = RewindStream(role);
    Opened = true;
    Regular = false;
    Kind = SourceKind::KeptStream;
    return Begin(encoding);
  }
  Source = platform::OpenForReading(std::string(path), Regular);
  Opened = Source != platform::NoFile;  // a directory counts as a file that did not open
  if (!Opened) {
    // The contestant is blamed for a missing output, the check for a missing jury file.
    ShortString missing = Cp866<"Отсутствует файл "> + Name;
    if (Role == RoleOutput) FileError(ResultPe, missing);
    Finish(ResultFail, missing);
  }
  Kind = SourceKind::Descriptor;
  if (keep && !Regular) {
    HoldStream(role, Source);
    Kind = SourceKind::KeptStream;
  }
  Begin(encoding);
}

void CheckFile::OpenStandardInput(std::uint8_t role, bool keep, TextEncoding encoding) {
  Name = ShortString(StandardInputPath);
  Role = role;
  bool kept = false;
  Source = StandardInputSource(role, keep, Regular, kept);
  Opened = Source != platform::NoFile;
  if (!Opened) Finish(ResultFail, Cp866<"Стандартный ввод не открыт">);
  Kind = kept ? SourceKind::KeptStream : SourceKind::Descriptor;
  Begin(encoding);
}

void CheckFile::OpenCheckFileInMemory(std::string_view bytes, std::uint8_t role,
                                      TextEncoding encoding, std::string_view shownName) {
  Name = ShortString(shownName);
  Role = role;
  Opened = true;
  Regular = true;  // a short read is the end of the bytes
  Kind = SourceKind::Memory;
  MemoryNext = bytes.data();
  MemoryLeft = bytes.size();
  Begin(encoding);
}

// Starts the reading of Source, just opened: the first byte, or EndMarker, in Current.
void CheckFile::Begin(TextEncoding encoding) {
  Pos = Length = 0;
  Drained = MalformedNext = OutsideCp866 = MalformedRead = ExactFormat = false;
  ExactLineEnds = LineEndForm::OnlyLf;
  Counted = {};
  Decoder = Utf8Decoder{.Active = encoding == TextEncoding::Utf8};
  Current = Space;
  NextChar();  // the space is dropped; the first byte, or EndMarker, is left in Current
}

// The one place where the sources differ: every read of a file, whatever its source, comes here
// once its buffered bytes are taken.
long CheckFile::ReadSource(unsigned char* buffer, std::size_t size) {
  switch (Kind) {
    case SourceKind::Memory:
      return ReadMemory(buffer, size);
    case SourceKind::KeptStream:
      if (long n = ReadKeptStream(Role, buffer, size); n != KeepFailed) return n;
      FailToKeep();
    case SourceKind::Descriptor:
      break;
  }
  return platform::ReadSome(Source, buffer, size);
}

long CheckFile::ReadMemory(unsigned char* buffer, std::size_t size) {
  std::size_t n = std::min(size, MemoryLeft);
  if (n > 0) std::memcpy(buffer, MemoryNext, n);
  MemoryNext += n;
  MemoryLeft -= n;
  return static_cast<long>(n);
}

void CheckFile::CloseCheckFile() {
  // A failure to close is no concern of a reader. A held stream stays open for the next opening.
  if (Opened && Kind == SourceKind::Descriptor) platform::CloseFile(Source);
  Opened = false;
  MemoryNext = nullptr;
  MemoryLeft = 0;
}

void CheckFile::FailToKeep() {
  if (Name.View() == StandardInputPath)
    Finish(ResultFail, Cp866<"Невозможно сохранить стандартный ввод во временном файле">);
  Finish(ResultFail, Cp866<"Невозможно сохранить во временном файле файл "> + Name);
}

void CheckFile::FileError(VerdictCode code, const ShortString& message) {
  if (Role == RoleOutput) Finish(code, message);
  Finish(ResultFail, message + " (" + Name + ")");
}

// Reads the next block into Buffer, with Pos on its first byte; Pos == Length when no data is left.
// The data ends before the block's first byte 26, after which nothing is ever read. With
// blanksFirst the blanks that open the block are taken, as NextChar calls, in the same pass that
// looks for the byte 26: a byte 26 is not a blank, so only the bytes after them are searched. ReadText
// spans them, so that in a UTF-8 file they are not decoded.
void CheckFile::Refill(bool blanksFirst) {
  assert(Pos == Length);
  if (!CountsNoLines) Counted.Count(Buffer, Length);  // the block leaves the buffer: counted once
  Pos = Length = 0;
  if (Drained) return;
  std::size_t blanks = 0;
  long n = ReadText(Buffer, BufferSize, Drained, blanksFirst ? &blanks : nullptr);
  if (n < 0) FileError(ResultFail, Cp866<"Ошибка чтения файла">);
  Length = static_cast<std::size_t>(n);
  Pos = blanks;
  Consumed += static_cast<std::int64_t>(blanks);
  if (auto* marker = static_cast<unsigned char*>(std::memchr(Buffer + Pos, EndMarker, Length - Pos))) {
    Length = static_cast<std::size_t>(marker - Buffer);
    Drained = true;
  }
}

namespace {

bool IsLineEnd(unsigned char c) { return c == Cr || c == Lf; }

}  // namespace

// One pass in blocks of 240 bytes, each judged whole, with no exit inside a block: a
// CR ends a line, an LF ends one unless the byte before it is a CR, and the column restarts after
// either. A block's line ends are counted in one byte, which 240 cannot overflow, and the last
// block holding a line end is kept, so that only that block is searched for the last line end. A
// block whose count is 0 holds a line end only when it begins with the LF of a CR LF.
void LineCounter::Count(const unsigned char* bytes, std::size_t n) {
  if (n == 0) return;
  constexpr std::size_t Block = 240;
  auto endsAt = [bytes](std::size_t i) -> unsigned char {
    return static_cast<unsigned char>((bytes[i] == Cr) | ((bytes[i] == Lf) & (bytes[i - 1] != Cr)));
  };
  std::int64_t ends = (bytes[0] == Cr) | (bytes[0] == Lf && !AfterCr);
  std::size_t afterLastEnd = IsLineEnd(bytes[0]) ? 1 : 0;  // 0: no line end met
  std::size_t lastBlock = 0;                               // 0: no block holds a line end
  std::size_t i = 1;
  for (; n - i >= Block; i += Block) {
    unsigned char inBlock = 0;
    for (std::size_t j = 0; j < Block; ++j) inBlock = static_cast<unsigned char>(inBlock + endsAt(i + j));
    ends += inBlock;
    if (inBlock != 0 || bytes[i] == Lf) lastBlock = i;
  }
  if (lastBlock != 0) {
    std::size_t end = lastBlock + Block;
    while (!IsLineEnd(bytes[end - 1])) --end;
    afterLastEnd = end;
  }
  for (; i < n; ++i) {
    ends += endsAt(i);
    if (IsLineEnd(bytes[i])) afterLastEnd = i + 1;
  }
  Lines += ends;
  Column = afterLastEnd == 0 ? Column + static_cast<std::int64_t>(n) : static_cast<std::int64_t>(n - afterLastEnd);
  AfterCr = bytes[n - 1] == Cr;
}

TextPlace CheckFile::PlaceOfCurrent() const {
  if (CountsNoLines) Trap();
  LineCounter counter = Counted;
  counter.Count(Buffer, AtEnd() ? Pos : Pos - 1);
  return counter.Place();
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
  if (set == Blanks) return SkipBlanks<BlankKind::Line>();
  TakeWhile(SpanIn(set), std::numeric_limits<std::uint64_t>::max(), IgnoreTaken);
}

// The run of Set that starts at Current. A run inside the buffer takes the portable scan, so that
// a run that needs no more never asks the processor; once a run has crossed into a new block it is
// long, and the rest of it is scanned at the processor's widest. A new block under a run of
// LineBlanks is read by Refill with blanksFirst, which takes its leading blanks in the same pass
// that looks for a byte 26 (and, in a UTF-8 file, before the decoding, which they need none of):
// so a tail of blanks is scanned once.
template <BlankKind Kind>
void CheckFile::SkipBlankRun() {
  static constexpr const BlankSet& Set = Kind == BlankKind::Line ? LineBlanks : TabsAndSpaces;
  assert(Pos >= 1 && Pos <= Length && Set.Has(static_cast<unsigned char>(Current)));
  std::size_t from = Pos - 1;  // Current, a blank
  ScanWidth width = ScanWidth::Portable;
  for (;;) {
    Pos = static_cast<std::size_t>(SpanBlanks<Set>(Buffer + from, Buffer + Length, width) - Buffer);
    Consumed += static_cast<std::int64_t>(Pos - from);
    if (Pos < Length || Drained) break;
    Refill(&Set == &LineBlanks);
    from = Pos;
    width = WidestScan();
  }
  if (Pos < Length)
    Current = static_cast<char>(Buffer[Pos++]);
  else
    MarkEnd();
}

template void CheckFile::SkipBlankRun<BlankKind::Line>();
template void CheckFile::SkipBlankRun<BlankKind::WithinLine>();

bool CheckFile::SeekEnd() {
  SkipChars(Blanks);
  return AtEnd();
}

// Takes each block whole. A UTF-8 block is read as SkipBlankRun reads one, its leading blanks taken
// before the decoding, which they do not need: so a tail of blank lines costs no decoding.
void CheckFile::SkipRest() {
  while (!AtEnd()) {
    assert(Pos >= 1 && Pos <= Length);
    Consumed += static_cast<std::int64_t>(Length - (Pos - 1));  // Current and the rest of the block
    Pos = Length;
    do Refill(Decoder.Active);
    while (Pos == Length && !Drained);  // a block of blanks alone was taken whole
    if (Pos < Length)
      Current = static_cast<char>(Buffer[Pos++]);
    else
      MarkEnd();
  }
}

}  // namespace checklib
