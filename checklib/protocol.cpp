// The protocol layer: the leading options, the file arguments of each testing system put into
// the classic order, and the finished verdict mapped onto the system's channels and exit codes.
#include <array>
#include <cstdio>
#include <optional>
#include <utility>

#include "checklib.h"
#include "console.h"
#include "platform.h"

namespace checklib {

Protocol CallProtocol;

namespace {

// The command line's names that texts carry as they were given.
std::vector<std::string> GivenNames;

constexpr std::string_view CannotCreate = Cp866<"Невозможно создать файл с результатом проверки ">;

// ORDER JudgeSystem
constexpr std::string_view SystemNames[] = {"classic", "ejudge", "kattis", "cms"};
constexpr ExitCodeMap SystemCodes[] = {
    {0, 1, 2, 6, 5}, {0, 5, 4, 5, 6}, {42, 43, 43, 43, 1}, {0, 0, 0, 0, 1}};
constexpr std::string_view CallTexts[] = {
    "<input file> <output file> <answer file> [<result file>]",
    "--judge=ejudge <input file> <output file> <answer file>",
    "--judge=kattis <input file> <answer file> <feedback dir> < <output file>",
    "--judge=cms <input file> <answer file> <output file>",
};

constexpr std::string_view OptionsText =
    "--judge=classic|ejudge|kattis|cms --exit-codes=OK,WA,PE,PC,FAIL --encoding=cp866|utf-8 --help --version";

// Every option of the command line, by the form it is written in: a name ending in "=" takes the
// rest of the argument as its value; any other name is the whole argument. ORDER OptionKind
enum class OptionKind : std::uint8_t { Judge, ExitCodes, Encoding, Help, Version };
constexpr std::string_view OptionNames[] = {"--judge=", "--exit-codes=", "--encoding=", "--help",
                                           "--version"};

// The option the argument is written as, if any.
std::optional<OptionKind> OptionOf(std::string_view argument) {
  for (std::size_t i = 0; i < std::size(OptionNames); ++i) {
    std::string_view name = OptionNames[i];
    if (name.ends_with('=') ? argument.starts_with(name) : argument == name)
      return static_cast<OptionKind>(i);
  }
  return std::nullopt;
}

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

std::string OutwardLine(const Verdict& v) { return Utf8Text(VerdictLine(v).View()) + "\n"; }

// judgemessage.txt in the feedback folder; "" when there is no folder to write in.
std::string FeedbackPath() {
  const std::string& dir = CallProtocol.FeedbackDir;
  if (dir.empty()) return {};
  return dir + (dir.ends_with('/') ? "" : "/") + "judgemessage.txt";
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

int ReportClassic(Verdict& v) {
  if (v.CheckFailed) ResultFileName.Clear();  // a failure is shown on the console, never written
  bool resultFileMode = !ResultFileName.empty();
  if (resultFileMode && !WriteNewFile(ResultFilePath, ResultFileText(v, CallProtocol.Texts))) {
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

int ReportKattis(Verdict& v) {
  std::string path = FeedbackPath();
  if (!path.empty() && !WriteNewFile(path, OutwardLine(v)))
    v = FailVerdict(CannotCreate + ShortString(platform::NameInCp866(path)));
  if (v.CheckFailed) WriteStream(platform::StandardError, OutwardLine(v), v);
  return ProtocolExitCode(CallProtocol, v, false);
}

// The verdict line on standard output; one that cannot be written goes, as a failure, to standard
// error instead, where the system may show it.
int ReportEjudge(Verdict& v) {
  if (!WriteStream(platform::StandardOutput, OutwardLine(v), v))
    platform::WriteAll(platform::StandardError, OutwardLine(v));
  return ProtocolExitCode(CallProtocol, v, false);
}

// The score on standard output and the verdict line on standard error; either written in vain
// fails the check, whose line then still goes to standard error if it can.
int ReportCms(Verdict& v) {
  if (WriteStream(platform::StandardOutput, ScoreLine(CallProtocol, v), v))
    WriteStream(platform::StandardError, OutwardLine(v), v);
  else
    platform::WriteAll(platform::StandardError, OutwardLine(v));
  return ProtocolExitCode(CallProtocol, v, false);
}

}  // namespace

bool ReadEncoding(std::string_view value, TextEncoding& encoding) {
  if (value == "cp866") encoding = TextEncoding::Cp866;
  else if (value == "utf-8") encoding = TextEncoding::Utf8;
  else return false;
  return true;
}

CallRequest ReadCommandLine(std::span<const std::string> arguments) {
  CallRequest request;
  Protocol& call = request.Call;
  request.Arguments.push_back(arguments.empty() ? std::string() : arguments[0]);
  bool bad = false, help = false, version = false;
  std::array<bool, std::size(OptionNames)> seen{};
  std::optional<TextEncoding> files;
  std::size_t first = 1;
  for (; first < arguments.size(); ++first) {
    std::string_view a = arguments[first];
    std::optional<OptionKind> option = OptionOf(a);
    if (!option) break;
    std::string_view value = a.substr(OptionNames[static_cast<std::size_t>(*option)].size());
    bool repeated = std::exchange(seen[static_cast<std::size_t>(*option)], true);
    switch (*option) {
      case OptionKind::Judge:
        bad = bad || repeated || !ReadSystem(value, call.System);
        break;
      case OptionKind::ExitCodes: {
        bool read = !repeated && ReadCodes(value, call.Codes);
        bad = bad || !read;
        call.CustomCodes = read;
        break;
      }
      case OptionKind::Encoding: {
        TextEncoding e{};
        bad = bad || repeated || !ReadEncoding(value, e);
        files = e;
        break;
      }
      case OptionKind::Help:
        bad = bad || repeated;
        help = true;
        break;
      case OptionKind::Version:
        bad = bad || repeated;
        version = true;
        break;
    }
    call.OptionsGiven = true;
  }
  bool classic = call.System == JudgeSystem::Classic;
  if (call.CustomCodes && (call.System == JudgeSystem::Kattis || call.System == JudgeSystem::Cms)) {
    bad = true;
    call.CustomCodes = false;
  }
  if (!call.CustomCodes) call.Codes = SystemCodes[static_cast<std::size_t>(call.System)];
  call.Files = files.value_or(call.System == JudgeSystem::Kattis ? TextEncoding::Utf8
                                                                 : TextEncoding::Cp866);
  call.Texts = classic ? call.Files : TextEncoding::Utf8;

  std::span<const std::string> given = arguments.subspan(std::min(first, arguments.size()));
  // An option among the file arguments would be taken for a file, and a result file in its place
  // would be written over: the call is wrong. Under kattis only the first three are file names.
  std::size_t named = call.System == JudgeSystem::Kattis ? std::min<std::size_t>(given.size(), 3)
                                                         : given.size();
  for (const std::string& a : given.first(named)) {
    if (!OptionOf(a)) continue;
    request.Misplaced = a;
    bad = true;
    break;
  }
  // Either asks for one text instead of the check; asked for both, the call says not which.
  bad = bad || (help && version);
  request.Help = help && !bad;
  request.Version = version && !bad;
  if (bad) return request;
  auto put = [&](std::initializer_list<std::string_view> names) {
    for (std::string_view n : names) request.Arguments.emplace_back(n);
  };
  switch (call.System) {
    case JudgeSystem::Classic:
      request.Arguments.insert(request.Arguments.end(), given.begin(), given.end());
      break;
    case JudgeSystem::Ejudge:
      if (given.size() == 3) put({given[0], given[1], given[2]});
      break;
    case JudgeSystem::Kattis:
      if (given.size() < 3 || given[2].empty()) break;  // no folder: no feedback file to write
      put({given[0], StandardInputPath, given[1]});
      call.FeedbackDir = given[2];
      break;
    case JudgeSystem::Cms:
      if (given.size() == 3) put({given[0], given[2], given[1]});
      break;
  }
  return request;
}

ShortString UsageMessage(std::string_view argument0, const Protocol& call, std::string_view misplaced) {
  ShortString message;
  if (!misplaced.empty()) message = ShortString(platform::NameInCp866(misplaced)) + " ";
  // LF before CR, deliberately: the message has always been laid out so.
  message += ShortString(Cp866<"Тестирующая программа должна вызываться со следующими параметрами:">) +
             "\n\r";
  if (!call.OptionsGiven) return message + UsageProgramName(argument0);
  return message + BareProgramName(argument0) + " " +
         CallTexts[static_cast<std::size_t>(call.System)] + "\n\r" + OptionsText;
}

std::string HelpText(std::string_view argument0) {
  std::string name(BareProgramName(argument0).View());
  std::string text = name + " [<options>] <input file> <output file> <answer file> [<result file>]\n";
  text += Cp866<"Параметры, только перед именами файлов:\n"
                "  --judge=classic|ejudge|kattis|cms  система, которая вызывает программу (classic)\n"
                "  --exit-codes=OK,WA,PE,PC,FAIL      коды завершения для classic и ejudge, от 0 до 255;\n"
                "                                     с файлом результата меняется только код ошибки\n"
                "  --encoding=cp866|utf-8             кодировка читаемых файлов (cp866, для kattis utf-8)\n"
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
                "  ejudge: вердикт в стандартный вывод; kattis: вердикт в judgemessage.txt, ошибка\n"
                "  и в стандартный поток ошибок, аргументы после папки не читаются; cms: балл от 0.0\n"
                "  до 1.0 в стандартный вывод, вердикт в стандартный поток ошибок.\n"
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
  switch (v.Code) {
    case ResultOk: return codes.Ok;
    case ResultWa: return codes.Wa;
    case ResultPe: return codes.Pe;
    default: return codes.Pc;
  }
}

std::string ScoreLine(const Protocol& call, const Verdict& v) {
  if (v.CheckFailed) return "";
  if (v.Code == ResultOk) return "1.0\n";
  double score = 0;
  if (v.Code != ResultWa && v.Code != ResultPe && call.Score != nullptr) score = call.Score(v.Code);
  if (score <= 0) return "0.0\n";
  if (score >= 1) return "1.0\n";
  char text[16];
  std::snprintf(text, sizeof text, "%.6f\n", score);
  return text;
}

int ReportVerdict(Verdict& v) {
  if (!CallProtocol.Tool.empty()) {
    ShowToolMessage(CallProtocol.ToolTopic, v.Comment.View());
    return ToolRefusal;
  }
  switch (CallProtocol.System) {
    case JudgeSystem::Classic: return ReportClassic(v);
    case JudgeSystem::Ejudge: return ReportEjudge(v);
    case JudgeSystem::Kattis: return ReportKattis(v);
    case JudgeSystem::Cms: return ReportCms(v);
  }
  return ProtocolExitCode(CallProtocol, v, false);
}

void RefuseWritingOverFilesRead(std::span<const std::string> arguments) {
  bool kattis = CallProtocol.System == JudgeSystem::Kattis;
  std::string written = kattis ? FeedbackPath() : ResultFilePath;
  if (written.empty()) return;
  platform::FileIdentity target = platform::IdentityOf(written);
  if (!target.Known) return;  // a file that does not exist yet is none of those read
  for (std::size_t i = 1; i <= 3 && i < arguments.size(); ++i) {
    platform::FileIdentity read = i == 2 && kattis ? platform::IdentityOfFile(platform::StandardInput)
                                                   : platform::IdentityOf(arguments[i]);
    if (!(target == read)) continue;
    // The failure goes to the console or standard error alone.
    CallProtocol.FeedbackDir.clear();
    Finish(ResultFail, Cp866<"Файл с результатом проверки совпадает с читаемым файлом "> +
                           ShortString(platform::NameInCp866(written)));
  }
}

bool TextsInUtf8() { return CallProtocol.Texts == TextEncoding::Utf8; }

std::string Utf8Text(std::string_view cp866) { return Cp866ToUtf8(cp866, GivenNames); }

void StartTool(std::string_view tool, TextEncoding encoding, std::vector<std::string> names) {
  CallProtocol = Protocol();
  CallProtocol.Files = CallProtocol.Texts = encoding;
  CallProtocol.Tool = tool;
  GivenNames = std::move(names);
  InstallMemoryPolicy();
}

void ShowToolMessage(std::string_view cp866, std::string_view comment) {
  ShowOnStandardError({CallProtocol.Tool, ": ", cp866, comment, "\n"});
}

CallRequest TakeCall(int argc, char** argv, PartialScore partialScore) {
  std::vector<std::string> given(argv, argv + argc);
  CallRequest request = ReadCommandLine(given);
  CallProtocol = request.Call;
  CallProtocol.Score = partialScore;
  // A name that messages show in its CP866 form is converted with the rest of their text.
  auto shownAsGiven = [](std::string_view name) { return platform::NameInCp866(name) == name; };
  GivenNames.clear();
  for (const std::string& name : request.Arguments)
    if (shownAsGiven(name)) GivenNames.push_back(name);
  for (const std::string& name : {CallProtocol.FeedbackDir, request.Misplaced})
    if (shownAsGiven(name)) GivenNames.push_back(name);
  if (shownAsGiven(request.Arguments[0]))
    GivenNames.emplace_back(BareProgramName(request.Arguments[0]).View());
  if (request.Help) FinishHelp(HelpText(request.Arguments[0]));
  if (request.Version) FinishHelp(VersionText(BareProgramName(request.Arguments[0]).View()));
  return request;
}

}  // namespace checklib
