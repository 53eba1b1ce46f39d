// Start-up: the command line, the result file name and the opening of the three files.
#include <string>
#include <vector>

#include "checklib.h"

namespace checklib {

ShortString ProgramName;

namespace {
std::vector<std::string> Arguments;
}

std::string_view CommandArgument(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= Arguments.size()) return {};
  return Arguments[static_cast<std::size_t>(index)];
}

ShortString UsageProgramName(std::string_view argument0) {
  ShortString name(argument0);
  std::string_view bare = name.View();
  // A path may be written with either separator; only the bare file name is shown.
  if (auto cut = bare.find_last_of("\\/"); cut != std::string_view::npos)
    bare.remove_prefix(cut + 1);
  return ShortString(bare) + " <input file> <output file> <answer file> [<result file>]";
}

void Startup(int argc, char** argv) {
  InstallMemoryPolicy();
  Arguments.assign(argv, argv + argc);
  int count = argc - 1;
  if (count != 3 && count != 4) {
    ProgramName = UsageProgramName(CommandArgument(0));
    // LF before CR, deliberately: the message has always been laid out so.
    Finish(ResultFail,
           ShortString(Cp866<"Тестирующая программа должна вызываться со следующими параметрами:">) +
               "\n\r" + ProgramName);
  }
  ResultFilePath = count == 4 ? Arguments[4] : std::string();
  ResultFileName = ShortString(ResultFilePath);
  InputFile.OpenCheckFile(Arguments[1], RoleInput);
  OutputFile.OpenCheckFile(Arguments[2], RoleOutput);
  AnswerFile.OpenCheckFile(Arguments[3], RoleAnswer);
}

}  // namespace checklib
