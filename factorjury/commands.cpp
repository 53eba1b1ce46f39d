// The command line of factorjury and its commands: reading, searching and writing, each failure
// a message on standard error and a non-zero exit code.
#include "commands.h"

#include "checkedinput.h"
#include "checklib/checklib.h"
#include "platform.h"
#include "progress.h"
#include "search.h"
#include "testfiles.h"

namespace factorjury {

using checklib::Cp866;

namespace {

constexpr int ExitDone = 0;
constexpr int ExitRefused = 1;
constexpr int ExitUsage = 2;

// The largest count that the checker's 16-bit reader takes from the answer file.
constexpr std::size_t MaxJuryCount = 32767;

int Fail(int code, const std::string& message) {
  WriteStandardError("factorjury: " + message + "\n");
  return code;
}

int Usage(const std::string& message) {
  return Fail(ExitUsage, message + "\n" +
                             std::string(Cp866<"Вызов: factorjury sums A B\n"
                                               "       factorjury solve INPUT ANSWER [OUTPUT]">));
}

int Sums(const std::string& first, const std::string& second) {
  SumList sums;
  std::string error;
  if (!SumsOfFactors(first, second, sums, error)) return Fail(ExitRefused, error);
  WriteStandardOutput(InputText(sums));
  return ExitDone;
}

int Solve(const std::vector<std::string>& files) {
  SumList sums;
  std::string error;
  if (!ReadColumnSums(files[0], sums, error)) return Fail(ExitRefused, error);

  ProgressDisplay display(StandardErrorIsTerminal(), ProgressDelay, WriteStandardError);
  std::vector<FactorPair> solutions = FindSolutions(
      sums, [&display](double done, std::size_t found) { display.Update(done, found); });
  display.End();
  if (solutions.size() > MaxJuryCount)
    return Fail(ExitRefused, std::string(Cp866<"Решений ">) + std::to_string(solutions.size()) +
                                 std::string(Cp866<", больше 32767: такое число в файле ответа "
                                                   "проверяющая программа не прочтёт">));

  std::string product = SumsValueText(sums);
  if (files.size() > 2 && !ReplaceFile(files[2], OutputText(solutions, product)))
    return Fail(ExitRefused, std::string(Cp866<"Невозможно записать файл ">) + files[2]);
  if (!ReplaceFile(files[1], AnswerText(solutions.size(), product)))
    return Fail(ExitRefused, std::string(Cp866<"Невозможно записать файл ">) + files[1]);
  return ExitDone;
}

}  // namespace

Invocation ParseCommandLine(const std::vector<std::string>& arguments) {
  Invocation invocation;
  for (const std::string& argument : arguments) {
    if (argument.size() > 2 && argument.compare(0, 2, "--") == 0) {
      // Each option is one branch here, ahead of this catch-all.
      invocation.Error = std::string(Cp866<"Неизвестный параметр ">) + argument;
      return invocation;
    }
    invocation.Operands.push_back(argument);
  }
  return invocation;
}

int RunFactorJury(const std::vector<std::string>& arguments) {
  Invocation invocation = ParseCommandLine(arguments);
  if (!invocation.Error.empty()) return Usage(invocation.Error);
  const std::vector<std::string>& operands = invocation.Operands;
  std::string command = operands.empty() ? "" : operands[0];
  std::vector<std::string> rest(operands.begin() + (operands.empty() ? 0 : 1), operands.end());
  if (command == "sums" && rest.size() == 2) return Sums(rest[0], rest[1]);
  if (command == "solve" && (rest.size() == 2 || rest.size() == 3)) return Solve(rest);
  return Usage(std::string(Cp866<"Неверная командная строка">));
}

}  // namespace factorjury
