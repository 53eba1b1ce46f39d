// What the formula and hostile tables share: the verdicts formulacheck shows, the three weather
// statements and their jury answer, outputs of three lines, and the builders of cases for each
// program on its three files, as text or byte for byte.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "harness.h"

namespace e2e::fixtures {

inline const Outcome Ok{0, "ok  \r\n"};
inline const Outcome OkWithRemark{0, "ok Группа отрицаний перед переменной \r\n"};
inline Outcome Wa(const std::string& comment) { return {1, "WA Неверный ответ " + comment + " \r\n"}; }
inline Outcome Pe(const std::string& comment) { return {2, "PE Неверный формат вывода " + comment + " \r\n"}; }
inline Outcome Failure(const std::string& comment) { return {5, "ОШИБКА " + comment + " \r\n"}; }
inline const Outcome NonePassed = Wa("Не прошел ни один пункт");
inline const Outcome OnlyFirst{6, "PC Частично верный ответ Прошел только первый пункт \r\n"};
inline const Outcome OnlySecond{7, "PC1 Частично верный ответ Прошел только второй пункт \r\n"};
inline const Outcome OnlySecondWithRemark{
    7, "PC1 Частично верный ответ Прошел только второй пункт, Группа отрицаний перед переменной \r\n"};
inline const Outcome FirstAndSecond{8, "PC2 Частично верный ответ Прошли только первый и второй пункт \r\n"};
inline const Outcome FirstAndSecondWithRemark{8,
                                              "PC2 Частично верный ответ Прошли только первый и второй "
                                              "пункт, Группа отрицаний перед переменной \r\n"};
inline const Outcome SecondAndThird{9, "PC3 Частично верный ответ Прошли только второй и третий пункт \r\n"};

// Three statements; C has a mark where its negation reads "не".
inline const std::string Weather =
    "Утверждения\r\nA идет дождь\r\nB дует ветер\r\nC Вася () пойдет в кино\r\n";
// The answer for A&B over Weather, and the reading of A&B.
inline const std::string AndAnswer = "3\r\nОтвет\r\n0 0 0 1 0 0 0 1\r\n";
inline const std::string AndReading = "идет дождь и дует ветер";

// One statement "да", and the answer for the formula A over it.
inline const std::string Yes = "Утверждения\r\nA да\r\n";
inline const std::string YesAnswer = "1\r\nОтвет\r\n0 1\r\n";

// An output of three lines ended by CR LF.
inline std::string Output(const std::string& first, const std::string& formula, const std::string& reading) {
  return first + "\r\n" + formula + "\r\n" + reading + "\r\n";
}

inline const std::string AllPassed = Output("Ответ", "A&B", AndReading);

inline std::string Repeated(const std::string& piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

// A file written byte for byte: binary data, or CP866 text joined to it by the caller.
inline File Raw(std::string name, std::string bytes) { return {std::move(name), std::move(bytes), true}; }
inline File Directory(std::string name) { return {std::move(name), "", false, true}; }

inline Case Run(std::string name, std::string program, std::vector<File> files, Outcome outcome,
                std::vector<std::string> args = Three) {
  return {std::move(name), std::move(program), std::move(args), std::move(files), outcome.Exit,
          std::move(outcome.Stdout)};
}

// factorcheck on the test whose column sums are 8 10 3 and whose one known solution is 12*34=408.
inline const std::string SampleInput = "8 10 3\r\n";
inline const std::string SampleAnswer = "1\r\n408\r\n";

inline Case Factor(std::string name, std::string in, std::string out, std::string ans, Outcome outcome) {
  return Run(std::move(name), "factorcheck",
             {{"in.txt", std::move(in)}, {"out.txt", std::move(out)}, {"ans.txt", std::move(ans)}},
             std::move(outcome));
}

inline Case FactorRaw(std::string name, std::string in, std::string out, std::string ans, Outcome outcome) {
  return Run(std::move(name), "factorcheck",
             {Raw("in.txt", std::move(in)), Raw("out.txt", std::move(out)), Raw("ans.txt", std::move(ans))},
             std::move(outcome));
}

inline Case Formula(std::string name, std::string in, std::string out, std::string ans, Outcome outcome) {
  return Run(std::move(name), "formulacheck",
             {{"in.txt", std::move(in)}, {"out.txt", std::move(out)}, {"ans.txt", std::move(ans)}},
             std::move(outcome));
}

inline Case FormulaRaw(std::string name, std::string in, std::string out, std::string ans, Outcome outcome) {
  return Run(std::move(name), "formulacheck",
             {Raw("in.txt", std::move(in)), Raw("out.txt", std::move(out)), Raw("ans.txt", std::move(ans))},
             std::move(outcome));
}

}  // namespace e2e::fixtures
