// Checked files and their readers: a text file read with one byte of look-ahead, the end of data
// at the first byte 26 or the physical end, and the readers of blanks, words, lines and integers
// over it. A file is opened with the encoding it is read in, from a path, from standard input or
// from bytes in memory; what it cannot read ends the check through Finish.
//
// Built twice from the same sources: CHECKLIB_COUNTING=1 gives the counting build, in which
// NextChar at the end of data is harmless and counts in Consumed; CHECKLIB_COUNTING=0 the strict
// build, in which it is a failure of the check and no count is kept. Only this header depends on
// the switch.
#pragma once

#if !defined(CHECKLIB_COUNTING)
#error "CHECKLIB_COUNTING must be set: link checklib_strict or checklib_counting"
#endif

#include <array>
#include <cassert>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "texts.h"
#include "verdicts.h"

namespace checklib {
inline constexpr bool Counting = CHECKLIB_COUNTING != 0;


inline constexpr char Tab = 9;
inline constexpr char Lf = 10;
inline constexpr char Cr = 13;
inline constexpr char Space = 32;
inline constexpr char EndMarker = 26;  // Current once the data is exhausted

// The name that a checked file opened over standard input bears, in messages and in the
// arguments that name the files.
inline constexpr std::string_view StandardInputPath = "/dev/stdin";

// A set over the 256 byte values: bit c % 8 of byte c / 8 stands for c.
class CharSet {
 public:
  constexpr CharSet() = default;
  constexpr CharSet(std::initializer_list<char> members) {
    for (char c : members) Add(c);
  }
  constexpr void Add(char c) {
    auto b = static_cast<unsigned char>(c);
    Bits[b >> 3] = static_cast<std::uint8_t>(Bits[b >> 3] | (1u << (b & 7)));
  }
  constexpr bool Has(char c) const {
    auto b = static_cast<unsigned char>(c);
    return (Bits[b >> 3] >> (b & 7)) & 1u;
  }
  friend constexpr bool operator==(const CharSet&, const CharSet&) = default;

 private:
  std::array<std::uint8_t, 32> Bits{};
};

inline constexpr CharSet Blanks{Tab, Lf, Cr, Space};
inline constexpr CharSet LineEnds{Lf, Cr};
inline constexpr CharSet NoChars{};

// The sets of blanks that CheckFile::SkipBlanks takes in runs: Blanks, and the blanks within a
// line (TAB and space).
enum class BlankKind : std::uint8_t { Line, WithinLine };

template <BlankKind Kind>
constexpr bool IsBlank(char c) {
  if constexpr (Kind == BlankKind::Line) return c == Tab || c == Lf || c == Cr || c == Space;
  return c == Tab || c == Space;
}


enum : std::uint8_t { RoleInput = 0, RoleOutput = 1, RoleAnswer = 2 };

// The strict build keeps no count: its Consumed is an empty member that ignores what is added.
struct NoCount {
  constexpr NoCount& operator+=(std::int64_t) { return *this; }
};
using ConsumedCount = std::conditional_t<Counting, std::int64_t, NoCount>;

// Where a byte of a file lies, both counted from 1: its line (a line ends at CR, LF or CR LF) and
// its column, the bytes before it in its line plus one (in a file read as UTF-8, its characters).
struct TextPlace {
  std::int64_t Line = 1;
  std::int64_t Column = 1;
  friend bool operator==(const TextPlace&, const TextPlace&) = default;
};

// The lines and the column reached by the bytes counted so far.
struct LineCounter {
  std::int64_t Lines = 0;   // line ends passed
  std::int64_t Column = 0;  // bytes since the last line end
  bool AfterCr = false;     // the last byte counted was CR, so an LF next ends no line

  void Count(const unsigned char* bytes, std::size_t n);
  TextPlace Place() const { return {Lines + 1, Column + 1}; }
};

// A text file read with one byte of look-ahead in Current. Its data ends at the physical end or
// just before the first byte 26; then Current is EndMarker for good. The bytes are the file's own,
// or, in a file read as UTF-8 (the run's --encoding=utf-8), its characters decoded into CP866 (see
// ReadText).
//
// The record starts on a 4096-byte boundary and its buffer follows its fields at once, so that a
// file whose data is smaller than the rest of that block is held in one block with its fields.
class alignas(4096) CheckFile {
 public:
  ShortString Name;  // the name as messages show it
  std::uint8_t Role = RoleInput;
  char Current = 0;
  int Source = 0;  // meaningful only while Opened; zero so that the instances need no stored image
  bool Opened = false;
  [[no_unique_address]] ConsumedCount Consumed{};  // NextChar calls, never reset by the library
  Utf8Decoder Decoder;  // set at the opening from the encoding the file is read in
  bool OutsideCp866 = false;  // a character CP866 lacks was read, as ReplacementByte
  bool MalformedRead = false;  // the output's malformed UTF-8 sequence was read, as ReplacementByte

  // Opens the file named by the whole path and puts its first byte in Current. A file that does
  // not open, or names a directory, ends the check: with PE for RoleOutput, else as a failure.
  // With keep a file that is no file on disk (a pipe, a FIFO, a terminal, a device, under any
  // name) is held for reading again: its bytes are kept as they are read, and the next opening
  // of the role with keep reads them first and then the same stream, which is not opened again.
  void OpenCheckFile(std::string_view path, std::uint8_t role, TextEncoding encoding,
                     bool keep = false);
  // Opens standard input as the file, through the file number the process was given, from where
  // it stood when first opened so; with keep (heeded at that first opening) a pipe's bytes are kept
  // as they are read, so that it can be opened again. Standard input that is not open ends the
  // check as a failure.
  void OpenStandardInput(std::uint8_t role, bool keep, TextEncoding encoding);
  // Opens the bytes as the file, read as a file holding them would be, shownName (CP866) standing
  // for it in messages. The bytes are not copied: they must stay as they are until the file is
  // closed or opened again.
  void OpenCheckFileInMemory(std::string_view bytes, std::uint8_t role, TextEncoding encoding,
                             std::string_view shownName);
  // Closes Source if it is open and not held for reading again; the instance may be opened again.
  void CloseCheckFile();

  // The code and message for the output; a failure with " (" Name ")" for a jury file.
  [[noreturn]] void FileError(VerdictCode code, const ShortString& message);

  // Set for an input validator's file: the readers of values skip no blanks and take each value
  // only in its one exact form (see values.h). Clear after every opening.
  bool ExactFormat = false;
  // The line end that ExactFormat takes: LF, CR LF, or whichever of the two the first line end
  // is, for every line end after it. LF after every opening.
  enum class LineEndForm : std::uint8_t { OnlyLf, OnlyCrLf, AsFirst };
  LineEndForm ExactLineEnds = LineEndForm::OnlyLf;

  void MarkEnd() { Current = EndMarker; }
  // Set by a program that never asks for places: the blocks read are not counted, and
  // PlaceOfCurrent stops the program as wrong. Kept over the openings.
  bool CountsNoLines = false;
  // The place of Current; at the end of data, the place just after the last byte.
  TextPlace PlaceOfCurrent() const;
  char CurChar() const { return Current; }
  bool AtEnd() const { return Current == EndMarker; }
  // Returns Current and moves the look-ahead one byte on. At the end of data: EndMarker (and a
  // count) in the counting build, a failure of the check in the strict build.
  char NextChar() {
    Consumed += 1;
    if (AtEnd()) return NextCharAtEnd();
    char c = Current;
    if (Pos < Length)
      Current = static_cast<char>(Buffer[Pos++]);  // the usual case, answered here for the lexer
    else
      Advance();
    return c;
  }

  // The bytes buffered from Current on, Current first, for a reader that scans them in a loop of
  // its own; empty at the end of data. They never hold a byte 26, and stay valid until the next
  // read past them.
  std::basic_string_view<unsigned char> Buffered() const {
    if (AtEnd()) return {};
    assert(Pos >= 1 && Pos <= Length);
    return {Buffer + Pos - 1, Length - (Pos - 1)};
  }
  // Takes the first n bytes of Buffered() as n NextChar calls would. n must be below its size,
  // so that Current stays in the buffer and nothing is read; 0 takes nothing, also at the end.
  void TakeBuffered(std::size_t n) {
    if (n == 0) return;
    assert(n < Buffered().size());
    Consumed += static_cast<std::int64_t>(n);
    Pos += n;
    Current = static_cast<char>(Buffer[Pos - 1]);
  }

  // Reads the next bytes of Source into buffer as read(2) does: their number, or -1 on an error;
  // drained is set once Source has nothing more to give (it gave 0 bytes, or a regular
  // file gave fewer than were asked). A UTF-8 file's bytes come decoded into CP866, so a chunk may
  // be shorter than asked and yet not the last. A character CP866 lacks becomes ReplacementByte
  // and sets OutsideCp866. In a jury file a malformed sequence before the end of data ends the
  // chunk as one ReplacementByte, and the read after it ends the check: the look-ahead may stand
  // on it, and the fault counts only once a reader takes it, whatever the buffer's size. size must be at least 4. With leadingBlanks, the Blanks that open
  // the bytes given are spanned too and their number put there; in a UTF-8 file they are spanned
  // before decoding, which they need none of, so a tail of blanks is never decoded.
  long ReadText(unsigned char* buffer, std::size_t size, bool& drained, std::size_t* leadingBlanks = nullptr);

  // Takes bytes while the look-ahead is in the set.
  void SkipChars(const CharSet& set);
  // Takes the blanks of the kind at the look-ahead, however many; Current is then the first other
  // byte, or EndMarker. SkipChars(Blanks) is SkipBlanks<BlankKind::Line>(). A look-ahead that is
  // no such blank, the usual case between two words, is answered here; a run is taken by
  // SkipBlankRun.
  template <BlankKind Kind>
  void SkipBlanks() {
    if (IsBlank<Kind>(Current)) SkipBlankRun<Kind>();
  }
  // Skips Blanks and tells whether the data is exhausted.
  bool SeekEnd();
  // Takes every byte up to the end of data, as NextChar until AtEnd would.
  void SkipRest();

  // Skips the skip set, then collects bytes up to one of the stop set, which stays in Current.
  // A 256th byte ends the check through FileError with code 2.
  ShortString ReadWord(const CharSet& skip, const CharSet& stop);
  // The rest of the line, with its line end (CR, LF or CR LF) taken; "" at the end of data, every
  // time. A line over 255 bytes ends the check through FileError.
  ShortString ReadLine();
  // Takes the rest of the line and its line end, however long the line is.
  void SkipLine();
  // The next blank-separated token as a 32-bit integer (decimal, or hexadecimal after "$");
  // the blank after it stays in Current.
  std::int32_t ReadLongInt();
  // ReadLongInt limited to -32768..32767.
  std::int16_t ReadInteger();

 private:
  void Begin(TextEncoding encoding);
  long ReadSource(unsigned char* buffer, std::size_t size);
  long ReadMemory(unsigned char* buffer, std::size_t size);
  void Advance();
  char NextCharAtEnd();
  [[noreturn]] void MalformedReached();
  [[noreturn]] void FailToKeep();
  template <BlankKind Kind>
  void SkipBlankRun();
  // Takes the bytes up to one of stop, which stays in Current, and returns use(those bytes) (a
  // std::string_view valid during the call). A 256th byte ends the check through FileError with
  // code 2.
  template <class Use>
  auto TakeWord(const CharSet& stop, Use use);
  void Refill(bool blanksFirst);
  template <class Span, class Sink>
  std::uint64_t TakeWhile(Span span, std::uint64_t limit, Sink sink);

  static constexpr std::size_t BufferSize = 1 << 17;

  std::size_t Pos = 0;     // next unread byte; Buffer[Pos - 1] is Current
  std::size_t Length = 0;  // bytes of data in Buffer
  bool Drained = false;    // nothing more is to be read from Source
  bool Regular = false;    // Source is a regular file: a short read is its end
  bool MalformedNext = false;  // a jury file's malformed sequence follows the bytes read
  LineCounter Counted;  // over the bytes of the blocks before the one in Buffer
  // Where the bytes come from: Source, a held stream's kept bytes and then the stream, or the
  // bytes in memory.
  enum class SourceKind : std::uint8_t { Descriptor, KeptStream, Memory };
  SourceKind Kind = SourceKind::Descriptor;
  const char* MemoryNext = nullptr;  // the bytes in memory not yet read, MemoryLeft of them
  std::size_t MemoryLeft = 0;
  alignas(64) unsigned char Buffer[BufferSize] = {};
};

// The integer syntax of ReadLongInt: true, with the value, when the whole token fits it.
bool ParseLongInt(std::string_view token, std::int32_t& value);

// The first CR or LF in [p, e), or e: the line-end search of the readers, for a reader that scans
// CheckFile::Buffered() itself.
const unsigned char* SpanToLineEnd(const unsigned char* p, const unsigned char* e);

extern CheckFile InputFile;
extern CheckFile OutputFile;
extern CheckFile AnswerFile;

}  // namespace checklib
