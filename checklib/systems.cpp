// The testing systems: each one's reporter, which maps a finished verdict onto the system's
// channels, and its row of the protocol layer's table. A reporter reports in the protocol that
// ReportInProtocol gave it, classic until then.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "checkfile.h"
#include "console.h"
#include "platform.h"
#include "systems.h"

namespace checklib {

namespace {

// The run's protocol and the command line's names that texts carry as they were given, as
// ReportInProtocol set them.
Protocol Run;
std::vector<std::string> GivenNames;
bool FeedbackOptional = false;  // a feedback file that cannot be written leaves the verdict

constexpr std::string_view CannotCreate = Cp866<"Невозможно создать файл с результатом проверки ">;

// Creates or truncates the file and writes the text; one test at the end tells the outcome.
bool WriteNewFile(const std::string& path, std::string_view text) {
  int file = platform::CreateForWriting(path);
  if (file == platform::NoFile) return false;
  bool ok = platform::WriteAll(file, text);
  return platform::CloseFile(file) && ok;
}

// A verdict line, and every other text of a system that is not classic, is UTF-8.
std::string OutwardLine(const Verdict& v) {
  return OutwardText(VerdictLine(v).View(), TextEncoding::Utf8, GivenNames) + "\n";
}

// The verdict line as cms takes it: one line, with none of the characters it refuses.
std::string CmsLine(const Verdict& v) {
  return CmsMessageText(OutwardText(VerdictLine(v).View(), TextEncoding::Utf8, GivenNames)) + "\n";
}

// Writes the bytes on a standard stream; when that fails, v becomes a failure of the check that
// names the stream, and false is returned.
bool WriteStream(int stream, std::string_view bytes, Verdict& v) {
  if (platform::WriteAll(stream, bytes)) return true;
  v = FailVerdict(stream == platform::StandardOutput
                      ? Cp866<"Невозможно записать результат проверки в стандартный вывод">
                      : Cp866<"Невозможно записать результат проверки в стандартный поток ошибок">);
  return false;
}

// The console line, or the result file when the call names one; a failure always on the console.
int ReportClassic(Verdict& v) {
  if (v.CheckFailed) ResultFileName.Clear();  // a failure is shown on the console, never written
  bool resultFileMode = !ResultFileName.empty();
  if (resultFileMode && !WriteNewFile(ResultFilePath, ResultFileText(v, Run.Texts, GivenNames))) {
    v = FailVerdict(CannotCreate + ResultFileName);
    ResultFileName.Clear();
    resultFileMode = false;
  }
  if (!resultFileMode) {
    if (v.CheckFailed)
      ShowFail();
    else
      ShowLabel(v.LabelColour, v.Description.View());
    ShowLabel(Colour::Normal, CommentLine(v.Comment).View());
  }
  return ProtocolExitCode(Run, v, resultFileMode);
}

// ejudge's scoring checker: the score on standard output, where ejudge takes it from for WA and
// PE, and the verdict line on standard error, its comment. A failure has no score: its line goes
// to both. A score or line that cannot be written fails the check, whose line then still goes to
// standard error if it can.
int ReportEjudgeScore(Verdict& v) {
  if (!v.CheckFailed && WriteStream(platform::StandardOutput, EjudgeScoreText(Run, v), v) &&
      WriteStream(platform::StandardError, OutwardLine(v), v))
    return ProtocolExitCode(Run, v, false);
  WriteStream(platform::StandardOutput, OutwardLine(v), v);  // v is a failure by now
  platform::WriteAll(platform::StandardError, OutwardLine(v));
  return ProtocolExitCode(Run, v, false);
}

// The verdict line on standard output; one that cannot be written goes, as a failure, to standard
// error instead, where the system may show it.
int ReportEjudge(Verdict& v) {
  if (Run.EjudgeScoring) return ReportEjudgeScore(v);
  if (!WriteStream(platform::StandardOutput, OutwardLine(v), v))
    platform::WriteAll(platform::StandardError, OutwardLine(v));
  return ProtocolExitCode(Run, v, false);
}

// ejudge's scoring checker, as its environment tells: a maximum that is missing or malformed is
// the failure returned.
ShortString ReadEjudgeEnvironment(Protocol& call) {
  EjudgeScoring scoring =
      ReadEjudgeScoring(std::getenv("EJUDGE_SCORING_CHECKER"), std::getenv("EJUDGE_MAX_SCORE"));
  call.EjudgeScoring = scoring.On;
  call.EjudgeMaxScore = scoring.MaxScore;
  if (scoring.Missing) return Cp866<"Не задана переменная окружения EJUDGE_MAX_SCORE">;
  if (scoring.Malformed) return Cp866<"Неверное значение переменной окружения EJUDGE_MAX_SCORE">;
  return {};
}

// score.txt first, so that a score that cannot be written is the failure judgemessage.txt tells.
int ReportKattis(Verdict& v) {
  std::string path = FeedbackPath(Run), score = ScoreFileText(Run, v);
  std::string scorePath = FeedbackPath(Run, ScoreFileName);
  if (!path.empty() && !score.empty() && !WriteNewFile(scorePath, score))
    v = FailVerdict(CannotCreate + ShortString(platform::NameInCp866(scorePath)));
  if (!path.empty() && !WriteNewFile(path, OutwardLine(v)) && !FeedbackOptional)
    v = FailVerdict(CannotCreate + ShortString(platform::NameInCp866(path)));
  if (v.CheckFailed) WriteStream(platform::StandardError, OutwardLine(v), v);
  return ProtocolExitCode(Run, v, false);
}

// The score on standard output and the verdict line on standard error; either written in vain
// fails the check, whose line then still goes to standard error if it can.
int ReportCms(Verdict& v) {
  if (WriteStream(platform::StandardOutput, ScoreLine(Run, v), v))
    WriteStream(platform::StandardError, CmsLine(v), v);
  else
    platform::WriteAll(platform::StandardError, CmsLine(v));
  return ProtocolExitCode(Run, v, false);
}

// The verdict line on standard output, where dmoj shows it (a failure's too), and a verdict with
// points as "partial K/M" on standard error. A line that cannot be written fails the check, whose
// line then goes to whichever stream still takes it.
int ReportDmoj(Verdict& v) {
  if (!WriteStream(platform::StandardOutput, OutwardLine(v), v))
    platform::WriteAll(platform::StandardError, OutwardLine(v));
  else if (std::string partial = PartialLine(Run, v);
           !partial.empty() && !WriteStream(platform::StandardError, partial, v))
    platform::WriteAll(platform::StandardOutput, OutwardLine(v));
  return ProtocolExitCode(Run, v, false);
}

constexpr std::uint8_t StdIn = FromStandardInput, Absent = NoArgument;
constexpr OptionSet NoExitCodes = EveryOption & ~OptionBit(OptionKind::ExitCodes);
constexpr OptionSet NotKattis = EveryOption & ~OptionBit(OptionKind::Score);

// ORDER JudgeSystem
constexpr SystemRow Rows[] = {
    {JudgeSystem::Classic, "classic", "<input file> <output file> <answer file> [<result file>]",
     {0, 1, 2, 6, 5}, true, false, TextEncoding::Cp866, true, {0, 1, 2}, Absent, 3, true, {}, false,
     NotKattis, ReportClassic, nullptr,
     Cp866<"PC - это 6 + баллы, с файлом результата 0 или ошибка 5">},
    {JudgeSystem::Ejudge, "ejudge", "--judge=ejudge <input file> <output file> <answer file>",
     {0, 5, 4, 5, 6}, false, false, TextEncoding::Cp866, false, {0, 1, 2}, Absent, 3, false, {},
     false, NotKattis, ReportEjudge, ReadEjudgeEnvironment,
     Cp866<"вердикт в стандартный вывод; с EJUDGE_SCORING_CHECKER балл от 0 до\n"
           "EJUDGE_MAX_SCORE в стандартный вывод, вердикт в стандартный поток ошибок">},
    {JudgeSystem::Kattis, "kattis",
     "--judge=kattis <input file> <answer file> <feedback dir> < <output file>",
     {42, 43, 43, 43, 1}, false, false, TextEncoding::Utf8, false, {0, StdIn, 1}, 2, 3, false, {},
     true, NoExitCodes, ReportKattis, nullptr,
     Cp866<"вердикт в judgemessage.txt, ошибка и в стандартный поток ошибок">},
    {JudgeSystem::Cms, "cms", "--judge=cms <input file> <answer file> <output file>",
     {0, 0, 0, 0, 1}, false, false, TextEncoding::Cp866, false, {0, 2, 1}, Absent, 3, false,
     {"batch", "outputonly"}, false, NoExitCodes & NotKattis, ReportCms, nullptr,
     Cp866<"балл от 0.0 до 1.0 в стандартный вывод, вердикт в стандартный поток\n"
           "ошибок, четвертый аргумент batch или outputonly не читается">},
    {JudgeSystem::Dmoj, "dmoj", "--judge=dmoj <input file> <output file> <answer file>",
     {0, 1, 2, 7, 3}, false, true, TextEncoding::Cp866, false, {0, 1, 2}, Absent, 3, false, {},
     false, NoExitCodes & NotKattis, ReportDmoj, nullptr,
     Cp866<"вердикт в стандартный вывод, PC с баллами - 7 и \"partial K/M\" в\n"
           "стандартный поток ошибок, PC без баллов - 1">},
};
static_assert(std::size(Rows) == static_cast<std::size_t>(JudgeSystem::Count));
static_assert([] {
  for (std::size_t i = 0; i < std::size(Rows); ++i)
    if (Rows[i].System != static_cast<JudgeSystem>(i)) return false;
  return true;
}());

}  // namespace

const SystemRow& RowOf(JudgeSystem system) {
  std::size_t i = static_cast<std::size_t>(system);
  return Rows[i < std::size(Rows) ? i : 0];
}

std::span<const SystemRow> SystemRows() { return Rows; }

std::string FeedbackPath(const Protocol& call, std::string_view name) {
  const std::string& dir = call.FeedbackDir;
  if (dir.empty()) return {};
  return dir + (dir.ends_with('/') ? "" : "/") + std::string(name);
}

void ReportInProtocol(const Protocol& call, std::vector<std::string> givenNames,
                      bool feedbackOptional) {
  Run = call;
  GivenNames = std::move(givenNames);
  FeedbackOptional = feedbackOptional;
  InstallReporter(ReportVerdict);
}

int ReportVerdict(Verdict& v) { return RowOf(Run.System).Report(v); }

}  // namespace checklib
