// The tool's run: the command line, the start of the run under the library's tool protocol, so
// that a reader that refuses the data ends it with this tool's message, then the making of the
// test.
#include "checklib/checklib.h"
#include "checklib/validator.h"
#include "jury.h"

namespace formulajury {

namespace {

// The names that messages quote as given: the files named, directly or after "@".
std::vector<std::string> FileNames(const JuryCall& call) {
  if (call.Validate) return {};
  std::vector<std::string> names = {call.Input, call.Answer};
  if (call.Output) names.push_back(*call.Output);
  for (const std::string* text : {&call.Formula, &call.ShortAnswer})
    if (text->starts_with('@')) names.push_back(text->substr(1));
  return names;
}

}  // namespace

int RunFormulaJury(const std::vector<std::string>& arguments) {
  JuryCall call;
  std::string wrong = ReadJuryCall(arguments, call);
  // What the reading refuses under validate is an input that cannot be a test's.
  jury::StartTool("formulajury", call.Encoding, FileNames(call),
                  call.Validate ? checklib::ExitInvalid : ExitRefused);
  if (!wrong.empty()) return jury::Refuse(ExitUsage, wrong + "\n" + UsageText());
  if (call.Help) checklib::FinishHelp(HelpText());
  if (call.Version) checklib::FinishHelp(checklib::VersionText("formulajury"));
  return call.Validate ? ValidateInput() : MakeTest(call);
}

}  // namespace formulajury
