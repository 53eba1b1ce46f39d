// Start-up, options and protocols: how a testing system calls a checker and reads its verdict.
// Start-up reads the leading options into the run's settings (the system, the encodings, the exit
// codes), hands the encodings down to the files it opens and to the console, installs the
// reporter that maps a verdict onto the system's channels and exit codes, and opens the three
// files. Nothing below this layer reads these settings.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "texts.h"
#include "verdicts.h"

namespace checklib {
class CheckFile;

// From here on an allocation that cannot be met ends the check as a failure, "Недостаточно
// памяти", instead of throwing; a small reserve is kept so that Finish can still report it.
void InstallMemoryPolicy();

// The points a partial verdict earns, from 0 to the program's maximum.
using PointsOf = int (*)(VerdictCode code);

// How a checker reads its three files: once, from their start to where the check ends, or again
// from their start (ReopenFile) until it calls EndRereading. With Again a file on disk is opened
// again by its name and read from its start; anything else (a pipe, a FIFO, a terminal, a device,
// under whatever name, and standard input under kattis when it is no file on disk) is opened
// once and read through that one file number, its bytes kept as far as they are read before
// EndRereading, so that every reading sees the same bytes a file on disk would give.
enum class FileReading : std::uint8_t { Once, Again };

// What a program supports, as it tells Startup; an option asking for what it does not support is
// the usage failure naming it. Points: a program that gives partial points (its WA then earns 0
// points rather than being a plain rejection where a system adds scores up); nullptr: every
// partial verdict earns 0. ok earns MaxPoints, the points' whole. ReferenceAnswers: the program
// derives the jury's data from a reference output (--answer=reference). Places: the program asks
// where the byte read lies (CheckFile::PlaceOfCurrent), so its files count their lines as they
// are read; a program that never asks reads without that pass over every byte.
struct Supports {
  PointsOf Points = nullptr;
  int MaxPoints = 1;
  FileReading Reading = FileReading::Once;
  bool ReferenceAnswers = false;
  bool Places = true;
  friend bool operator==(const Supports&, const Supports&) = default;
};

// The testing systems whose calls a checker takes. ORDER: the rows of the protocol layer, whose
// number is checked against Count.
enum class JudgeSystem : std::uint8_t { Classic, Ejudge, Kattis, Cms, Dmoj, Count };
// What the answer file holds: the jury's data, or a reference output from which the checker
// derives that data by its own rules.
enum class AnswerKind : std::uint8_t { Jury, Reference };
// Exit codes by verdict; PC takes one code whatever the points.
struct ExitCodeMap {
  std::uint8_t Ok = 0, Wa = 0, Pe = 0, Pc = 0, Fail = 0;
  friend bool operator==(const ExitCodeMap&, const ExitCodeMap&) = default;
};

// The calling convention of a run, as the options and the program's Supports chose it.
struct Protocol {
  JudgeSystem System = JudgeSystem::Classic;
  TextEncoding Files = TextEncoding::Cp866;  // of the files read
  TextEncoding Texts = TextEncoding::Cp866;  // of what is written
  AnswerKind Answer = AnswerKind::Jury;
  bool OptionsGiven = false;
  bool CustomCodes = false;  // --exit-codes gave Codes
  ExitCodeMap Codes;
  std::string FeedbackDir;  // kattis, once the call is known to be right; "": no feedback file
  bool ScoreFile = false;  // kattis --score: a verdict with points is accepted, its score in score.txt
  // ejudge's scoring checker (EJUDGE_SCORING_CHECKER): the score on standard output, from 0 to
  // EjudgeMaxScore, and the verdict line on standard error.
  bool EjudgeScoring = false;
  std::uint32_t EjudgeMaxScore = 0;
  std::string BuiltIn;  // the program's own default options, as BuiltInOptions holds them
  Supports Program;     // what the program told Startup it supports
  friend bool operator==(const Protocol&, const Protocol&) = default;
};

// The run's settings, as Startup decided them: everything a checker needs to know of its call.
struct Settings {
  Protocol Call;
  // Argument 0 and the file arguments in the classic order (input, output, answer, result file),
  // the output being StandardInputPath where it comes on standard input.
  std::vector<std::string> Names;
};

// Reads the leading options through the protocol layer, then checks the command line (3 or 4
// arguments, else the usage failure), takes ResultFileName, refuses a result or feedback file that
// is one of the files read, opens InputFile, OutputFile and AnswerFile in this order, and returns
// the run's settings.
Settings Startup(int argc, char** argv, const Supports& supports = {});

// Opens one of the three files again from its start, by the names and encoding of the run and as
// its FileReading tells.
void ReopenFile(const Settings& run, CheckFile& file);

// No file will be opened again: a stream is read on without being kept.
void EndRereading();

// Argument 0 with everything up to the last '\' or '/' removed.
ShortString BareProgramName(std::string_view argument0);

// The usage message's program name: the bare program name followed by the argument list.
ShortString UsageProgramName(std::string_view argument0);

// The classic usage message's program name and argument list, set by Startup for its usage
// failure.
extern ShortString ProgramName;

// The version of the checkers and of this library, set once in the top CMakeLists.txt.
extern const std::string_view CheckersVersion;

// The text of --version: the program's name (a final ".exe" dropped), a space, the version, LF.
std::string VersionText(std::string_view program);

// The program's name, not its file's: a final ".exe" or ".EXE" dropped, the same on every system.
std::string_view ProgramNameOfFile(std::string_view program);

// What a command line asks for.
struct CallRequest {
  Protocol Call;
  // As Settings::Names. Only argument 0 when the call is wrong, so that the classic start-up fails
  // with the usage message.
  std::vector<std::string> Arguments;
  bool Help = false;  // --help, in a call that is otherwise right
  bool Version = false;  // --version, in a call that is otherwise right
  // The argument that makes the call wrong, and why (CP866): a bad, repeated or unknown option,
  // one the system does not take or the program does not support, or a file argument written as
  // an option. Empty for a call that is right, or wrong only in its number of file arguments.
  std::string Faulty;
  std::string Fault;
  // Where a system's feedback folder follows its files, when the call is wrong in an option only:
  // the feedback folder and the two files named before it, which the usage failure may then still
  // report in.
  std::string UsageFeedbackDir;
  std::vector<std::string> UsageFiles;
  friend bool operator==(const CallRequest&, const CallRequest&) = default;
};

// The options a program takes before those of its command line, separated by blanks: "" for a
// checker, "--judge=cms --encoding=utf-8" for the program built for cms. An option of the command
// line replaces the built-in option of the same name. The checker's library holds "", which a
// program overrides by linking an object of its own that defines this constant.
extern const std::string_view BuiltInOptions;

// Reads the options (argument 0 first): builtIn, then the leading ones, and those after the files
// that may stand there where a system puts flags after them; puts the file arguments in classic
// order. An option asking for what supports lacks makes the call wrong.
CallRequest ReadCommandLine(std::span<const std::string> arguments, std::string_view builtIn = {},
                            const Supports& supports = {.ReferenceAnswers = true});

// The value of --encoding=: "cp866" or "utf-8"; false for any other.
bool ReadEncoding(std::string_view value, TextEncoding& encoding);

// Why an option makes a call wrong, in every program's words (CP866): the usage failure says
// "<option>: <why>".
inline constexpr std::string_view UnknownOption = Cp866<"неизвестный параметр">;
inline constexpr std::string_view BadValue = Cp866<"неверное значение">;
inline constexpr std::string_view GivenTwice = Cp866<"дан дважды">;
inline constexpr std::string_view NotForSystem = Cp866<"не для этой системы">;
inline constexpr std::string_view NotSupported = Cp866<"не поддерживается программой">;
inline constexpr std::string_view AfterFiles = Cp866<"после имён файлов">;
inline constexpr std::string_view WithHelp = Cp866<"вместе с --help">;

// "<option>: <why>", the option's name in CP866 as messages show it.
std::string OptionFault(std::string_view option, std::string_view why);

// The usage failure's comment: the faulty argument and why first when there is one ("--judge=cms:
// после имён файлов. "), then the classic text, and with options also the chosen system's call and
// the options; cut at 255 bytes.
ShortString UsageMessage(std::string_view argument0, const Protocol& call,
                         std::string_view faulty = {}, std::string_view fault = {});

// The text of --help: the usage, the options and each system's call, exit codes and channels, in
// CP866, all made from the protocol layer's tables. A program with built-in options shows its own
// call and those options first.
std::string HelpText(std::string_view argument0, std::string_view builtIn = {});

// The options as the manual pages list them, one "--name=values" (or "--name") each, in the
// table's order.
std::vector<std::string> OptionSpellings();

// The verdict as one line of text, label and comment, with no line end; cut at 255 bytes.
ShortString VerdictLine(const Verdict& v);

// The exit code of a verdict under the protocol.
int ProtocolExitCode(const Protocol& call, const Verdict& v, bool resultFileMode);

// The points a verdict earns: MaxPoints for ok, the program's points for a partial verdict (cut
// to 0..MaxPoints), 0 for any other.
int PointsEarned(const Protocol& call, const Verdict& v);

// The score line of cms: 1.0, 0.0, or the points' share of the maximum with six decimals, and LF;
// "" for a failure.
std::string ScoreLine(const Protocol& call, const Verdict& v);

// Whether the verdict gives points: a partial verdict that earns more than 0.
bool HasPoints(const Protocol& call, const Verdict& v);

// Whether kattis with --score accepts the verdict with a score: ok, a partial verdict, and the WA
// of a program that gives partial points, which earns 0 so that one such test does not reject a
// submission whose points add up over its tests.
bool AcceptedWithScore(const Protocol& call, const Verdict& v);

// The bytes of kattis's score.txt: the points earned as a decimal integer, LF-ended; "" when none
// is to be written (no --score, or a verdict not AcceptedWithScore).
std::string ScoreFileText(const Protocol& call, const Verdict& v);

// ejudge's scoring checker: what it reads when EJUDGE_SCORING_CHECKER is set (neither empty nor
// "0"), and EJUDGE_MAX_SCORE, a decimal integer of at most 9 digits: Missing when it is not set,
// Malformed when it is of any other form.
struct EjudgeScoring {
  bool On = false;
  bool Missing = false;
  bool Malformed = false;
  std::uint32_t MaxScore = 0;
  friend bool operator==(const EjudgeScoring&, const EjudgeScoring&) = default;
};
EjudgeScoring ReadEjudgeScoring(const char* scoringChecker, const char* maxScore);

// The score file of ejudge's scoring checker: the points earned scaled to EjudgeMaxScore,
// rounded down (ok the maximum), as a decimal integer with nothing after it; "" for a failure.
std::string EjudgeScoreText(const Protocol& call, const Verdict& v);

// The line dmoj reads on standard error for a verdict with points: "partial K/M", the points'
// share of the maximum in lowest terms (in thousandths when M would be above 1000), and LF; ""
// otherwise.
std::string PartialLine(const Protocol& call, const Verdict& v);

// A UTF-8 line as cms shows it: every character in U+0000..U+0008, U+000A..U+001F and
// U+007F..U+00BF, and every malformed byte, becomes "?".
std::string CmsMessageText(std::string_view utf8);

// Shows or writes the verdict on the channels of the run's system, as Startup chose it (classic
// before), and returns the exit code. Outside classic console mode a result file, feedback file,
// verdict line or score that cannot be written turns v into a failure of the check.
int ReportVerdict(Verdict& v);

}  // namespace checklib

namespace checklib::platform {

// Once, before anything is read or written: the standard streams in binary mode, a reader of
// them that has gone away no end of the process, and on Windows the arguments taken again from
// the wide command line as UTF-8, argc and argv then pointing at them. A standard stream that the
// process was started without is held by a file on which every read or write fails, so that no
// file opened later takes its number; standard input then counts as Closed.
void PrepareProcess(int& argc, char**& argv);

}  // namespace checklib::platform
