// The command line of factorjury and its commands: reading, searching and writing, each failure
// a message on standard error and a non-zero exit code.
#include "commands.h"

#include "checkedinput.h"
#include "checklib/checklib.h"
#include "checklib/validator.h"
#include "jury/jury.h"
#include "progress.h"
#include "search.h"
#include "testfiles.h"

namespace factorjury {

using checklib::Cp866;
using jury::ExitDone;
using jury::ExitRefused;
using jury::ExitUsage;
using jury::Refuse;

namespace {

// The largest count that the checker's 16-bit reader takes from the answer file.
constexpr std::size_t MaxJuryCount = 32767;

// The call lines, the options as the table of jury options gives them.
std::string CallText() {
  std::string options(1, ' ');
  options.append(jury::ToolCallOptions()).append(1, ' ');
  return std::string(Cp866<"Вызов: ">) + "factorjury" + options + "sums A B\n" +
         "       factorjury" + options + "solve INPUT ANSWER [OUTPUT]\n" +
         "       factorjury" + options + "validate < INPUT";
}

int Usage(const std::string& message) { return Refuse(ExitUsage, message + "\n" + CallText()); }

std::string HelpText() {
  return CallText() +
         std::string(Cp866<
             "\nsums A B: суммы столбцов умножения A на B без переносов, входной файл теста,\n"
             "  в стандартный вывод.\n"
             "solve: все решения теста из файла INPUT; в файл ANSWER их число и произведение,\n"
             "  в файл OUTPUT, если он назван, эталонный вывод: строка A*B=C на решение.\n"
             "validate: строгая проверка входного файла теста из стандартного ввода: код 42,\n"
             "  если это строка сумм столбцов в формате задачи, иначе 43, причина и место.\n"
             "Параметры, только перед командой:\n">) +
         jury::ToolOptionsHelp() +
         std::string(Cp866<
             "Файлы пишутся целиком или не пишутся совсем; сообщения идут в стандартный поток\n"
             "ошибок. Коды завершения: 0 готово, 1 тест отвергнут или файл не записан,\n"
             "2 неверная командная строка; у validate 42 и 43.\n">);
}

int Sums(const std::string& givenFirst, const std::string& givenSecond) {
  std::string first, second;
  std::string error = jury::CommandLineText(givenFirst, Cp866<"Первый сомножитель">, first);
  // The second factor is converted only when the first one passed, so the first factor's message
  // is not overwritten.
  if (error.empty())
    error = jury::CommandLineText(givenSecond, Cp866<"Второй сомножитель">, second);
  if (!error.empty()) return Refuse(ExitRefused, error);
  SumList sums;
  // Factors of m and n digits give m + n - 1 columns: 60 and 43 digits would give 102, over the
  // limit of 101, and come back here as an error. A factor that breaks the number syntax does not
  // return at all.
  if (!SumsOfFactors(first, second, sums, error)) return Refuse(ExitRefused, error);
  if (!checklib::platform::WriteAll(checklib::platform::StandardOutput, InputText(sums)))
    return Refuse(ExitRefused, std::string(Cp866<"Невозможно записать стандартный вывод">));
  return ExitDone;
}

// The files are INPUT, ANSWER and, optionally, OUTPUT, in that order. The caller must have checked
// that there are two or three, since the first two are indexed without a test. Nothing is written
// until the search has finished and the count is known to fit.
int Solve(const std::vector<std::string>& files) {
  const SumList sums = ReadColumnSums(files[0]);
  if (std::string problem = SumsProblem(sums, files[0]); !problem.empty())
    return Refuse(ExitRefused, problem);

  // Progress goes to standard error, where the messages go too.
  ProgressDisplay display(checklib::platform::StandardErrorIsTerminal(), ProgressDelay,
                          [](std::string_view line) { checklib::ShowOnStandardError({line}); });
  // The callback holds the display by reference, so the display has to outlive the search.
  std::vector<FactorPair> solutions = FindSolutions(
      sums, [&display](double done, std::size_t found) { display.Update(done, found); });
  // The display is ended before the refusals below can write to the same stream.
  display.End();
  if (solutions.size() > MaxJuryCount)
    return Refuse(ExitRefused, std::string(Cp866<"Решений ">) + std::to_string(solutions.size()) +
                                   std::string(Cp866<", больше 32767: такое число в файле ответа "
                                                     "проверяющая программа не прочтёт">));

  // The product is computed from the sums and not from a solution, so it exists even when the
  // search finds none. The units come first: sums 6, 5, 1 stand for 6 + 50 + 100 = 156, the
  // product of 12 and 13.
  std::string product = factorcheck::SumsValueText(sums);
  std::vector<jury::TestFile> written;
  if (files.size() > 2) written.push_back({files[2], OutputText(solutions, product)});
  written.push_back({files[1], AnswerText(solutions.size(), product)});
  // The files go in one call, so a single problem text covers both; the input path is passed along
  // with them.
  std::string problem = jury::WriteTestFiles(written, {files[0]});
  if (!problem.empty()) return Refuse(ExitRefused, problem);
  return ExitDone;
}

// The test's input from standard input, strictly (ReadValidSums). A fault ends the run itself,
// with ExitInvalid and its place (see RunFactorJury).
int Validate() {
  checklib::OpenValidatedInput(jury::ToolEncoding());
  ReadValidSums();
  checklib::CheckValidatedEnd();
  return checklib::ExitValid;
}

}  // namespace

int RunFactorJury(const std::vector<std::string>& arguments) {
  jury::ToolCall call = jury::ReadToolCall(arguments);
  const bool validate = call.Operands.size() == 1 && call.Operands[0] == "validate";
  // Every argument may be quoted in a message: each is kept as given. What the reading refuses
  // under validate is an input that cannot be a test's.
  jury::StartTool("factorjury", call.Encoding, arguments,
                  validate ? checklib::ExitInvalid : ExitRefused);
  if (!call.Error.empty()) return Usage(call.Error);
  if (call.Help) checklib::FinishHelp(HelpText());
  if (call.Version) checklib::FinishHelp(checklib::VersionText("factorjury"));
  const std::vector<std::string>& operands = call.Operands;
  std::string command = operands.empty() ? "" : operands[0];
  std::vector<std::string> rest(operands.begin() + (operands.empty() ? 0 : 1), operands.end());
  if (command == "sums" && rest.size() == 2) return Sums(rest[0], rest[1]);
  if (command == "solve" && (rest.size() == 2 || rest.size() == 3)) return Solve(rest);
  if (validate) return Validate();
  return Usage(std::string(Cp866<"Неверная командная строка">));
}

}  // namespace factorjury
