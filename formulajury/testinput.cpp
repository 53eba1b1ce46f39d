// A test's input as the checker reads it: the statement lines counted and loaded by formulacheck's
// own readers, from a file or from standard input, and what makes the checker unable to judge it.
#include <string>

#include "checklib/checklib.h"
#include "jury.h"

namespace formulajury {

using namespace checklib;
using formulacheck::MaxStatements;

namespace {

// Opens InputFile on the input. Standard input is kept as it is read, so that a pipe can be read
// twice: once to count the lines, once to load them.
void OpenInput(const TestInput& input) {
  if (input.StandardInput)
    InputFile.OpenStandardInput(RoleInput, true, jury::ToolEncoding());
  else
    InputFile.OpenCheckFile(input.Path, RoleInput, jury::ToolEncoding());
}

std::string PathOf(const TestInput& input) {
  return input.StandardInput ? std::string(StandardInputPath) : input.Path;
}

std::string Named(const TestInput& input) { return jury::ShownName(PathOf(input)); }

// The one rule for the statements of an input that has no answer file to take n from, shared by
// the making of a test and the checker's reference mode (validate accepts only inputs of which it
// gives the same statements): they are the lines after the
// input's first line up to its first empty line or its end, 1 to 10 of them, each beginning with
// a letter A to J; anything else, a jury's note among them, must follow an empty line. letters
// gets the first byte of each; "" when they follow the rule, else the problem, naming the line.
std::string CountStatements(const TestInput& input, std::string& letters) {
  OpenInput(input);
  letters.clear();
  formulacheck::CountStatementLines(&letters);
  InputFile.CloseCheckFile();
  std::size_t n = letters.size();
  if (n > MaxStatements)
    return std::string(Cp866<"В файле ">) + Named(input) +
           std::string(Cp866<" больше 10 утверждений: после первой строки до пустой строки или "
                             "конца файла должно стоять от 1 до 10 строк">);
  if (n == 0)
    return std::string(Cp866<"В файле ">) + Named(input) +
           std::string(Cp866<" нет утверждений: его вторая строка пуста или ее нет">);
  for (std::size_t i = 0; i < n; ++i)
    if (letters[i] < 'A' || letters[i] >= 'A' + formulacheck::IndexedLetterCount)
      return std::string(Cp866<"В файле ">) + Named(input) + std::string(Cp866<" строка ">) +
             std::to_string(i + 2) +
             std::string(Cp866<" не начинается с буквы от A до J: утверждения идут со второй "
                               "строки до пустой строки или конца файла, и заметка после них "
                               "должна стоять после пустой строки">);
  return "";
}

// The statement table from the input, as the checker loads it.
void LoadTestStatements(const TestInput& input, int n) {
  formulacheck::StatementCount = static_cast<std::int16_t>(n);
  OpenInput(input);
  formulacheck::LoadStatements();
  InputFile.CloseCheckFile();
  // CountStatements read the same bytes: one warning.
  jury::WarnOutsideCp866(InputFile.OutsideCp866, PathOf(input));
}

}  // namespace

void WarnOfSharedLetters(const TestInput& input, std::string_view letters) {
  for (char letter = 'A'; letter < 'A' + formulacheck::IndexedLetterCount; ++letter) {
    std::vector<std::size_t> lines;
    for (std::size_t i = 0; i < letters.size(); ++i)
      if (letters[i] == letter) lines.push_back(i + 2);
    if (lines.size() < 2) continue;
    std::string list;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      if (k > 0) list += k + 1 == lines.size() ? std::string(Cp866<" и ">) : ", ";
      list += std::to_string(lines[k]);
    }
    jury::Warn(std::string(Cp866<"В файле ">) + Named(input) + std::string(Cp866<" буквой ">) +
               letter + std::string(Cp866<" названы утверждения строк ">) + list +
               std::string(Cp866<": формула обозначает ею только утверждение строки ">) +
               std::to_string(lines.back()));
  }
}

std::string ReadTestStatements(const TestInput& input, std::string& letters) {
  std::string problem = CountStatements(input, letters);
  if (!problem.empty()) return problem;
  const int n = static_cast<int>(letters.size());
  LoadTestStatements(input, n);
  WarnOfSharedLetters(input, letters);
  return "";
}

}  // namespace formulajury
