// Start-up: the command line, the result file name and the opening of the three files.
#include <string>
#include <vector>

#include "checkfile.h"
#include "startup.h"
#include "platform.h"
#include "standardinput.h"

namespace checklib {

ShortString ProgramName;

namespace {
std::vector<std::string> Arguments;  // argument 0 and the file arguments in classic order
FileReading Reading = FileReading::Once;  // set by Startup
TextEncoding Files = TextEncoding::Cp866;     // set by Startup: the encoding of the files read
bool Kattis = false;                          // set by Startup: the output is on standard input
}

std::string_view CommandArgument(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= Arguments.size()) return {};
  return Arguments[static_cast<std::size_t>(index)];
}

ShortString BareProgramName(std::string_view argument0) {
  ShortString name(platform::NameInCp866(argument0));
  std::string_view bare = name.View();
  // A path may be written with either separator; only the bare file name is shown.
  if (auto cut = bare.find_last_of("\\/"); cut != std::string_view::npos)
    bare.remove_prefix(cut + 1);
  return ShortString(bare);
}

ShortString UsageProgramName(std::string_view argument0) {
  return BareProgramName(argument0) + " <input file> <output file> <answer file> [<result file>]";
}

void Startup(int argc, char** argv, const Supports& supports) {
  // Anything from here on may run out of memory, the arguments' copies first: the failure must
  // find a reporter in the run's protocol.
  InstallEarlyReporter(argc, argv);
  InstallMemoryPolicy();
  platform::PrepareProcess(argc, argv);
  Reading = supports.Reading;
  CallRequest call = TakeCall(argc, argv, supports);
  Arguments = call.Arguments;
  Files = call.Call.Files;
  Kattis = call.Call.System == JudgeSystem::Kattis;
  int count = static_cast<int>(Arguments.size()) - 1;
  if (count != 3 && count != 4) {
    ProgramName = UsageProgramName(CommandArgument(0));
    TakeUsageFeedback(call);
    Finish(ResultFail, UsageMessage(CommandArgument(0), call.Call, call.Faulty, call.Fault));
  }
  ResultFilePath = count == 4 ? Arguments[4] : std::string();
  ResultFileName = ShortString(platform::NameInCp866(ResultFilePath));
  RefuseWritingOverFilesRead(Arguments);
  bool again = Reading == FileReading::Again;
  InputFile.OpenCheckFile(Arguments[1], RoleInput, Files, again);
  OpenOutputFile();
  AnswerFile.OpenCheckFile(Arguments[3], RoleAnswer, Files, again);
}

void OpenOutputFile() {
  bool again = Reading == FileReading::Again;
  if (Kattis)
    OutputFile.OpenStandardInput(RoleOutput, again, Files);
  else
    OutputFile.OpenCheckFile(CommandArgument(2), RoleOutput, Files, again);
}

void ReopenFile(CheckFile& file) {
  file.CloseCheckFile();
  if (file.Role == RoleOutput) return OpenOutputFile();
  file.OpenCheckFile(CommandArgument(file.Role == RoleInput ? 1 : 3), file.Role, Files,
                     Reading == FileReading::Again);
}

TextEncoding FileEncoding() { return Files; }

void EndRereading() { KeepStreamsNoLonger(); }

}  // namespace checklib
