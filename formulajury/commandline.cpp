// The command line of formulajury: leading options, then the operands in their order.
#include "checklib/checklib.h"
#include "jury.h"

namespace formulajury {

using checklib::Cp866;

namespace {

bool IsOption(const std::string& argument) {
  return argument.size() > 2 && argument.compare(0, 2, "--") == 0;
}

// Takes one option ("--name=value") into call: false when no option has the name. Each option is
// one branch here, before the catch-all.
bool TakeOption(std::string_view, JuryCall&) { return false; }

}  // namespace

std::string_view UsageText() {
  return Cp866<
      "Вызов: formulajury INPUT FORMULA SHORT-ANSWER ANSWER [OUTPUT]\n"
      "FORMULA и SHORT-ANSWER - сам текст или @FILE, файл с ним в первой строке;\n"
      "текст, который начинается с @, дается только в файле">;
}

std::string ReadJuryCall(const std::vector<std::string>& arguments, JuryCall& call) {
  std::size_t first = 0;
  for (; first < arguments.size() && IsOption(arguments[first]); ++first)
    if (!TakeOption(arguments[first], call))
      return std::string(Cp866<"Неизвестный параметр ">) + arguments[first];
  std::size_t operands = arguments.size() - first;
  if (operands != 4 && operands != 5)
    return std::string(Cp866<"Нужно 4 или 5 параметров, а дано ">) + std::to_string(operands);
  const std::string* operand = arguments.data() + first;
  call.Input = operand[0];
  call.Formula = operand[1];
  call.ShortAnswer = operand[2];
  call.Answer = operand[3];
  if (operands == 5) call.Output = operand[4];
  return "";
}

}  // namespace formulajury
