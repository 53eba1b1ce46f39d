// The command line of formulajury: leading options, then the operands in their order.
#include "checklib/checklib.h"
#include "jury.h"

namespace formulajury {

using checklib::Cp866;

// The option list gets one space on each side, so the same string fits between the program name
// and the first operand in both call forms. The text ends without a line break, which whoever
// appends to it must supply.
std::string UsageText() {
  std::string options(1, ' ');
  options.append(jury::ToolCallOptions()).append(1, ' ');
  return std::string(Cp866<"Вызов: ">) + "formulajury" + options +
         "INPUT FORMULA SHORT-ANSWER ANSWER [OUTPUT]\n       formulajury" + options +
         "validate < INPUT\n" +
         std::string(Cp866<"FORMULA и SHORT-ANSWER - сам текст или @FILE, файл с ним в первой строке;\n"
                           "текст, который начинается с @, дается только в файле">);
}

// Continues directly after the usage text, hence the line break that opens its first literal. The
// byte FE is joined on as it is, outside the converted literals, because it is already a CP866
// code.
std::string HelpText() {
  return UsageText() +
         std::string(Cp866<
             "\nЧитает утверждения из файла INPUT, как их читает проверяющая программа, и пишет\n"
             "в файл ANSWER число утверждений, краткий ответ и значения формулы, а в файл\n"
             "OUTPUT, если он назван, эталонный вывод: краткий ответ, формулу и ее чтение.\n"
             "validate: строгая проверка входного файла теста из стандартного ввода: код 42,\n"
             "если он в формате задачи (от 1 до 10 утверждений) и каждую формулировку может\n"
             "совпасть чтение, иначе 43, причина и место.\n"
             "Параметры, только перед файлами:\n">) +
         jury::ToolOptionsHelp() +
         std::string(Cp866<
             "Тексты командной строки читаются в UTF-8 (в Windows это ее символы) и пишутся\n"
             "в кодировке файлов; символ, которого нет в CP866, становится символом ">) +
         "\xFE" +
         std::string(Cp866<
             ",\nкак его прочтет и проверяющая программа, с предупреждением.\n"
             "Предупреждения (код 0, файлы записаны): два утверждения с одной буквой, отрицание\n"
             "утверждения без знака \"(\" в формулировке. Сообщения идут в стандартный поток\n"
             "ошибок. Коды завершения: 0 готово, 1 тест отвергнут или файл не записан,\n"
             "2 неверная командная строка; у validate 42 и 43.\n">);
}

std::string ReadJuryCall(const std::vector<std::string>& arguments, JuryCall& call) {
  jury::ToolCall options = jury::ReadToolCall(arguments);
  // Stored ahead of the error return, so a caller can still use the requested encoding when the
  // options are wrong.
  call.Encoding = options.Encoding;
  if (!options.Error.empty()) return options.Error;
  call.Help = options.Help;
  call.Version = options.Version;
  if (call.Help || call.Version) return "";
  std::size_t operands = options.Operands.size();
  // The word counts as the command only when it stands alone: "validate x" falls through to the
  // count error with 2, while "validate" followed by three or four operands is taken as the input
  // file's name.
  call.Validate = operands == 1 && options.Operands[0] == "validate";
  if (call.Validate) return "";
  if (operands != 4 && operands != 5)
    return std::string(Cp866<"Нужно 4 или 5 параметров, а дано ">) + std::to_string(operands);
  const std::string* operand = options.Operands.data();
  call.Input = operand[0];
  call.Formula = operand[1];
  call.ShortAnswer = operand[2];
  call.Answer = operand[3];
  // With four operands Output is left untouched, so call should arrive fresh. An empty fifth
  // operand still sets it, to an empty name.
  if (operands == 5) call.Output = operand[4];
  return "";
}

}  // namespace formulajury
