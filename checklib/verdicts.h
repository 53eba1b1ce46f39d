// Verdicts and finishing: the codes a check ends with, the verdict each decides, its labels and
// colours, the console line and the result file, and Finish, the one way a check ends. Finish
// decides the verdict and hands it to the reporter that the run installed (the protocol layer's,
// or a jury tool's), which shows or writes it; this layer knows no testing system itself.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "texts.h"

namespace checklib {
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
// field is converted on its own (OutwardText, the verbatim names kept), so that a name the limit cut still ends its text.
std::string ResultFileText(const Verdict& v, TextEncoding texts, std::span<const std::string> verbatim = {});

// The process exit code for a verdict, in console mode or result-file mode.
int ExitCode(const Verdict& v, bool resultFileMode);

// How a verdict is shown or written, and the exit code it gives: the protocol layer's, or a jury
// tool's. It may change v (a verdict that cannot be written becomes a failure of the check).
using Reporter = int (*)(Verdict& v);

// Installs, once at a run's start, the reporter that Finish calls.
void InstallReporter(Reporter reporter);

// Ends the check: shows the verdict or writes the result file, closes the files (unless the check
// failed) and exits. Never returns; may be entered again from within, for code 0 reads the output.
[[noreturn]] void Finish(VerdictCode code, const ShortString& comment);

// Finish with code points + 6, the sum cut to its low 8 bits and read as signed.
[[noreturn]] void FinishPartial(std::int16_t points, const ShortString& comment);

class CheckFile;

// While a jury file is judged by the rules of an output (a reference output as the answer), set
// to it: then a verdict other than ok or a failure that those rules give ends the check as a
// failure naming the file (its FileError). nullptr, the usual state: verdicts are the output's.
void JudgeJuryFileAsOutput(CheckFile* file);

// Console mode only: the text in the colour, with no line end added.
void ShowLabel(Colour colour, std::string_view text);

// Console mode only: "ОШИБКА" in light red, then the tone.
void ShowFail();

// Empty: console mode. Set by Startup from the fourth argument, cut at 255 bytes for messages;
// the result file itself is created by the whole argument.
extern ShortString ResultFileName;
extern std::string ResultFilePath;

// Ends the process after --help: the text on standard output, exit code 0.
[[noreturn]] void FinishHelp(std::string_view text);

}  // namespace checklib
