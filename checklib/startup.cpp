// Start-up: the call read into the run's settings, the reporter installed in its protocol, the
// result file name, the refusal of a written file that is one of those read, and the opening of
// the three files.
#include <cassert>
#include <string>
#include <vector>

#include "checkfile.h"
#include "console.h"
#include "platform.h"
#include "standardinput.h"
#include "systems.h"

namespace checklib {

ShortString ProgramName;

ShortString BareProgramName(std::string_view argument0) {
  ShortString name(platform::NameInCp866(argument0));
  std::string_view bare = name.View();
  // A path may be written with either separator; only the bare file name is shown.
  if (auto cut = bare.find_last_of("\\/"); cut != std::string_view::npos)
    bare.remove_prefix(cut + 1);
  return ShortString(bare);
}

ShortString UsageProgramName(std::string_view argument0) {
  return BareProgramName(argument0) + " " + RowOf(JudgeSystem::Classic).Call;
}

namespace {

// The run as the reporter reports in it: its protocol and the names texts carry as given.
struct Reporting {
  Protocol Call;
  std::vector<std::string> GivenNames;
};

// Before the call is read: the reporter installed in the system that the built-in options and the
// leading --judge= options name (the last one given), with its exit codes and texts, so that a
// failure while the call is still being read (memory running out) is reported in the run's
// protocol. Allocates nothing.
void InstallEarlyReporter(int argc, char** argv) {
  Protocol call;
  auto take = [&call](std::string_view option) {
    if (OptionOf(option) == OptionKind::Judge)
      ReadSystem(option.substr(FormOf(OptionKind::Judge).Name.size()), call.System);
  };
  for (std::string_view builtIn = BuiltInOptions; !builtIn.empty();) {
    std::size_t end = builtIn.find(' ');
    take(builtIn.substr(0, end));
    builtIn.remove_prefix(end == std::string_view::npos ? builtIn.size() : end + 1);
  }
  for (int i = 1; i < argc && OptionOf(argv[i]); ++i) take(argv[i]);
  const SystemRow& row = RowOf(call.System);
  call.Codes = row.Codes;
  call.Texts = row.TextsAsFiles ? row.Files : TextEncoding::Utf8;
  ReportInProtocol(call, {});
}

// Ends the check as a failure, shown on the console or standard error alone, when a file the
// verdict is to be written in (the result file, or the feedback folder's judgemessage.txt and
// score.txt) is the same file as one that is read: the input, the output (standard input where
// the system gives it there) or the answer, given in classic order.
void RefuseWritingOverFilesRead(const Reporting& run, std::span<const std::string> arguments) {
  const Protocol& call = run.Call;
  const SystemRow& row = RowOf(call.System);
  bool feedback = row.FeedbackFolder != NoArgument;
  std::vector<std::string> written = {feedback ? FeedbackPath(call) : ResultFilePath};
  auto refuse = [&run](std::string_view text, const std::string& path) {
    Protocol alone = run.Call;
    alone.FeedbackDir.clear();  // the failure goes to the console or standard error alone
    ReportInProtocol(alone, run.GivenNames);
    Finish(ResultFail, ShortString(text) + ShortString(platform::NameInCp866(path)));
  };
  if (feedback && call.ScoreFile) {
    written.push_back(FeedbackPath(call, ScoreFileName));
    // The score written over the verdict line would leave the line lost and the score wrong.
    platform::FileIdentity score = platform::IdentityOf(written[1]);
    if (score.Known && score == platform::IdentityOf(written[0]))
      refuse(Cp866<"Файл с баллом совпадает с файлом с результатом проверки ">, written[1]);
  }
  for (const std::string& path : written) {
    if (path.empty()) continue;
    platform::FileIdentity target = platform::IdentityOf(path);
    if (!target.Known) continue;  // a file that does not exist yet is none of those read
    for (std::size_t i = 1; i <= 3 && i < arguments.size(); ++i) {
      bool standardInput = row.Order[i - 1] == FromStandardInput;
      platform::FileIdentity read = standardInput ? platform::IdentityOfFile(platform::StandardInput)
                                                  : platform::IdentityOf(arguments[i]);
      if (target == read) refuse(Cp866<"Файл с результатом проверки совпадает с читаемым файлом ">, path);
    }
  }
}

// A usage failure whose fault lies in an option after the files were read is written to the
// feedback folder too, when its file is none of those read (else the run is refused as in
// RefuseWritingOverFilesRead) and can be written; a folder that is missing or not writable leaves
// the line on standard error alone, as any usage failure.
void TakeUsageFeedback(Reporting& run, const CallRequest& call) {
  if (call.UsageFeedbackDir.empty()) return;
  run.Call.FeedbackDir = call.UsageFeedbackDir;
  std::string files[] = {call.Arguments[0], call.UsageFiles[0], std::string(StandardInputPath),
                         call.UsageFiles[1]};
  RefuseWritingOverFilesRead(run, files);
  ReportInProtocol(run.Call, run.GivenNames, true);
}

// The names that texts carry as they were given: each that messages show in its CP866 form as
// it is, which is converted with the rest of their text.
std::vector<std::string> NamesAsGiven(const CallRequest& request) {
  std::vector<std::string> names;
  auto shownAsGiven = [](std::string_view name) { return platform::NameInCp866(name) == name; };
  for (const std::string& name : request.Arguments)
    if (shownAsGiven(name)) names.push_back(name);
  for (const std::string& name : {request.Call.FeedbackDir, request.Faulty})
    if (shownAsGiven(name)) names.push_back(name);
  if (shownAsGiven(request.Arguments[0]))
    names.emplace_back(BareProgramName(request.Arguments[0]).View());
  return names;
}

// Reads the call, tells the console the texts' encoding, reports in the call's protocol from
// here on, ends the process for --help and --version, and reads what the system tells through
// the environment, whose fault ends the check.
CallRequest TakeCall(int argc, char** argv, const Supports& supports, Reporting& run) {
  std::vector<std::string> given(argv, argv + argc);
  CallRequest request = ReadCommandLine(given, BuiltInOptions, supports);
  run = {request.Call, NamesAsGiven(request)};
  TellConsoleTexts(run.Call.Texts, run.GivenNames);
  ReportInProtocol(run.Call, run.GivenNames);
  if (request.Help) FinishHelp(HelpText(request.Arguments[0], run.Call.BuiltIn));
  if (request.Version) FinishHelp(VersionText(BareProgramName(request.Arguments[0]).View()));
  if (auto read = RowOf(run.Call.System).ReadEnvironment; read != nullptr) {
    ShortString fault = read(run.Call);
    request.Call = run.Call;
    ReportInProtocol(run.Call, run.GivenNames);
    if (!fault.empty()) Finish(ResultFail, fault);
  }
  return request;
}

// Opens one of the three files from its start: the file the call names, or standard input where
// the system gives the file there, from where it stood when the run began.
void OpenFile(const Settings& run, CheckFile& file, std::uint8_t role) {
  const Protocol& call = run.Call;
  std::size_t slot = role == RoleInput ? 1 : role == RoleOutput ? 2 : 3;
  assert(run.Names.size() > slot);
  bool again = call.Program.Reading == FileReading::Again;
  if (RowOf(call.System).Order[slot - 1] == FromStandardInput)
    file.OpenStandardInput(role, again, call.Files);
  else
    file.OpenCheckFile(run.Names[slot], role, call.Files, again);
  file.CountsNoLines = !call.Program.Places;
}

}  // namespace

Settings Startup(int argc, char** argv, const Supports& supports) {
  // Anything from here on may run out of memory, the arguments' copies first: the failure must
  // find a reporter in the run's protocol.
  InstallEarlyReporter(argc, argv);
  InstallMemoryPolicy();
  platform::PrepareProcess(argc, argv);
  Reporting run;
  CallRequest call = TakeCall(argc, argv, supports, run);
  Settings settings{call.Call, call.Arguments};
  const std::vector<std::string>& names = settings.Names;
  std::size_t count = names.size() - 1;
  if (count != 3 && count != 4) {
    ProgramName = UsageProgramName(names[0]);
    TakeUsageFeedback(run, call);
    Finish(ResultFail, UsageMessage(names[0], call.Call, call.Faulty, call.Fault));
  }
  ResultFilePath = count == 4 ? names[4] : std::string();
  ResultFileName = ShortString(platform::NameInCp866(ResultFilePath));
  RefuseWritingOverFilesRead(run, names);
  OpenFile(settings, InputFile, RoleInput);
  OpenFile(settings, OutputFile, RoleOutput);
  OpenFile(settings, AnswerFile, RoleAnswer);
  return settings;
}

void ReopenFile(const Settings& run, CheckFile& file) {
  file.CloseCheckFile();
  OpenFile(run, file, file.Role);
}

void EndRereading() { KeepStreamsNoLonger(); }

}  // namespace checklib
