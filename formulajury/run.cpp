// The tool's run: the command line, then the making of the test in a process of its own, so that
// a verdict with which the library's readers end it becomes this tool's message.
#include "checklib/checklib.h"
#include "jury.h"
#include "platform.h"

namespace formulajury {

using namespace checklib;

namespace {

// The comment of the verdict a child showed before it ended: its label and the blanks and line
// end around the comment taken away.
std::string ShownComment(const IsolatedRun& run) {
  std::string_view shown = run.Shown;
  Verdict v = DecideVerdict(static_cast<VerdictCode>(run.ExitCode), "", true);
  std::string label = std::string(v.Description.View()) + " ";
  if (shown.substr(0, label.size()) == label) shown.remove_prefix(label.size());
  while (!shown.empty() && (shown.back() == Space || shown.back() == Cr || shown.back() == Lf))
    shown.remove_suffix(1);
  return std::string(shown);
}

}  // namespace

int Fail(int code, std::string_view message) {
  WriteStandardError("formulajury: " + std::string(message) + "\n");
  return code;
}

int RunFormulaJury(const std::vector<std::string>& arguments) {
  JuryCall call;
  std::string wrong = ReadJuryCall(arguments, call);
  if (!wrong.empty()) return Fail(ExitUsage, wrong + "\n" + std::string(UsageText()));
  IsolatedRun run = RunIsolated([&call] { ExitNow(MakeTest(call)); });
  if (!run.Ended) return Fail(ExitRefused, Cp866<"Не удалось довести работу до конца">);
  if (!run.Shown.empty()) return Fail(ExitRefused, ShownComment(run));
  return run.ExitCode;
}

}  // namespace formulajury
