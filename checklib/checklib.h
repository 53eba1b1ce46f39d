// The checker support library: verdicts and their reporting, checked text files with one byte of
// look-ahead, the readers of words, lines and integers, start-up from the command line, and the
// protocol layer that fits both to the calls and channels of today's testing systems.
//
// Built twice from the same sources: CHECKLIB_COUNTING=1 gives the counting build, in which
// NextChar at the end of data is harmless and counts in Consumed; CHECKLIB_COUNTING=0 the strict
// build, in which it is a failure of the check and no count is kept.
#pragma once

#if !defined(CHECKLIB_COUNTING)
#error "CHECKLIB_COUNTING must be set: link checklib_strict or checklib_counting"
#endif

#include <array>
#include <cassert>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "blankscan.h"
#include "cp866.h"
#include "shortstring.h"

namespace checklib {

inline constexpr bool Counting = CHECKLIB_COUNTING != 0;

// ---------------------------------------------------------------------------------------------
// Verdicts

using VerdictCode = std::int8_t;  // 3 and 4 are no verdicts; every code but 0..5 is partial

inline constexpr VerdictCode ResultOk = 0;
inline constexpr VerdictCode ResultWa = 1;
inline constexpr VerdictCode ResultPe = 2;
inline constexpr VerdictCode ResultFail = 5;
inline constexpr VerdictCode ResultPc = 6;  // partial with no points; points = code - 6

// The PC text-mode colours the library shows its labels in.
enum class Colour : std::uint8_t {
  Normal = 7,
  LightGreen = 10,
  LightCyan = 11,
  LightRed = 12,
  Yellow = 14,
};

enum class TextEncoding : std::uint8_t;  // of the files read and the texts written; see Protocols

// A verdict decided and not yet shown: what the console or the result file receives.
struct Verdict {
  VerdictCode Code = ResultOk;
  Colour LabelColour = Colour::Normal;
  ShortString Description;  // the label shown or written
  ShortString Comment;
  bool CheckFailed = false;  // failure display: the tone, console only, files left open
};

// The verdict for a code and comment; outputExhausted tells, for code 0, whether only blanks were
// left in the output.
Verdict DecideVerdict(VerdictCode code, const ShortString& comment, bool outputExhausted);

// The failure of the check with the given comment.
Verdict FailVerdict(const ShortString& comment);

// "PC", the points (code - 6, nothing for 6) and " Частично верный ответ".
ShortString PartialLabel(VerdictCode code);

// The console line after a label: space, comment, space, CR, LF, cut at 255 bytes.
ShortString CommentLine(const ShortString& comment);

// The three lines of the result file, each ended by CR LF, in the texts' encoding. In UTF-8 each
// field is converted on its own (Utf8Text), so that a name the limit cut still ends its text.
std::string ResultFileText(const Verdict& v, TextEncoding texts);

// The process exit code for a verdict, in console mode or result-file mode.
int ExitCode(const Verdict& v, bool resultFileMode);

// Ends the check: shows the verdict or writes the result file, closes the files (unless the check
// failed) and exits. Never returns; may be entered again from within, for code 0 reads the output.
[[noreturn]] void Finish(VerdictCode code, const ShortString& comment);

// Finish with code points + 6, the sum cut to its low 8 bits and read as signed.
[[noreturn]] void FinishPartial(std::int16_t points, const ShortString& comment);

// Console mode only: the text in the colour, with no line end added.
void ShowLabel(Colour colour, std::string_view text);

// Console mode only: "ОШИБКА" in light red, then the tone.
void ShowFail();

// Empty: console mode. Set by Startup from the fourth argument, cut at 255 bytes for messages;
// the result file itself is created by the whole argument.
extern ShortString ResultFileName;
extern std::string ResultFilePath;

// ---------------------------------------------------------------------------------------------
// Character sets

inline constexpr char Tab = 9;
inline constexpr char Lf = 10;
inline constexpr char Cr = 13;
inline constexpr char Space = 32;
inline constexpr char EndMarker = 26;  // Current once the data is exhausted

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

// ---------------------------------------------------------------------------------------------
// UTF-8 files and texts

inline constexpr unsigned char ReplacementByte = 0xFE;  // ■: a character CP866 cannot hold

// A UTF-8 file's decoding between two chunks of it.
struct Utf8Decoder {
  bool Active = false;       // the file is read as UTF-8; else its bytes are taken as they are
  bool AtStart = true;       // no character decoded yet, so a byte-order mark is still skipped
  std::uint8_t Carried = 0;  // bytes of a sequence that the last chunk's end cut, kept in Held
  std::array<unsigned char, 3> Held{};
};

// A decoded chunk: its length, and the offsets of its first ReplacementByte put for a malformed
// sequence and for a character CP866 cannot hold (Length when there is none).
struct DecodedChunk {
  std::size_t Length = 0;
  std::size_t FirstMalformed = 0;
  std::size_t FirstOutside = 0;
};

// Puts the bytes the decoder carries at bytes[0..] and returns their number; the next chunk's
// bytes go right after them.
std::size_t PutCarried(const Utf8Decoder& decoder, unsigned char* bytes);

// Decodes bytes[0, length) from UTF-8 into CP866 in place; the chunk begins with what PutCarried
// put there. A sequence the chunk's end cuts is carried to the next chunk, or, with end set (no
// bytes follow), becomes one ReplacementByte like every malformed sequence and every character
// outside CP866. A byte-order mark at the file's start is dropped.
DecodedChunk DecodeUtf8(Utf8Decoder& decoder, unsigned char* bytes, std::size_t length, bool end);

// The UTF-8 form of CP866 text. Where the text spells one of the verbatim strings whole (file
// names as given, already in the system's encoding), those bytes are copied, each malformed
// sequence among them as '?'. A text of ShortString::Capacity bytes may end in the head of one
// that the limit cut: that head is copied so too, up to the start of a character the cut split.
// A string's bytes anywhere else, also as a prefix of it ending the text, are CP866 text.
std::string Cp866ToUtf8(std::string_view text, std::span<const std::string> verbatim = {});

// The CP866 form of a UTF-8 name, for messages: each character that CP866 lacks, and each
// malformed sequence, becomes '?'.
std::string Cp866Name(std::string_view utf8);

// Whether the text is well-formed UTF-8: no malformed or cut sequence, overlong form, surrogate
// or code point past U+10FFFF.
bool WellFormedUtf8(std::string_view text);

// ---------------------------------------------------------------------------------------------
// Checked text files

enum : std::uint8_t { RoleInput = 0, RoleOutput = 1, RoleAnswer = 2 };

// The strict build keeps no count: its Consumed is an empty member that ignores what is added.
struct NoCount {
  constexpr NoCount& operator+=(std::int64_t) { return *this; }
};
using ConsumedCount = std::conditional_t<Counting, std::int64_t, NoCount>;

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
  Utf8Decoder Decoder;  // set by OpenCheckFile from the run's encoding of the files read
  bool OutsideCp866 = false;  // a character CP866 lacks was read, as ReplacementByte

  // Opens the file named by the whole path and puts its first byte in Current. A file that does
  // not open, or names a directory, ends the check: with PE for RoleOutput, else as a failure.
  void OpenCheckFile(std::string_view path, std::uint8_t role);
  // Opens standard input as the file, through the file number the process was given, from where
  // it stood when first opened so; with keep (heeded at that first opening) a pipe's bytes are kept
  // as they are read, so that it can be opened again. Standard input that is not open ends the
  // check as a failure.
  void OpenStandardInput(std::uint8_t role, bool keep);
  // Closes Source if it is open; the instance may be opened again.
  void CloseCheckFile();

  // The code and message for the output; a failure with " (" Name ")" for a jury file.
  [[noreturn]] void FileError(VerdictCode code, const ShortString& message);

  void MarkEnd() { Current = EndMarker; }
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
  // chunk, and the read after it ends the check: the fault counts once the reading reaches it,
  // whatever the buffer's size. size must be at least 4. With leadingBlanks, the Blanks that open
  // the bytes given are spanned too and their number put there; in a UTF-8 file they are spanned
  // before decoding, which they need none of, so a tail of blanks is never decoded.
  long ReadText(unsigned char* buffer, std::size_t size, bool& drained, std::size_t* leadingBlanks = nullptr);

  // Takes bytes while the look-ahead is in the set.
  void SkipChars(const CharSet& set);
  // Takes the bytes of Set at the look-ahead, however many; Current is then the first other byte,
  // or EndMarker. SkipChars(Blanks) is SkipBlanks<LineBlanks>(). A look-ahead outside Set, the
  // usual case between two words, is answered here; a run is taken by SkipBlankRun.
  template <const BlankSet& Set>
  void SkipBlanks() {
    static_assert(!Set.Has(static_cast<unsigned char>(EndMarker)));
    if (Set.Has(static_cast<unsigned char>(Current))) SkipBlankRun<Set>();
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
  void Begin();
  long ReadSource(unsigned char* buffer, std::size_t size);
  void Advance();
  char NextCharAtEnd();
  [[noreturn]] void MalformedReached();
  template <const BlankSet& Set>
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
  bool KeptStream = false;  // Source is standard input read through its kept bytes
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

// ---------------------------------------------------------------------------------------------
// Start-up

// From here on an allocation that cannot be met ends the check as a failure, "Недостаточно
// памяти", instead of throwing; a small reserve is kept so that Finish can still report it.
void InstallMemoryPolicy();

// The score a testing system that scores (cms) gets for a partial verdict, from 0 to 1.
using PartialScore = double (*)(VerdictCode code);

// How a checker reads its output: once, from its start to where the check ends, or again from
// its start (CloseCheckFile, then OpenOutputFile) until it calls EndOutputRereading. Only for
// Again is a pipe on standard input kept, and only as far as it is read before that call.
enum class OutputReading : std::uint8_t { Once, Again };

// Reads the leading options through the protocol layer, then checks the command line (3 or 4
// arguments, else the usage failure), takes ResultFileName, refuses a result or feedback file that
// is one of the files read, and opens InputFile, OutputFile and AnswerFile in this order.
// partialScore is the program's scoring of its partial verdicts; none scores them 0.
void Startup(int argc, char** argv, PartialScore partialScore = nullptr,
             OutputReading reading = OutputReading::Once);

// Opens OutputFile on the call's output from its start: the file the command line names, or under
// kattis standard input from where it stood when the run began.
void OpenOutputFile();

// The output will not be opened again: a pipe on standard input is read on without being kept.
void EndOutputRereading();

// Argument i of the command line as Startup received it; "" past the end.
std::string_view CommandArgument(int index);

// Argument 0 with everything up to the last '\' or '/' removed.
ShortString BareProgramName(std::string_view argument0);

// The usage message's program name: the bare program name followed by the argument list.
ShortString UsageProgramName(std::string_view argument0);

extern ShortString ProgramName;

// The version of the checkers and of this library, set once in the top CMakeLists.txt.
extern const std::string_view CheckersVersion;

// The text of --version: the program's name (a final ".exe" dropped), a space, the version, LF.
std::string VersionText(std::string_view program);

// ---------------------------------------------------------------------------------------------
// Protocols: how a testing system calls a checker and reads its verdict

enum class JudgeSystem : std::uint8_t { Classic, Ejudge, Kattis, Cms };
enum class TextEncoding : std::uint8_t { Cp866, Utf8 };

// Exit codes by verdict; PC takes one code whatever the points.
struct ExitCodeMap {
  std::uint8_t Ok = 0, Wa = 0, Pe = 0, Pc = 0, Fail = 0;
  friend bool operator==(const ExitCodeMap&, const ExitCodeMap&) = default;
};

// The calling convention of a run, as the leading options chose it.
struct Protocol {
  JudgeSystem System = JudgeSystem::Classic;
  TextEncoding Files = TextEncoding::Cp866;  // of the files read
  TextEncoding Texts = TextEncoding::Cp866;  // of what is written
  bool OptionsGiven = false;
  bool CustomCodes = false;  // --exit-codes gave Codes
  ExitCodeMap Codes;
  std::string FeedbackDir;  // kattis, once the call is known to be right; "": no feedback file
  PartialScore Score = nullptr;
  // A jury tool's run (set by StartTool; empty for a checker): the tool's name, and what it is
  // reading, put before the comment of a failure (set by the tool; may be empty).
  std::string Tool;
  std::string ToolTopic;
  friend bool operator==(const Protocol&, const Protocol&) = default;
};

// What a command line asks for.
struct CallRequest {
  Protocol Call;
  // Argument 0 and the file arguments in the classic order (input, output, answer, result file),
  // the output being StandardInputPath under kattis. Only argument 0 when the call is wrong, so
  // that the classic start-up fails with the usage message.
  std::vector<std::string> Arguments;
  bool Help = false;     // --help, in a call that is otherwise right
  bool Version = false;  // --version, in a call that is otherwise right
  std::string Misplaced;  // the first file argument written as an option, which makes the call wrong
  friend bool operator==(const CallRequest&, const CallRequest&) = default;
};

inline constexpr std::string_view StandardInputPath = "/dev/stdin";

// Reads the leading options (argument 0 first) and puts the file arguments in classic order.
CallRequest ReadCommandLine(std::span<const std::string> arguments);

// The value of --encoding=: "cp866" or "utf-8"; false for any other.
bool ReadEncoding(std::string_view value, TextEncoding& encoding);

// The usage failure's comment: a misplaced option first when there is one, then the classic
// text, and with options also the chosen system's call and the options; cut at 255 bytes.
ShortString UsageMessage(std::string_view argument0, const Protocol& call, std::string_view misplaced = {});

// The text of --help: the usage, the options and each system's exit codes, in CP866.
std::string HelpText(std::string_view argument0);

// The verdict as one line of text, label and comment, with no line end; cut at 255 bytes.
ShortString VerdictLine(const Verdict& v);

// The exit code of a verdict under the protocol.
int ProtocolExitCode(const Protocol& call, const Verdict& v, bool resultFileMode);

// The score line of cms: 1.0, 0.0, or a partial verdict's score with six decimals, and LF.
std::string ScoreLine(const Protocol& call, const Verdict& v);

// Shows or writes the verdict on the channels of the calling system and returns the exit code.
// Outside classic console mode a result file, feedback file, verdict line or score that cannot be
// written turns v into a failure of the check.
int ReportVerdict(Verdict& v);

// The protocol layer's part of Startup: reads the call, sets CallProtocol, ends the process for
// --help, and returns what the call asks for.
CallRequest TakeCall(int argc, char** argv, PartialScore partialScore);

// Ends the check as a failure, shown on the console or standard error alone, when the file the
// verdict is to be written in (the result file, or under kattis judgemessage.txt) is the same file
// as one that is read: the input, the output (standard input under kattis) or the answer, given
// as in CallRequest::Arguments.
void RefuseWritingOverFilesRead(std::span<const std::string> arguments);

// Written by TakeCall before any file is opened.
extern Protocol CallProtocol;

// Whether the texts written are UTF-8, and the UTF-8 form of a CP866 text with the command
// line's names kept as given.
bool TextsInUtf8();
std::string Utf8Text(std::string_view cp866);

// The exit code of a jury tool that refuses its data.
inline constexpr int ToolRefusal = 1;

// Starts a jury tool's run: files read and texts written in the encoding, the names (the command
// line's file names) kept as given in UTF-8 texts. From here on Finish is the tool's refusal:
// ShowToolMessage of the topic and the comment, exit code ToolRefusal, nothing on standard output
// or in a file; and running out of memory is such a refusal, as it is a failure of the check for a
// checker (InstallMemoryPolicy).
void StartTool(std::string_view tool, TextEncoding encoding, std::vector<std::string> names);

// A jury tool's message line on standard error (ShowOnStandardError): the tool's name, ": ", the
// CP866 text, then the comment, and LF.
void ShowToolMessage(std::string_view cp866, std::string_view comment = {});

// Shows CP866 texts on standard error, where a jury tool's messages and progress go: in UTF-8
// when the texts are UTF-8 or standard error is a terminal whose locale uses it (a console window
// through its wide calls), else as they are; never with a colour. Each text is converted on its
// own, so that a name the 255-byte limit cut still ends its text.
void ShowOnStandardError(std::initializer_list<std::string_view> cp866);

// Ends the process after --help: the text on standard output, exit code 0.
[[noreturn]] void FinishHelp(std::string_view text);

}  // namespace checklib
