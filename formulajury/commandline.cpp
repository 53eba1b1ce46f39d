// The command line of formulajury: leading options, then the operands in their order.
#include "checklib/checklib.h"
#include "jury.h"

namespace formulajury {

using checklib::Cp866;

std::string_view UsageText() {
  return Cp866<
      "Вызов: formulajury [--encoding=cp866|utf-8] INPUT FORMULA SHORT-ANSWER ANSWER [OUTPUT]\n"
      "FORMULA и SHORT-ANSWER - сам текст или @FILE, файл с ним в первой строке;\n"
      "текст, который начинается с @, дается только в файле">;
}

std::string ReadJuryCall(const std::vector<std::string>& arguments, JuryCall& call) {
  jury::ToolCall options = jury::ReadToolCall(arguments);
  call.Encoding = options.Encoding;
  if (!options.Error.empty()) return options.Error;
  std::size_t operands = options.Operands.size();
  if (operands != 4 && operands != 5)
    return std::string(Cp866<"Нужно 4 или 5 параметров, а дано ">) + std::to_string(operands);
  const std::string* operand = options.Operands.data();
  call.Input = operand[0];
  call.Formula = operand[1];
  call.ShortAnswer = operand[2];
  call.Answer = operand[3];
  if (operands == 5) call.Output = operand[4];
  return "";
}

}  // namespace formulajury
