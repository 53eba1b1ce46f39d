// The protocol layer's decisions, each a look-up in its tables: the options read into a protocol,
// the file arguments of each testing system put into the classic order, the usage texts and
// --help, and what a finished verdict gives each system (exit code, score, partial line).
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdio>
#include <numeric>
#include <optional>
#include <utility>

#include "checkfile.h"
#include "platform.h"
#include "systems.h"

namespace checklib {

namespace {

constexpr std::string_view BuiltInLabel = Cp866<"по умолчанию ">;

// A program's call under its own system, as its built-in options let it be written.
std::string_view OwnCallText(JudgeSystem system) {
  std::string_view call = RowOf(system).Call;
  if (call.starts_with("--judge=")) call.remove_prefix(call.find(' ') + 1);
  return call;
}

// A system's call in the --help of a program whose own system is own: a call that names no
// system (classic's) gains its --judge= when the program's built-in options choose another.
std::string HelpCallText(const SystemRow& row, JudgeSystem own) {
  std::string call(row.Call);
  if (row.System != own && !call.starts_with("--judge="))
    call = "--judge=" + std::string(row.Name) + " " + call;
  return call;
}

// The systems' names, as --judge= takes them: "classic|ejudge|...".
std::string SystemNames() {
  std::string names;
  for (const SystemRow& row : SystemRows()) {
    if (!names.empty()) names += '|';
    names += row.Name;
  }
  return names;
}

// The option as usage texts spell it: its name and its values.
std::string Spelling(const OptionForm& form) {
  return std::string(form.Name) + (form.Kind == OptionKind::Judge ? SystemNames() : std::string(form.Values));
}

bool TakenBy(const OptionForm& form, JudgeSystem system) {
  return (RowOf(system).Takes & OptionBit(form.Kind)) != 0;
}

// The options a system takes, as the usage message lists them.
ShortString OptionsText(JudgeSystem system) {
  ShortString text;
  for (const OptionForm& form : Options) {
    if (!TakenBy(form, system) || !form.InUsage) continue;
    if (!text.empty()) text += " ";
    text += ShortString(Spelling(form));
  }
  return text;
}

// The value of --answer=: what the answer file holds.
bool ReadAnswerKind(std::string_view value, AnswerKind& kind) {
  if (value == "jury") kind = AnswerKind::Jury;
  else if (value == "reference") kind = AnswerKind::Reference;
  else return false;
  return true;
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

constexpr std::size_t OptionCount = std::size(Options);

struct OptionsRead {
  Protocol Call;
  bool Bad = false;
  std::string_view Faulty;  // the first option that made the call wrong, and why
  std::string_view Fault;
  bool Help = false;
  bool Version = false;
  std::array<bool, OptionCount> Seen{};
  std::array<std::string_view, OptionCount> Given{};  // each option as last given
  std::optional<TextEncoding> Files;

  // The call is wrong; the first option found wrong is the one the usage failure names.
  void Wrong(std::string_view option, std::string_view why) {
    if (!Bad) Faulty = option, Fault = why;
    Bad = true;
  }
};

// Takes one option's value into r; false for a value of the wrong form. A value is taken only
// while the call is still right, so that a wrong call's usage text shows the
// system chosen before the first fault; --exit-codes= is read whatever came before, once.
bool TakeOption(OptionsRead& r, OptionKind kind, std::string_view value, bool repeated) {
  bool take = !r.Bad;
  Protocol& call = r.Call;
  switch (kind) {
    case OptionKind::Judge: return !take || ReadSystem(value, call.System);
    case OptionKind::ExitCodes: {
      bool read = repeated || ReadCodes(value, call.Codes);
      call.CustomCodes = read && !repeated;
      return read;
    }
    case OptionKind::Encoding: {
      TextEncoding e{};
      bool read = !take || ReadEncoding(value, e);
      r.Files = e;
      return read;
    }
    case OptionKind::Answer: return !take || ReadAnswerKind(value, call.Answer);
    case OptionKind::Score: call.ScoreFile = true; return true;
    case OptionKind::Help: r.Help = true; return true;
    case OptionKind::Version: r.Version = true; return true;
    case OptionKind::Count: break;
  }
  return false;
}

// Refuses what the chosen system does not take and the program does not support, which then has
// no effect, and fills in the system's defaults.
void FinishOptions(OptionsRead& r, const Supports& supports) {
  Protocol& call = r.Call;
  const SystemRow& row = RowOf(call.System);
  for (const OptionForm& form : Options) {
    std::size_t i = static_cast<std::size_t>(form.Kind);
    if (r.Seen[i] && !TakenBy(form, call.System)) r.Wrong(r.Given[i], NotForSystem);
  }
  if (!TakenBy(FormOf(OptionKind::ExitCodes), call.System)) call.CustomCodes = false;
  if (!TakenBy(FormOf(OptionKind::Score), call.System)) call.ScoreFile = false;
  if (call.Answer == AnswerKind::Reference && !supports.ReferenceAnswers) {
    r.Wrong(r.Given[static_cast<std::size_t>(OptionKind::Answer)], NotSupported);
    call.Answer = AnswerKind::Jury;
  }
  if (!call.CustomCodes) call.Codes = row.Codes;
  call.Files = r.Files.value_or(row.Files);
  call.Texts = row.TextsAsFiles ? call.Files : TextEncoding::Utf8;
  call.Program = supports;
}

// Reads the options into a protocol with its defaults filled in; Bad for an unknown, repeated or
// ill-valued option, one that the chosen system does not take or the program does not support.
OptionsRead ReadOptions(std::span<const std::string_view> options, const Supports& supports) {
  OptionsRead r;
  for (std::string_view a : options) {
    std::optional<OptionKind> option = OptionOf(a);
    if (!option) {
      r.Wrong(a, UnknownOption);
      continue;
    }
    std::size_t i = static_cast<std::size_t>(*option);
    bool repeated = std::exchange(r.Seen[i], true);
    r.Given[i] = a;
    if (repeated) r.Wrong(a, GivenTwice);
    if (!TakeOption(r, *option, a.substr(Options[i].Name.size()), repeated)) r.Wrong(a, BadValue);
  }
  r.Call.OptionsGiven = !options.empty();
  FinishOptions(r, supports);
  return r;
}

// The first of the arguments that name files written as an option; "" for none.
std::string_view OptionAmongFiles(const SystemRow& row, std::span<const std::string_view> given) {
  std::size_t named = row.FlagsAfterFiles ? std::min<std::size_t>(given.size(), row.Given) : given.size();
  for (std::string_view a : given.first(named))
    if (OptionOf(a)) return a;
  return {};
}

// Puts the file arguments of the system's call into the classic order in request.Arguments, and
// the feedback folder into the protocol; nothing when they do not make the system's call. A call
// that may name a result file passes every argument on, for the start-up to count.
void PutInClassicOrder(const SystemRow& row, std::span<const std::string_view> given,
                       CallRequest& request) {
  if (row.ResultFile) {
    request.Arguments.insert(request.Arguments.end(), given.begin(), given.end());
    return;
  }
  bool fourth = given.size() == row.Given + 1u && !given.back().empty() &&
                std::ranges::find(row.FourthWords, given.back()) != row.FourthWords.end();
  if (given.size() != row.Given && !fourth && !(row.FlagsAfterFiles && given.size() > row.Given))
    return;
  if (row.FeedbackFolder != NoArgument) {
    if (given[row.FeedbackFolder].empty()) return;  // no folder: no feedback file to write
    request.Call.FeedbackDir = given[row.FeedbackFolder];
  }
  for (std::uint8_t from : row.Order)
    request.Arguments.emplace_back(from == FromStandardInput ? StandardInputPath : given[from]);
}

// A wrong call of a system whose feedback folder follows its files, wrong in an option only: the
// folder and the files named before it, in which the usage failure may still be reported.
void KeepUsageFeedback(const SystemRow& row, std::span<const std::string_view> given,
                       CallRequest& request) {
  if (row.FeedbackFolder == NoArgument || request.Fault == AfterFiles ||
      given.size() < row.Given || given[row.FeedbackFolder].empty())
    return;
  request.UsageFeedbackDir = given[row.FeedbackFolder];
  for (std::uint8_t from : {row.Order[0], row.Order[2]}) request.UsageFiles.emplace_back(given[from]);
}

}  // namespace

const OptionForm& FormOf(OptionKind kind) { return Options[static_cast<std::size_t>(kind)]; }

std::optional<OptionKind> OptionOf(std::string_view argument) {
  for (const OptionForm& form : Options) {
    std::string_view name = form.Name;
    if (name.ends_with('=') ? argument.starts_with(name) : argument == name) return form.Kind;
  }
  return std::nullopt;
}

bool ReadSystem(std::string_view value, JudgeSystem& system) {
  for (const SystemRow& row : SystemRows()) {
    if (value != row.Name) continue;
    system = row.System;
    return true;
  }
  return false;
}


bool ReadEncoding(std::string_view value, TextEncoding& encoding) {
  if (value == "cp866") encoding = TextEncoding::Cp866;
  else if (value == "utf-8") encoding = TextEncoding::Utf8;
  else return false;
  return true;
}

CallRequest ReadCommandLine(std::span<const std::string> arguments, std::string_view builtIn,
                            const Supports& supports) {
  CallRequest request;
  request.Arguments.push_back(arguments.empty() ? std::string() : arguments[0]);
  std::size_t first = std::min<std::size_t>(1, arguments.size());
  std::size_t files = first;
  while (files < arguments.size() && OptionOf(arguments[files])) ++files;
  std::vector<std::string_view> chosen(arguments.begin() + first, arguments.begin() + files);
  std::vector<std::string_view> given(arguments.begin() + files, arguments.end());
  OptionsRead read = ReadOptions(EffectiveOptions(builtIn, chosen), supports);
  // The flags after the files: those that may stand there are options as if given before the
  // files (so given in both places they are repeated); the rest are ignored.
  const SystemRow* row = &RowOf(read.Call.System);
  if (row->FlagsAfterFiles && given.size() > row->Given) {
    std::size_t before = chosen.size();
    for (std::string_view a : std::span(given).subspan(row->Given))
      if (std::optional<OptionKind> kind = OptionOf(a); kind && FormOf(*kind).AfterFiles)
        chosen.push_back(a);
    if (chosen.size() > before) read = ReadOptions(EffectiveOptions(builtIn, chosen), supports);
    row = &RowOf(read.Call.System);
  }
  request.Call = read.Call;
  request.Call.BuiltIn = builtIn;
  request.Faulty = read.Faulty;
  request.Fault = read.Fault;
  bool bad = read.Bad;
  // An option among the file arguments would be taken for a file, and a result file in its place
  // would be written over: the call is wrong.
  if (std::string_view option = OptionAmongFiles(*row, given); !option.empty()) {
    request.Faulty = option;
    request.Fault = AfterFiles;
    bad = true;
  }
  // Either asks for one text instead of the check; asked for both, the call says not which.
  if (!bad && read.Help && read.Version) {
    request.Faulty = "--version";
    request.Fault = WithHelp;
    bad = true;
  }
  request.Help = read.Help && !bad;
  request.Version = read.Version && !bad;
  if (bad)
    KeepUsageFeedback(*row, given, request);
  else
    PutInClassicOrder(*row, given, request);
  return request;
}

std::string OptionFault(std::string_view option, std::string_view why) {
  return platform::NameInCp866(option) + ": " + std::string(why);
}

ShortString UsageMessage(std::string_view argument0, const Protocol& call, std::string_view faulty,
                         std::string_view fault) {
  ShortString message;
  if (!faulty.empty()) message = ShortString(OptionFault(faulty, fault)) + ". ";
  // LF before CR, deliberately: the message has always been laid out so.
  message += ShortString(Cp866<"Тестирующая программа должна вызываться со следующими параметрами:">) +
             "\n\r";
  if (!call.OptionsGiven) return message + UsageProgramName(argument0);
  if (!call.BuiltIn.empty())
    return message + BareProgramName(argument0) + " " + OwnCallText(call.System) + "\n\r" +
           BuiltInLabel + ShortString(call.BuiltIn);
  return message + BareProgramName(argument0) + " " + RowOf(call.System).Call + "\n\r" +
         OptionsText(call.System);
}

namespace {

constexpr std::size_t HelpColumn = 37;  // where an option's description starts in --help

// "a", "a и b", "a, b и c".
std::string Enumeration(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i)
  {
    if (i > 0) text += i + 1 == items.size() ? Cp866<" и "> : std::string_view(", ");
    text += items[i];
  }
  return text;
}

// The names of the systems for which the row test holds.
std::vector<std::string> SystemsWhere(bool (*test)(const SystemRow&, OptionKind), OptionKind kind) {
  std::vector<std::string> names;
  for (const SystemRow& row : SystemRows())
    if (test(row, kind)) names.emplace_back(row.Name);
  return names;
}

bool Takes(const SystemRow& row, OptionKind kind) { return (row.Takes & OptionBit(kind)) != 0; }
bool FlagsAfter(const SystemRow& row, OptionKind) { return row.FlagsAfterFiles; }

// The options that may also stand among the flags after the files, as "--a=, --b= и --c".
std::string AfterFilesOptions() {
  std::vector<std::string> names;
  for (const OptionForm& form : Options)
    if (form.AfterFiles) names.emplace_back(form.Name);
  return Enumeration(names);
}

// What an option's description adds from the rows: the systems that take it when not all do, and
// the default of --judge= and --encoding=.
std::string OptionScope(const OptionForm& form, std::string description) {
  std::vector<std::string> takers = SystemsWhere(Takes, form.Kind);
  if (takers.size() < SystemRows().size())
    description = std::string(Cp866<"только ">) + Enumeration(takers) + ": " + description;
  const SystemRow& first = SystemRows()[0];
  if (form.Kind == OptionKind::Judge) description += " (" + std::string(first.Name) + ")";
  if (form.Kind != OptionKind::Encoding) return description;
  auto name = [](TextEncoding e) { return e == TextEncoding::Cp866 ? "cp866" : "utf-8"; };
  description += std::string(" (") + name(first.Files);
  for (const SystemRow& row : SystemRows())
    if (row.Files != first.Files)
      description += std::string(Cp866<", для ">) + std::string(row.Name) + " " + name(row.Files);
  return description + ")";
}

// The lines of a text after a first of their own, each at the description's column.
std::string Indented(std::string_view lines, std::size_t firstColumn) {
  std::string text(HelpColumn > firstColumn ? HelpColumn - firstColumn : 1, ' ');
  for (char c : lines) {
    text += c;
    if (c == '\n') text.append(HelpColumn, ' ');
  }
  return text + "\n";
}

// The options part of --help: where they stand, then one entry each.
std::string HelpOptions() {
  std::string text = std::string(Cp866<"Параметры, перед именами файлов (у ">) +
                     Enumeration(SystemsWhere(FlagsAfter, OptionKind::Count)) + " " +
                     AfterFilesOptions() + std::string(Cp866<" и после папки):\n">);
  for (const OptionForm& form : Options) {
    std::string head = "  " + Spelling(form);
    std::string description = OptionScope(form, std::string(form.Help));
    text += head + (head.size() >= HelpColumn - 1 ? "\n" + Indented(description, 0)
                                                  : Indented(description, head.size()));
  }
  return text;
}

// The systems part of --help: each call with its exit codes, then each system's channels.
std::string HelpSystems(const std::string& name, JudgeSystem own) {
  std::string text(Cp866<"Вызов и коды завершения: ok, WA, PE, PC, ошибка проверки\n">);
  for (const SystemRow& row : SystemRows()) {
    const ExitCodeMap& c = row.Codes;
    text += "  " + name + " " + HelpCallText(row, own) + "\n    ";
    for (int code : {c.Ok, c.Wa, c.Pe, c.Pc, c.Fail}) text += std::to_string(code) + " ";
    text.back() = '\n';
  }
  for (const SystemRow& row : SystemRows()) {
    if (row.Channels.empty()) continue;
    std::string channels = "  " + std::string(row.Name) + ": " + std::string(row.Channels);
    if (row.FlagsAfterFiles)
      channels += std::string(Cp866<";\nиз аргументов после папки читаются только ">) + AfterFilesOptions();
    for (char c : channels) text += c == '\n' ? std::string("\n    ") : std::string(1, c);
    text += ".\n";
  }
  std::vector<std::string> asFiles;
  for (const SystemRow& row : SystemRows())
    if (row.TextsAsFiles) asFiles.emplace_back(row.Name);
  return text + std::string(Cp866<"  Тексты в UTF-8, кроме ">) + Enumeration(asFiles) +
         std::string(Cp866<", где они в кодировке файлов.\n">);
}

}  // namespace

std::string HelpText(std::string_view argument0, std::string_view builtIn) {
  std::string name(BareProgramName(argument0).View());
  std::string text;
  JudgeSystem own = SystemRows()[0].System;
  if (!builtIn.empty()) {
    own = ReadCommandLine(std::vector<std::string>{std::string(argument0)}, builtIn).Call.System;
    text = name + " [<options>] " + std::string(OwnCallText(own)) + "\n" +
           std::string(BuiltInLabel) + std::string(builtIn) + "\n";
  }
  text += name + " [<options>] " + HelpCallText(SystemRows()[0], own) + "\n";
  return text + HelpOptions() + HelpSystems(name, own);
}

std::vector<std::string> OptionSpellings() {
  std::vector<std::string> spellings;
  for (const OptionForm& form : Options) spellings.push_back(Spelling(form));
  return spellings;
}

ShortString VerdictLine(const Verdict& v) {
  if (v.Comment.empty()) return v.Description;
  return v.Description + " " + v.Comment;
}

int ProtocolExitCode(const Protocol& call, const Verdict& v, bool resultFileMode) {
  const SystemRow& row = RowOf(call.System);
  if (row.ByVerdictCode && !call.CustomCodes) return ExitCode(v, resultFileMode);
  const ExitCodeMap& codes = call.Codes;
  if (v.CheckFailed) return codes.Fail;
  if (resultFileMode) return 0;
  if (AcceptedWithScore(call, v)) return codes.Ok;
  switch (v.Code) {
    case ResultOk: return codes.Ok;
    case ResultWa: return codes.Wa;
    case ResultPe: return codes.Pe;
    default: return HasPoints(call, v) || !row.PcWithoutPointsWa ? codes.Pc : codes.Wa;
  }
}

namespace {
bool Partial(const Verdict& v) {
  return !v.CheckFailed && v.Code != ResultOk && v.Code != ResultWa && v.Code != ResultPe;
}
}  // namespace

int PointsEarned(const Protocol& call, const Verdict& v) {
  const Supports& program = call.Program;
  if (v.CheckFailed) return 0;
  if (v.Code == ResultOk) return program.MaxPoints;
  if (!Partial(v) || program.Points == nullptr) return 0;
  return std::clamp(program.Points(v.Code), 0, program.MaxPoints);
}

bool HasPoints(const Protocol& call, const Verdict& v) {
  return Partial(v) && PointsEarned(call, v) > 0;
}

bool AcceptedWithScore(const Protocol& call, const Verdict& v) {
  if (!call.ScoreFile || v.CheckFailed) return false;
  return v.Code == ResultOk || Partial(v) || (v.Code == ResultWa && call.Program.Points != nullptr);
}

std::string ScoreFileText(const Protocol& call, const Verdict& v) {
  if (!AcceptedWithScore(call, v)) return "";
  return std::to_string(PointsEarned(call, v)) + "\n";
}

std::string PartialLine(const Protocol& call, const Verdict& v) {
  if (!HasPoints(call, v)) return "";
  int points = PointsEarned(call, v), whole = call.Program.MaxPoints;
  assert(points > 0 && whole >= points);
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
  int points = PointsEarned(call, v), whole = call.Program.MaxPoints;
  if (points <= 0) return "0.0\n";
  if (points >= whole) return "1.0\n";
  char text[16];
  std::snprintf(text, sizeof text, "%.6f\n", static_cast<double>(points) / whole);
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
  int whole = call.Program.MaxPoints;
  if (v.Code != ResultOk && whole > 0)
    score = score * static_cast<std::uint64_t>(PointsEarned(call, v)) / static_cast<std::uint64_t>(whole);
  return std::to_string(score);
}

}  // namespace checklib
