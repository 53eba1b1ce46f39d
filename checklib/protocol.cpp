// The protocol layer: the leading options, the file arguments of each testing system put into
// the classic order, and the finished verdict mapped onto the system's channels and exit codes.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <utility>

#include "checkfile.h"
#include "console.h"
#include "platform.h"
#include "startup.h"

namespace checklib {

Protocol CallProtocol;

namespace {

// The command line's names that texts carry as they were given.
std::vector<std::string> GivenNames;

// Set by TakeUsageFeedback: judgemessage.txt is written if it can be, and a write that fails
// leaves the verdict as it is.
bool FeedbackOptional = false;

constexpr std::string_view CannotCreate = Cp866<"Невозможно создать файл с результатом проверки ">;

// ORDER JudgeSystem
constexpr std::string_view SystemNames[] = {"classic", "ejudge", "kattis", "cms", "dmoj"};
// PC is the code of a verdict with points; dmoj gives a partial verdict without points its WA.
constexpr ExitCodeMap SystemCodes[] = {
    {0, 1, 2, 6, 5}, {0, 5, 4, 5, 6}, {42, 43, 43, 43, 1}, {0, 0, 0, 0, 1}, {0, 1, 2, 7, 3}};
constexpr std::string_view CallTexts[] = {
    "<input file> <output file> <answer file> [<result file>]",
    "--judge=ejudge <input file> <output file> <answer file>",
    "--judge=kattis <input file> <answer file> <feedback dir> < <output file>",
    "--judge=cms <input file> <answer file> <output file>",
    "--judge=dmoj <input file> <output file> <answer file>",
};

// A program's call under its own system, as its built-in options let it be written.
std::string_view OwnCallText(JudgeSystem system) {
  std::string_view call = CallTexts[static_cast<std::size_t>(system)];
  if (call.starts_with("--judge=")) call.remove_prefix(call.find(' ') + 1);
  return call;
}

constexpr std::string_view BuiltInLabel = Cp866<"по умолчанию ">;

// The systems an option is for, one bit each. ORDER JudgeSystem
constexpr unsigned Every = 0x1F, ClassicAndEjudge = 0x03, KattisOnly = 0x04;

// Every option of the command line, by the form it is written in: a name ending in "=" takes the
// rest of the argument as its value, spelt in usage texts as Values; any other name is the whole
// argument. Systems: those under which it may be given. AfterFolder: read also among the kattis
// arguments after the feedback folder, where the problem's validator flags stand. ORDER OptionKind
enum class OptionKind : std::uint8_t { Judge, ExitCodes, Encoding, Answer, Score, Help, Version };
struct OptionForm {
  std::string_view Name;
  std::string_view Values;
  unsigned Systems;
  bool AfterFolder;
  bool InUsage = true;  // listed by the usage failure, whose comment holds 255 bytes; --help lists all
};
constexpr OptionForm Options[] = {
    {"--judge=", "classic|ejudge|kattis|cms|dmoj", Every, false},
    {"--exit-codes=", "OK,WA,PE,PC,FAIL", ClassicAndEjudge, false},
    {"--encoding=", "cp866|utf-8", Every, true},
    {"--answer=", "jury|reference", Every, true, false},
    {"--score", "", KattisOnly, true},
    {"--help", "", Every, false},
    {"--version", "", Every, false, false},
};

bool TakenBy(const OptionForm& form, JudgeSystem system) {
  return (form.Systems >> static_cast<unsigned>(system) & 1) != 0;
}

// The options a system takes, as the usage message lists them.
ShortString OptionsText(JudgeSystem system) {
  ShortString text;
  for (const OptionForm& form : Options) {
    if (!TakenBy(form, system) || !form.InUsage) continue;
    if (!text.empty()) text += " ";
    text += ShortString(form.Name) + ShortString(form.Values);
  }
  return text;
}

// The option the argument is written as, if any.
std::optional<OptionKind> OptionOf(std::string_view argument) {
  for (std::size_t i = 0; i < std::size(Options); ++i) {
    std::string_view name = Options[i].Name;
    if (name.ends_with('=') ? argument.starts_with(name) : argument == name)
      return static_cast<OptionKind>(i);
  }
  return std::nullopt;
}

// The value of --answer=: what the answer file holds.
bool ReadAnswerKind(std::string_view value, AnswerKind& kind) {
  if (value == "jury") kind = AnswerKind::Jury;
  else if (value == "reference") kind = AnswerKind::Reference;
  else return false;
  return true;
}

const OptionForm& FormOf(OptionKind kind) { return Options[static_cast<std::size_t>(kind)]; }

bool ReadSystem(std::string_view value, JudgeSystem& system) {
  for (std::size_t i = 0; i < std::size(SystemNames); ++i) {
    if (value != SystemNames[i]) continue;
    system = static_cast<JudgeSystem>(i);
    return true;
  }
  return false;
}

// Five decimal codes 0..255 separated by commas, with nothing else.
bool ReadCodes(std::string_view value, ExitCodeMap& codes) {
  std::uint8_t* fields[] = {&codes.Ok, &codes.Wa, &codes.Pe, &codes.Pc, &codes.Fail};
  for (std::size_t i = 0; i < 5; ++i) {
    std::size_t end = value.find(',');
    std::string_view digits = value.substr(0, end);
    if ((end == std::string_view::npos) != (i == 4) || digits.empty() || digits.size() > 3)
      return false;
    unsigned n = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      n = n * 10 + static_cast<unsigned>(c - '0');
    }
    if (n > 255) return false;
    *fields[i] = static_cast<std::uint8_t>(n);
    value.remove_prefix(end == std::string_view::npos ? value.size() : end + 1);
  }
  return true;
}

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

// The file of that name in the feedback folder; "" when there is no folder to write in.
std::string FeedbackPath(std::string_view name = "judgemessage.txt") {
  const std::string& dir = CallProtocol.FeedbackDir;
  if (dir.empty()) return {};
  return dir + (dir.ends_with('/') ? "" : "/") + std::string(name);
}

constexpr std::string_view ScoreFileName = "score.txt";

// Writes the bytes on a standard stream; when that fails, v becomes a failure of the check that
// names the stream, and false is returned.
bool WriteStream(int stream, std::string_view bytes, Verdict& v) {
  if (platform::WriteAll(stream, bytes)) return true;
  v = FailVerdict(stream == platform::StandardOutput
                      ? Cp866<"Невозможно записать результат проверки в стандартный вывод">
                      : Cp866<"Невозможно записать результат проверки в стандартный поток ошибок">);
  return false;
}

int ReportClassic(Verdict& v) {
  if (v.CheckFailed) ResultFileName.Clear();  // a failure is shown on the console, never written
  bool resultFileMode = !ResultFileName.empty();
  if (resultFileMode && !WriteNewFile(ResultFilePath, ResultFileText(v, CallProtocol.Texts, GivenNames))) {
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
  return ProtocolExitCode(CallProtocol, v, resultFileMode);
}

// score.txt first, so that a score that cannot be written is the failure judgemessage.txt tells.
int ReportKattis(Verdict& v) {
  std::string path = FeedbackPath(), score = ScoreFileText(CallProtocol, v);
  if (!path.empty() && !score.empty() && !WriteNewFile(FeedbackPath(ScoreFileName), score))
    v = FailVerdict(CannotCreate + ShortString(platform::NameInCp866(FeedbackPath(ScoreFileName))));
  if (!path.empty() && !WriteNewFile(path, OutwardLine(v)) && !FeedbackOptional)
    v = FailVerdict(CannotCreate + ShortString(platform::NameInCp866(path)));
  if (v.CheckFailed) WriteStream(platform::StandardError, OutwardLine(v), v);
  return ProtocolExitCode(CallProtocol, v, false);
}

// The verdict line on standard output; one that cannot be written goes, as a failure, to standard
// error instead, where the system may show it.
// ejudge's scoring checker: the score on standard output, where ejudge takes it from for WA and
// PE, and the verdict line on standard error, its comment. A failure has no score: its line goes
// to both. A score or line that cannot be written fails the check, whose line then still goes to
// standard error if it can.
int ReportEjudgeScore(Verdict& v) {
  if (!v.CheckFailed && WriteStream(platform::StandardOutput, EjudgeScoreText(CallProtocol, v), v) &&
      WriteStream(platform::StandardError, OutwardLine(v), v))
    return ProtocolExitCode(CallProtocol, v, false);
  WriteStream(platform::StandardOutput, OutwardLine(v), v);  // v is a failure by now
  platform::WriteAll(platform::StandardError, OutwardLine(v));
  return ProtocolExitCode(CallProtocol, v, false);
}

int ReportEjudge(Verdict& v) {
  if (CallProtocol.EjudgeScoring) return ReportEjudgeScore(v);
  if (!WriteStream(platform::StandardOutput, OutwardLine(v), v))
    platform::WriteAll(platform::StandardError, OutwardLine(v));
  return ProtocolExitCode(CallProtocol, v, false);
}

// The score on standard output and the verdict line on standard error; either written in vain
// fails the check, whose line then still goes to standard error if it can.
int ReportCms(Verdict& v) {
  if (WriteStream(platform::StandardOutput, ScoreLine(CallProtocol, v), v))
    WriteStream(platform::StandardError, CmsLine(v), v);
  else
    platform::WriteAll(platform::StandardError, CmsLine(v));
  return ProtocolExitCode(CallProtocol, v, false);
}

// The verdict line on standard output, where dmoj shows it (a failure's too), and a verdict with
// points as "partial K/M" on standard error. A line that cannot be written fails the check, whose
// line then goes to whichever stream still takes it.
int ReportDmoj(Verdict& v) {
  if (!WriteStream(platform::StandardOutput, OutwardLine(v), v))
    platform::WriteAll(platform::StandardError, OutwardLine(v));
  else if (std::string partial = PartialLine(CallProtocol, v);
           !partial.empty() && !WriteStream(platform::StandardError, partial, v))
    platform::WriteAll(platform::StandardOutput, OutwardLine(v));
  return ProtocolExitCode(CallProtocol, v, false);
}

// The options of a run: the built-in ones that no given option of the same kind replaces, then
// the given ones in their order.
std::vector<std::string_view> EffectiveOptions(std::string_view builtIn,
                                               std::span<const std::string_view> given) {
  std::vector<std::string_view> options;
  while (!builtIn.empty()) {
    std::size_t start = builtIn.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    builtIn.remove_prefix(start);
    std::string_view option = builtIn.substr(0, builtIn.find(' '));
    builtIn.remove_prefix(option.size());
    std::optional<OptionKind> kind = OptionOf(option);
    bool replaced = kind && std::ranges::any_of(given, [&](std::string_view g) { return OptionOf(g) == kind; });
    if (!replaced) options.push_back(option);
  }
  options.insert(options.end(), given.begin(), given.end());
  return options;
}

// Why an option makes the call wrong, as the usage failure says it after the option.
constexpr std::string_view UnknownOption = Cp866<"неизвестный параметр">;
constexpr std::string_view BadValue = Cp866<"неверное значение">;
constexpr std::string_view GivenTwice = Cp866<"дан дважды">;
constexpr std::string_view NotForSystem = Cp866<"не для этой системы">;
constexpr std::string_view AfterFiles = Cp866<"после имён файлов">;
constexpr std::string_view WithHelp = Cp866<"вместе с --help">;

struct OptionsRead {
  Protocol Call;
  bool Bad = false;
  std::string_view Faulty;  // the first option that made the call wrong, and why
  std::string_view Fault;
  bool Help = false;
  bool Version = false;
};

// Reads the options into a protocol with its defaults filled in; Bad for an unknown, repeated or
// ill-valued option, or one that the chosen system does not take.
OptionsRead ReadOptions(std::span<const std::string_view> options) {
  OptionsRead r;
  Protocol& call = r.Call;
  // The call is wrong; the first option found wrong is the one the usage failure names.
  auto wrong = [&r](std::string_view option, std::string_view why) {
    if (!r.Bad) r.Faulty = option, r.Fault = why;
    r.Bad = true;
  };
  std::array<bool, std::size(Options)> seen{};
  std::array<std::string_view, std::size(Options)> given{};
  std::optional<TextEncoding> files;
  for (std::string_view a : options) {
    std::optional<OptionKind> option = OptionOf(a);
    if (!option) {
      wrong(a, UnknownOption);
      continue;
    }
    std::string_view value = a.substr(FormOf(*option).Name.size());
    bool repeated = std::exchange(seen[static_cast<std::size_t>(*option)], true);
    given[static_cast<std::size_t>(*option)] = a;
    if (repeated) wrong(a, GivenTwice);
    // A value is taken only while the call is still right, as it always was, so that a wrong
    // call's usage text shows the system chosen before the first fault.
    bool take = !r.Bad;
    bool read = true;
    switch (*option) {
      case OptionKind::Judge:
        read = !take || ReadSystem(value, call.System);
        break;
      case OptionKind::ExitCodes:
        read = repeated || ReadCodes(value, call.Codes);
        call.CustomCodes = read && !repeated;
        break;
      case OptionKind::Encoding: {
        TextEncoding e{};
        read = !take || ReadEncoding(value, e);
        files = e;
        break;
      }
      case OptionKind::Answer:
        read = !take || ReadAnswerKind(value, call.Answer);
        break;
      case OptionKind::Score:
        call.ScoreFile = true;
        break;
      case OptionKind::Help:
        r.Help = true;
        break;
      case OptionKind::Version:
        r.Version = true;
        break;
    }
    if (!read) wrong(a, BadValue);
  }
  call.OptionsGiven = !options.empty();
  bool classic = call.System == JudgeSystem::Classic;
  // An option the system does not take is refused, and has no effect on the refusal itself.
  auto refused = [&](OptionKind kind) {
    std::size_t i = static_cast<std::size_t>(kind);
    bool no = seen[i] && !TakenBy(Options[i], call.System);
    if (no) wrong(given[i], NotForSystem);
    return no;
  };
  for (std::size_t i = 0; i < std::size(Options); ++i) refused(static_cast<OptionKind>(i));
  if (refused(OptionKind::ExitCodes)) call.CustomCodes = false;
  if (refused(OptionKind::Score)) call.ScoreFile = false;
  if (!call.CustomCodes) call.Codes = SystemCodes[static_cast<std::size_t>(call.System)];
  call.Files = files.value_or(call.System == JudgeSystem::Kattis ? TextEncoding::Utf8
                                                                 : TextEncoding::Cp866);
  call.Texts = classic ? call.Files : TextEncoding::Utf8;
  return r;
}

// The fourth argument of the cms task type that also takes output-only submissions.
bool CmsTaskArgument(std::string_view a) { return a == "batch" || a == "outputonly"; }

}  // namespace

bool ReadEncoding(std::string_view value, TextEncoding& encoding) {
  if (value == "cp866") encoding = TextEncoding::Cp866;
  else if (value == "utf-8") encoding = TextEncoding::Utf8;
  else return false;
  return true;
}

CallRequest ReadCommandLine(std::span<const std::string> arguments, std::string_view builtIn) {
  CallRequest request;
  request.Arguments.push_back(arguments.empty() ? std::string() : arguments[0]);
  std::size_t first = 1;
  while (first < arguments.size() && OptionOf(arguments[first])) ++first;
  std::vector<std::string_view> given(arguments.begin() + std::min(first, arguments.size()),
                                      arguments.end());
  std::vector<std::string_view> chosen(arguments.begin() + std::min<std::size_t>(1, arguments.size()),
                                       arguments.begin() + std::min(first, arguments.size()));
  OptionsRead read = ReadOptions(EffectiveOptions(builtIn, chosen));
  // The validator flags after the feedback folder: those that may stand there are options as if
  // given before the files (so given in both places they are repeated); the rest are ignored.
  if (read.Call.System == JudgeSystem::Kattis && given.size() > 3) {
    std::size_t before = chosen.size();
    for (std::string_view a : std::span(given).subspan(3))
      if (std::optional<OptionKind> kind = OptionOf(a); kind && FormOf(*kind).AfterFolder)
        chosen.push_back(a);
    if (chosen.size() > before) read = ReadOptions(EffectiveOptions(builtIn, chosen));
  }
  request.Call = read.Call;
  request.Call.BuiltIn = builtIn;
  Protocol& call = request.Call;
  bool bad = read.Bad, help = read.Help, version = read.Version;
  request.Faulty = read.Faulty;
  request.Fault = read.Fault;

  // An option among the file arguments would be taken for a file, and a result file in its place
  // would be written over: the call is wrong. Under kattis only the first three are file names.
  std::size_t named = call.System == JudgeSystem::Kattis ? std::min<std::size_t>(given.size(), 3)
                                                         : given.size();
  for (std::string_view a : std::span(given).first(named)) {
    if (!OptionOf(a)) continue;
    request.Faulty = a;
    request.Fault = AfterFiles;
    bad = true;
    break;
  }
  // Either asks for one text instead of the check; asked for both, the call says not which.
  if (!bad && help && version) {
    request.Faulty = "--version";
    request.Fault = WithHelp;
    bad = true;
  }
  request.Help = help && !bad;
  request.Version = version && !bad;
  if (bad && call.System == JudgeSystem::Kattis && request.Fault != AfterFiles &&
      given.size() >= 3 && !given[2].empty()) {
    request.UsageFeedbackDir = given[2];
    request.UsageFiles = {std::string(given[0]), std::string(given[1])};
  }
  if (bad) return request;
  auto put = [&](std::initializer_list<std::string_view> names) {
    for (std::string_view n : names) request.Arguments.emplace_back(n);
  };
  switch (call.System) {
    case JudgeSystem::Classic:
      request.Arguments.insert(request.Arguments.end(), given.begin(), given.end());
      break;
    case JudgeSystem::Ejudge:
    case JudgeSystem::Dmoj:
      if (given.size() == 3) put({given[0], given[1], given[2]});
      break;
    case JudgeSystem::Kattis:
      if (given.size() < 3 || given[2].empty()) break;  // no folder: no feedback file to write
      put({given[0], StandardInputPath, given[1]});
      call.FeedbackDir = given[2];
      break;
    case JudgeSystem::Cms:
      if (given.size() == 3 || (given.size() == 4 && CmsTaskArgument(given[3])))
        put({given[0], given[2], given[1]});
      break;
  }
  return request;
}

ShortString UsageMessage(std::string_view argument0, const Protocol& call, std::string_view faulty,
                         std::string_view fault) {
  ShortString message;
  if (!faulty.empty()) message = ShortString(platform::NameInCp866(faulty)) + ": " + fault + ". ";
  // LF before CR, deliberately: the message has always been laid out so.
  message += ShortString(Cp866<"Тестирующая программа должна вызываться со следующими параметрами:">) +
             "\n\r";
  if (!call.OptionsGiven) return message + UsageProgramName(argument0);
  if (!call.BuiltIn.empty())
    return message + BareProgramName(argument0) + " " + OwnCallText(call.System) + "\n\r" +
           BuiltInLabel + ShortString(call.BuiltIn);
  return message + BareProgramName(argument0) + " " +
         CallTexts[static_cast<std::size_t>(call.System)] + "\n\r" + OptionsText(call.System);
}

std::string HelpText(std::string_view argument0, std::string_view builtIn) {
  std::string name(BareProgramName(argument0).View());
  std::string text;
  if (!builtIn.empty()) {
    Protocol own = ReadCommandLine(std::vector<std::string>{std::string(argument0)}, builtIn).Call;
    text = name + " [<options>] " + std::string(OwnCallText(own.System)) + "\n" +
           std::string(BuiltInLabel) + std::string(builtIn) + "\n";
  }
  text += name + " [<options>] <input file> <output file> <answer file> [<result file>]\n";
  text += Cp866<"Параметры, перед именами файлов (у kattis --encoding=, --answer= и --score и после папки):\n"
                "  --judge=classic|ejudge|kattis|cms|dmoj\n"
                "                                     система, которая вызывает программу (classic)\n"
                "  --exit-codes=OK,WA,PE,PC,FAIL      коды завершения для classic и ejudge, от 0 до 255;\n"
                "                                     с файлом результата меняется только код ошибки\n"
                "  --encoding=cp866|utf-8             кодировка читаемых файлов (cp866, для kattis utf-8)\n"
                "  --answer=jury|reference            файл ответа: данные жюри (jury) или эталонный\n"
                "                                     вывод, из которого они выводятся (reference)\n"
                "  --score                            только kattis: ok, частичный ответ и WA программы с\n"
                "                                     баллами приняты (42), число баллов в score.txt\n"
                "  --help                             эта справка\n"
                "  --version                          версия программы\n"
                "Вызов и коды завершения: ok, WA, PE, PC, ошибка проверки\n">;
  for (std::size_t i = 0; i < std::size(SystemNames); ++i) {
    const ExitCodeMap& c = SystemCodes[i];
    text += "  " + name + " " + std::string(CallTexts[i]) + "\n    ";
    for (int code : {c.Ok, c.Wa, c.Pe, c.Pc, c.Fail}) text += std::to_string(code) + " ";
    text.pop_back();
    text += "\n";
  }
  text += Cp866<"  classic: PC - это 6 + баллы, с файлом результата 0 или ошибка 5;\n"
                "  ejudge: вердикт в стандартный вывод, с EJUDGE_SCORING_CHECKER балл от 0 до\n"
                "  EJUDGE_MAX_SCORE в стандартный вывод и вердикт в стандартный поток ошибок;\n"
                "  kattis: вердикт в judgemessage.txt, ошибка и в стандартный поток ошибок, из\n"
                "  аргументов после папки читаются только --encoding=, --answer= и --score; cms: балл\n"
                "  от 0.0 до 1.0 в стандартный вывод, вердикт в стандартный поток ошибок, четвертый\n"
                "  аргумент batch или outputonly не читается; dmoj: вердикт в\n"
                "  стандартный вывод, PC с баллами - 7 и \"partial K/M\" в стандартный поток ошибок,\n"
                "  PC без баллов - 1.\n"
                "  Тексты в UTF-8, кроме classic с cp866.\n">;
  return text;
}

ShortString VerdictLine(const Verdict& v) {
  if (v.Comment.empty()) return v.Description;
  return v.Description + " " + v.Comment;
}

int ProtocolExitCode(const Protocol& call, const Verdict& v, bool resultFileMode) {
  if (call.System == JudgeSystem::Classic && !call.CustomCodes) return ExitCode(v, resultFileMode);
  const ExitCodeMap& codes = call.Codes;
  if (v.CheckFailed) return codes.Fail;
  if (resultFileMode) return 0;
  if (AcceptedWithScore(call, v)) return codes.Ok;
  switch (v.Code) {
    case ResultOk: return codes.Ok;
    case ResultWa: return codes.Wa;
    case ResultPe: return codes.Pe;
    default:
      if (HasPoints(call, v) || call.System != JudgeSystem::Dmoj) return codes.Pc;
      return codes.Wa;
  }
}

namespace {
bool Partial(const Verdict& v) {
  return !v.CheckFailed && v.Code != ResultOk && v.Code != ResultWa && v.Code != ResultPe;
}
}  // namespace

int PointsEarned(const Protocol& call, const Verdict& v) {
  if (v.CheckFailed) return 0;
  if (v.Code == ResultOk) return call.MaxPoints;
  if (!Partial(v) || call.Points == nullptr) return 0;
  return std::clamp(call.Points(v.Code), 0, call.MaxPoints);
}

bool HasPoints(const Protocol& call, const Verdict& v) {
  return Partial(v) && PointsEarned(call, v) > 0;
}

bool AcceptedWithScore(const Protocol& call, const Verdict& v) {
  if (!call.ScoreFile || v.CheckFailed) return false;
  return v.Code == ResultOk || Partial(v) || (v.Code == ResultWa && call.Points != nullptr);
}

std::string ScoreFileText(const Protocol& call, const Verdict& v) {
  if (!AcceptedWithScore(call, v)) return "";
  return std::to_string(PointsEarned(call, v)) + "\n";
}

std::string PartialLine(const Protocol& call, const Verdict& v) {
  if (!HasPoints(call, v)) return "";
  // The fraction of smallest denominator, or in thousandths when that denominator is over 1000.
  int points = PointsEarned(call, v), whole = call.MaxPoints;
  int common = std::gcd(points, whole);
  points /= common;
  whole /= common;
  constexpr int Finest = 1000;
  if (whole > Finest) {
    points = static_cast<int>(static_cast<long long>(points) * Finest / whole);
    whole = Finest;
  }
  return "partial " + std::to_string(points) + "/" + std::to_string(whole) + "\n";
}

std::string ScoreLine(const Protocol& call, const Verdict& v) {
  if (v.CheckFailed) return "";
  int points = PointsEarned(call, v);
  if (points <= 0) return "0.0\n";
  if (points >= call.MaxPoints) return "1.0\n";
  char text[16];
  std::snprintf(text, sizeof text, "%.6f\n", static_cast<double>(points) / call.MaxPoints);
  return text;
}

EjudgeScoring ReadEjudgeScoring(const char* scoringChecker, const char* maxScore) {
  EjudgeScoring scoring;
  std::string_view on = scoringChecker == nullptr ? "" : scoringChecker;
  scoring.On = !on.empty() && on != "0";
  if (!scoring.On) return scoring;
  if (maxScore == nullptr) {
    scoring.Missing = true;
    return scoring;
  }
  std::string_view digits = maxScore;
  scoring.Malformed = digits.empty() || digits.size() > 9 ||
                      !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; });
  if (scoring.Malformed) return scoring;
  for (char c : digits) scoring.MaxScore = scoring.MaxScore * 10 + static_cast<std::uint32_t>(c - '0');
  return scoring;
}

std::string EjudgeScoreText(const Protocol& call, const Verdict& v) {
  if (v.CheckFailed) return "";
  std::uint64_t score = call.EjudgeMaxScore;
  if (v.Code != ResultOk && call.MaxPoints > 0)
    score = score * static_cast<std::uint64_t>(PointsEarned(call, v)) /
            static_cast<std::uint64_t>(call.MaxPoints);
  return std::to_string(score);
}

int ReportVerdict(Verdict& v) {
  switch (CallProtocol.System) {
    case JudgeSystem::Classic: return ReportClassic(v);
    case JudgeSystem::Ejudge: return ReportEjudge(v);
    case JudgeSystem::Kattis: return ReportKattis(v);
    case JudgeSystem::Cms: return ReportCms(v);
    case JudgeSystem::Dmoj: return ReportDmoj(v);
  }
  return ProtocolExitCode(CallProtocol, v, false);
}

void RefuseWritingOverFilesRead(std::span<const std::string> arguments) {
  bool kattis = CallProtocol.System == JudgeSystem::Kattis;
  std::vector<std::string> written = {kattis ? FeedbackPath() : ResultFilePath};
  if (kattis && CallProtocol.ScoreFile) {
    written.push_back(FeedbackPath(ScoreFileName));
    // The score written over the verdict line would leave the line lost and the score wrong.
    platform::FileIdentity score = platform::IdentityOf(written[1]);
    if (score.Known && score == platform::IdentityOf(written[0])) {
      CallProtocol.FeedbackDir.clear();
      Finish(ResultFail, Cp866<"Файл с баллом совпадает с файлом с результатом проверки "> +
                             ShortString(platform::NameInCp866(written[1])));
    }
  }
  for (const std::string& path : written) {
    if (path.empty()) continue;
    platform::FileIdentity target = platform::IdentityOf(path);
    if (!target.Known) continue;  // a file that does not exist yet is none of those read
    for (std::size_t i = 1; i <= 3 && i < arguments.size(); ++i) {
      platform::FileIdentity read = i == 2 && kattis
                                        ? platform::IdentityOfFile(platform::StandardInput)
                                        : platform::IdentityOf(arguments[i]);
      if (!(target == read)) continue;
      // The failure goes to the console or standard error alone.
      CallProtocol.FeedbackDir.clear();
      Finish(ResultFail, Cp866<"Файл с результатом проверки совпадает с читаемым файлом "> +
                             ShortString(platform::NameInCp866(path)));
    }
  }
}

namespace {
// ejudge's scoring checker, as its environment tells: a maximum that is missing or malformed ends
// the check as a failure.
void TakeEjudgeScoring() {
  EjudgeScoring scoring =
      ReadEjudgeScoring(std::getenv("EJUDGE_SCORING_CHECKER"), std::getenv("EJUDGE_MAX_SCORE"));
  if (!scoring.On) return;
  CallProtocol.EjudgeScoring = true;
  CallProtocol.EjudgeMaxScore = scoring.MaxScore;
  if (scoring.Missing) Finish(ResultFail, Cp866<"Не задана переменная окружения EJUDGE_MAX_SCORE">);
  if (scoring.Malformed)
    Finish(ResultFail, Cp866<"Неверное значение переменной окружения EJUDGE_MAX_SCORE">);
}
}  // namespace

void InstallEarlyReporter(int argc, char** argv) {
  JudgeSystem system = JudgeSystem::Classic;
  auto take = [&system](std::string_view option) {
    if (OptionOf(option) == OptionKind::Judge)
      ReadSystem(option.substr(FormOf(OptionKind::Judge).Name.size()), system);
  };
  for (std::string_view builtIn = BuiltInOptions; !builtIn.empty();) {
    std::size_t end = builtIn.find(' ');
    take(builtIn.substr(0, end));
    builtIn.remove_prefix(end == std::string_view::npos ? builtIn.size() : end + 1);
  }
  for (int i = 1; i < argc && OptionOf(argv[i]); ++i) take(argv[i]);
  CallProtocol.System = system;
  CallProtocol.Codes = SystemCodes[static_cast<std::size_t>(system)];
  CallProtocol.Texts = system == JudgeSystem::Classic ? TextEncoding::Cp866 : TextEncoding::Utf8;
  InstallReporter(ReportVerdict);
}

void TakeUsageFeedback(const CallRequest& call) {
  if (CallProtocol.System != JudgeSystem::Kattis || call.UsageFeedbackDir.empty()) return;
  CallProtocol.FeedbackDir = call.UsageFeedbackDir;
  std::string files[] = {call.Arguments[0], call.UsageFiles[0], std::string(StandardInputPath),
                         call.UsageFiles[1]};
  RefuseWritingOverFilesRead(files);
  FeedbackOptional = true;
}

CallRequest TakeCall(int argc, char** argv, const Supports& supports) {
  std::vector<std::string> given(argv, argv + argc);
  CallRequest request = ReadCommandLine(given, BuiltInOptions);
  CallProtocol = request.Call;
  CallProtocol.Points = supports.Points;
  CallProtocol.MaxPoints = supports.MaxPoints;
  // A name that messages show in its CP866 form is converted with the rest of their text.
  auto shownAsGiven = [](std::string_view name) { return platform::NameInCp866(name) == name; };
  GivenNames.clear();
  for (const std::string& name : request.Arguments)
    if (shownAsGiven(name)) GivenNames.push_back(name);
  for (const std::string& name : {CallProtocol.FeedbackDir, request.Faulty})
    if (shownAsGiven(name)) GivenNames.push_back(name);
  if (shownAsGiven(request.Arguments[0]))
    GivenNames.emplace_back(BareProgramName(request.Arguments[0]).View());
  TellConsoleTexts(CallProtocol.Texts, GivenNames);
  InstallReporter(ReportVerdict);
  if (request.Help) FinishHelp(HelpText(request.Arguments[0], CallProtocol.BuiltIn));
  if (request.Version) FinishHelp(VersionText(BareProgramName(request.Arguments[0]).View()));
  if (CallProtocol.System == JudgeSystem::Ejudge) TakeEjudgeScoring();
  return request;
}

}  // namespace checklib
