// factorjury end to end: the input file of a pair, the answer file and reference output of a test,
// every refusal as a message on standard error with no file left half-made, and the round trip:
// random pairs made into tests that the real factorcheck judges.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "checkers_version.h"
#include "harness.h"

namespace {

using e2e::Case;
using e2e::File;
using e2e::NoResultFile;

using Names = std::vector<std::string>;

// Repeats a whole string, separators included, so Repeat("1 ", 102) ends in a space. n of 0 or
// less gives an empty text.
std::string Repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

// Printed on standard error after the reason when the command line is wrong, with exit code 2. The
// same text opens Help, which goes to standard output with exit code 0.
const std::string Usage =
    "Вызов: factorjury [--encoding=cp866|utf-8] sums A B\n"
    "       factorjury [--encoding=cp866|utf-8] solve INPUT ANSWER [OUTPUT]\n"
    "       factorjury [--encoding=cp866|utf-8] validate < INPUT\n";

// Built from Usage while the program starts, so Usage has to stay defined above it.
const std::string Help = Usage +
    "sums A B: суммы столбцов умножения A на B без переносов, входной файл теста,\n"
    "  в стандартный вывод.\n"
    "solve: все решения теста из файла INPUT; в файл ANSWER их число и произведение,\n"
    "  в файл OUTPUT, если он назван, эталонный вывод: строка A*B=C на решение.\n"
    "validate: строгая проверка входного файла теста из стандартного ввода: код 42,\n"
    "  если это строка сумм столбцов в формате задачи, иначе 43, причина и место.\n"
    "Параметры, только перед командой:\n"
    "  --encoding=cp866|utf-8  кодировка читаемых и записываемых файлов и сообщений\n"
    "                          (cp866); проверять такой тест с тем же --encoding\n"
    "  --help                  эта справка\n"
    "  --version               версия программы\n"
    "Файлы пишутся целиком или не пишутся совсем; сообщения идут в стандартный поток\n"
    "ошибок. Коды завершения: 0 готово, 1 тест отвергнут или файл не записан,\n"
    "2 неверная командная строка; у validate 42 и 43.\n";

// factorjury with the arguments on the files; every file left afterwards is listed, and those
// in after compared.
Case Jury(std::string name, std::vector<std::string> args, std::vector<File> files, int exit,
          std::string stdoutText, std::string stderrText, std::vector<File> after, Names listing,
          std::optional<std::string> output = NoResultFile) {
  // Only the members up to the result file are set in the braces, and their order must follow that
  // of Case. Standard error, the written files and the listing are filled in by name afterwards.
  Case c{std::move(name),       "factorjury",     std::move(args), std::move(files), exit,
         std::move(stdoutText), std::move(output)};
  c.Stderr = std::move(stderrText);
  // Only the name and bytes of each expected file are carried over; its other members play no part
  // in the comparison.
  for (File& f : after) c.Written.emplace_back(std::move(f.Name), std::move(f.Bytes));
  c.Listing = std::move(listing);
  return c;
}

Case Sums(std::string name, std::string a, std::string b, int exit, std::string stdoutText,
          std::string stderrText) {
  // The files and the listing are both empty: sums takes its numbers from the command line and
  // must leave nothing in the folder, whether it succeeds or refuses.
  return Jury(std::move(name), {"sums", std::move(a), std::move(b)}, {}, exit,
              std::move(stdoutText), std::move(stderrText), {}, {});
}

// solve on the input, with an output file: the answer and the output it leaves.
Case Solve(std::string name, std::string input, std::string answer, std::string output) {
  // Success is silent, so both output streams are expected empty. The listing also shows that no
  // working file stays beside the three.
  return Jury(std::move(name), {"solve", "in.txt", "ans.txt", "out.txt"}, {{"in.txt", input}}, 0,
              "", "", {{"ans.txt", std::move(answer)}}, {"ans.txt", "in.txt", "out.txt"},
              std::move(output));
}

// solve refused on the input: the message, and nothing written.
Case Refused(std::string name, std::vector<File> files, std::string message,
             Names listing = {"in.txt"}) {
  // The command names ans.txt and out.txt, yet the default listing holds only in.txt, so creating
  // either one fails the row. Rows that begin with an ans.txt, or without in.txt, pass a listing
  // of their own.
  return Jury(std::move(name), {"solve", "in.txt", "ans.txt", "out.txt"}, std::move(files), 1, "",
              "factorjury: " + message + "\n", {}, std::move(listing));
}

// Sums come units first with zeros kept: 1020 by 30 has 4+2-1=5 columns, and only 2*3 and 1*3 are
// not zero, giving 0 0 6 0 3. Each factor is checked alone before the pair is. The limit of 101
// columns is tried from both sides: 51 digits by 52 need 102 and are refused, 51 by 51 need 101
// and pass, rising to 51 in the middle column.
const std::vector<Case> SumsCases = {
    Sums("the sample", "12", "34", 0, "8 10 3\r\n", ""),
    Sums("1 by 1", "1", "1", 0, "1\r\n", ""),
    Sums("zeros inside and at the end", "1020", "30", 0, "0 0 6 0 3\r\n", ""),
    Sums("100 nines by 99", Repeat("9", 100), "99", 0, "81 " + Repeat("162 ", 99) + "81\r\n", ""),
    Sums("a leading zero", "012", "34", 1, "",
         "factorjury: Сомножитель 012: Число начинается цифрой 0\n"),
    Sums("a lone 0", "12", "0", 1, "", "factorjury: Сомножитель 0: Число начинается цифрой 0\n"),
    Sums("a non-digit in the second", "12", "3a", 1, "",
         "factorjury: Сомножитель 3a: Неизвестный символ в числе: 3a\n"),
    Sums("101 digits", Repeat("1", 101), "2", 1, "",
         "factorjury: Сомножитель " + Repeat("1", 101) +
             ": Слишком большое число в выходном файле\n"),
    Sums("102 columns", Repeat("1", 51), Repeat("2", 52), 1, "",
         "factorjury: Сомножители " + Repeat("1", 51) + "*" + Repeat("2", 52) +
             " дают больше 101 столбца сумм\n"),
    Sums(
        "101 columns of 51 digits by 51", Repeat("1", 51), Repeat("1", 51), 0,
        "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 "
        "34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49 50 51 50 49 48 47 46 45 44 43 42 41 40 39 "
        "38 37 36 35 34 33 32 31 30 29 28 27 26 25 24 23 22 21 20 19 18 17 16 15 14 13 12 11 10 9 "
        "8 7 6 5 4 3 2 1\r\n",
        ""),
    Sums("an empty factor", "", "2", 1, "",
         "factorjury: Сомножитель : Пустое число в выходном файле\n"),
};
E2E_TABLE(Sums_, SumsCases);

// Options are read in order and only before the command. A bad option ahead of --help is therefore
// the failure reported, while --help after sums is taken as an operand and leaves sums one factor
// short. --help and --version win over a complete solve command, and the listing with in.txt alone
// proves that solve did not run. Giving either one twice, or both together, is a usage failure
// with exit code 2.
const std::vector<Case> CommandLines = {
    Jury("no arguments", {}, {}, 2, "", "factorjury: Неверная командная строка\n" + Usage, {}, {}),
    Jury("sums of one factor", {"sums", "12"}, {}, 2, "",
         "factorjury: Неверная командная строка\n" + Usage, {}, {}),
    Jury("solve without an answer", {"solve", "in.txt"}, {{"in.txt", "8 10 3"}}, 2, "",
         "factorjury: Неверная командная строка\n" + Usage, {}, {"in.txt"}),
    Jury("an unknown command", {"factor", "in.txt", "ans.txt"}, {{"in.txt", "8 10 3"}}, 2, "",
         "factorjury: Неверная командная строка\n" + Usage, {}, {"in.txt"}),
    Jury("an unknown option", {"--colour=red", "solve", "in.txt", "ans.txt"},
         {{"in.txt", "8 10 3"}}, 2, "", "factorjury: --colour=red: неизвестный параметр\n" + Usage,
         {}, {"in.txt"}),
    Jury("help", {"--help"}, {}, 0, Help, "", {}, {}),
    Jury("help wins over the operands and writes nothing",
         {"--help", "solve", "in.txt", "ans.txt"}, {{"in.txt", "8 10 3"}}, 0, Help, "", {},
         {"in.txt"}),
    Jury("help after a bad option is the usage failure", {"--colour=red", "--help"}, {}, 2, "",
         "factorjury: --colour=red: неизвестный параметр\n" + Usage, {}, {}),
    Jury("help given twice", {"--help", "--help"}, {}, 2, "",
         "factorjury: --help: дан дважды\n" + Usage, {}, {}),
    Jury("help after the command is an operand", {"sums", "--help"}, {}, 2, "",
         "factorjury: Неверная командная строка\n" + Usage, {}, {}),
    Jury("version wins over the operands and writes nothing",
         {"--version", "solve", "in.txt", "ans.txt"}, {{"in.txt", "8 10 3"}}, 0,
         "factorjury " CHECKERS_VERSION "\n", "", {}, {"in.txt"}),
    Jury("version given twice", {"--version", "--version"}, {}, 2, "",
         "factorjury: --version: дан дважды\n" + Usage, {}, {}),
    Jury("help with version", {"--version", "--help"}, {}, 2, "",
         "factorjury: --version: вместе с --help\n" + Usage, {}, {}),
};
E2E_TABLE(CommandLines_, CommandLines);

// Each pair is written once with the smaller factor first, and the lines rise by that factor. The
// two zero columns of 0 0 8 10 3 can all go to one factor or be shared, giving 12*3400, 34*1200
// and 120*340. The product comes from the sums, not from a solution, so it exists even when the
// count is 0: 8 10 4 99 gives 8+100+400+99000=99508, and 5 -1 gives 5-10=-5.
const std::vector<Case> SolveCases = {
    Solve("the sample", "8 10 3\n", "1\r\n408\r\n", "12*34=408\r\n"),
    Solve("zeros inside and 1", "1 1 1 1", "2\r\n1111\r\n", "1*1111=1111\r\n11*101=1111\r\n"),
    Solve("equal factors once", "1 2 1", "2\r\n121\r\n", "1*121=121\r\n11*11=121\r\n"),
    Solve("zero columns below, shared out", "0 0 8 10 3", "3\r\n40800\r\n",
          "12*3400=40800\r\n34*1200=40800\r\n120*340=40800\r\n"),
    Solve("no solution: count 0 and the sums' product", "8 10 4 99", "0\r\n99508\r\n", ""),
    Solve("a negative sum", "5 -1", "0\r\n-5\r\n", ""),
    Solve("sums over several lines and tabs", "8\r\n10\t3\r\n", "1\r\n408\r\n", "12*34=408\r\n"),
    Jury("without an output", {"solve", "in.txt", "ans.txt"}, {{"in.txt", "8 10 3"}}, 0, "", "",
         {{"ans.txt", "1\r\n408\r\n"}}, {"ans.txt", "in.txt"}),
    Jury("an existing answer is replaced", {"solve", "in.txt", "ans.txt"},
         {{"in.txt", "8 10 3"}, {"ans.txt", "7\r\n1\r\nold text\r\n"}}, 0, "", "",
         {{"ans.txt", "1\r\n408\r\n"}}, {"ans.txt", "in.txt"}),
};
E2E_TABLE(Solve_, SolveCases);

// The sums of c (1 + x + ... + x^(n1-1)) (1 + x + ... + x^(n2-1)), after the given zero columns.
std::string IntervalSums(int zeros, int c, int n1, int n2) {
  // Before the zero columns there are n1+n2-1 sums, each the number of index pairs that meet in
  // the column times c.
  std::vector<int> sums(static_cast<std::size_t>(n1 + n2 - 1), 0);
  for (int i = 0; i < n1; ++i)
    for (int j = 0; j < n2; ++j) sums[static_cast<std::size_t>(i + j)] += c;
  // The zeros go first because the units column is the first in the file; every one of them is a
  // factor of ten in the product. They count towards the 101 columns, so zeros+n1+n2-1 must not
  // exceed 101.
  std::string text = Repeat("0 ", zeros);
  for (int s : sums) text += std::to_string(s) + " ";
  return text;
}

// The row with too many solutions uses 18+36+48-1=101 columns, so it passes the column limit and
// is stopped only by its 57912 solutions. The checker reads the count as a signed 16-bit integer,
// and such an answer file would fail there. A folder named as the input is reported as a missing
// file. In the last row the input is good and it is the writing that fails, still with exit code
// 1.
const std::vector<Case> RefusedCases = {
    Refused("a sum that is no integer", {{"in.txt", "8 x 3"}},
            "Вместо \"x\" ожидалось целое число (in.txt)"),
    Refused("a sum out of 16 bits", {{"in.txt", "8 10 32768"}},
            "Слишком большое число (ожидалось Integer) (in.txt)"),
    Refused("102 sums", {{"in.txt", Repeat("1 ", 102)}},
            "Во входном файле больше 101 суммы столбцов (in.txt)"),
    // The checker would take an empty output as the whole answer to such a test.
    Refused("an empty input: no column sums", {{"in.txt", ""}},
            "В файле in.txt нет ни одной суммы столбцов"),
    Refused("blank lines alone: no column sums", {{"in.txt", " \r\n\t\r\n"}, {"ans.txt", "old"}},
            "В файле in.txt нет ни одной суммы столбцов", {"ans.txt", "in.txt"}),
    Refused("a missing input, as the library's reader says", {}, "Отсутствует файл in.txt", {}),
    Refused("an input that is a folder", {{"in.txt", "", false, true}}, "Отсутствует файл in.txt"),
    Refused(
        "more solutions than the answer file can hold",
        {{"in.txt", IntervalSums(18, 4, 36, 48)}, {"ans.txt", "old"}},
        "Решений 57912, больше 32767: такое число в файле ответа проверяющая программа не прочтёт",
        {"ans.txt", "in.txt"}),
    Jury("an answer in a missing folder", {"solve", "in.txt", "no/ans.txt"}, {{"in.txt", "8 10 3"}},
         1, "", "factorjury: Невозможно записать файл no/ans.txt\n", {}, {"in.txt"}),
};
E2E_TABLE(Refused_, RefusedCases);

// The case with its texts compared as UTF-8 and its files written as given.
Case InUtf8(Case c) {
  // Works on a finished Case, so it can wrap a row from Jury or from Validated. Only the input
  // files are marked Raw; bytes such as a byte-order mark or \xFF must reach the tool unchanged.
  c.Utf8Texts = true;
  for (File& f : c.Files) f.Raw = true;
  return c;
}

// The byte-order mark is a literal of its own in front of "8 10 3" because a hex escape takes in
// every hex digit that follows, and \xBF8 would be read as one escape. In CP866 mode a character
// the code page lacks is replaced by \xFE with a warning, and the factor is then refused for that
// byte, so standard error holds two messages. The row with a byte-order mark and nothing else
// shows that the mark does not count as content.
const std::vector<Case> EncodingCases = {
    Jury("cp866 named", {"--encoding=cp866", "solve", "in.txt", "ans.txt"}, {{"in.txt", "8 10 3"}},
         0, "", "", {}, {"ans.txt", "in.txt"}, "1\r\n408\r\n"),
    Jury("an unknown encoding", {"--encoding=cp1251", "sums", "12", "34"}, {}, 2, "",
         "factorjury: --encoding=cp1251: неверное значение\n" +
             Usage,
         {}, {}),
    InUtf8(Jury("utf-8: an input with a byte-order mark",
                {"--encoding=utf-8", "solve", "in.txt", "ans.txt", "out.txt"},
                {{"in.txt", "\xEF\xBB\xBF" "8 10 3\r\n"}}, 0, "", "",
                {{"ans.txt", "1\r\n408\r\n"}, {"out.txt", "12*34=408\r\n"}},
                {"ans.txt", "in.txt", "out.txt"})),
    InUtf8(Jury("utf-8: the library's refusal in UTF-8",
                {"--encoding=utf-8", "solve", "in.txt", "ans.txt", "out.txt"},
                {{"in.txt", "8 x 3"}}, 1, "",
                "factorjury: Вместо \"x\" ожидалось целое число (in.txt)\n", {}, {"in.txt"})),
    InUtf8(Jury("utf-8: a malformed input", {"--encoding=utf-8", "solve", "in.txt", "ans.txt"},
                {{"in.txt", "8 10 3\xFF"}}, 1, "",
                "factorjury: Символ UTF-8 неверен (in.txt)\n", {},
                {"in.txt"})),
    InUtf8(Jury("utf-8: a missing input named in letters, as given",
                {"--encoding=utf-8", "solve", "суммы.txt", "ответ.txt"}, {}, 1, "",
                "factorjury: Отсутствует файл суммы.txt\n", {}, {})),
    InUtf8(Jury("utf-8: a factor quoted as given", {"--encoding=utf-8", "sums", "1ж", "2"}, {}, 1,
                "", "factorjury: Сомножитель 1ж: Неизвестный символ в числе: 1ж\n", {}, {})),
    // The command line is UTF-8 in either mode: the message holds the factor's CP866 letters.
    Jury("cp866: a factor typed in letters is quoted in CP866", {"sums", "1ж", "2"}, {}, 1, "",
         "factorjury: Сомножитель 1ж: Неизвестный символ в числе: 1ж\n", {}, {}),
    Jury("cp866: a character CP866 lacks in a factor is warned of, then refused",
         {"sums", "1€", "2"}, {}, 1, "",
         "factorjury: Предупреждение: Первый сомножитель: вместо символов, которых нет в CP866, "
         "стоит \xFE, так их сравнит и проверяющая программа\n"
         "factorjury: Сомножитель 1\xFE: Неизвестный символ в числе: 1\xFE\n",
         {}, {}),
    InUtf8(Jury("utf-8: help", {"--encoding=utf-8", "--help"}, {}, 0, Help, "", {}, {})),
    InUtf8(Jury("utf-8: an empty input", {"--encoding=utf-8", "solve", "in.txt", "ans.txt"},
                {{"in.txt", "\xEF\xBB\xBF"}}, 1, "",
                "factorjury: В файле in.txt нет ни одной суммы столбцов\n", {}, {"in.txt"})),
    InUtf8(Jury("utf-8: the tool's own refusal in UTF-8",
                {"--encoding=utf-8", "solve", "in.txt", "ans.txt"}, {{"in.txt", Repeat("1 ", 102)}},
                1, "", "factorjury: Во входном файле больше 101 суммы столбцов (in.txt)\n", {},
                {"in.txt"})),
};
E2E_TABLE(Encodings_, EncodingCases);

// validate with the options on the input given on standard input, a file unless through a pipe:
// 42 and no message, or 43 and the reason.
Case Validated(std::string name, std::vector<std::string> options, std::string input, int exit,
               std::string message = "", bool pipe = false) {
  // The command goes in after the options, since an option behind the command would be read as an
  // operand.
  options.push_back("validate");
  // An empty message means that standard error must be empty as well, which is how the accepted
  // inputs are told from the refused. No files are given and none may appear.
  Case c = Jury(std::move(name), std::move(options), {}, exit, "",
                message.empty() ? "" : "factorjury: " + message + "\n", {}, {});
  // The input is set on the finished case because it reaches the tool on standard input, not as a
  // named file.
  c.Stdin = std::move(input);
  c.StdinPipe = pipe;
  return c;
}

const std::vector<Case> ValidateCases = {
    Validated("column sums", {}, "8 10 3\n", 42),
    Validated("column sums ended by CR LF, as sums writes them", {}, "8 10 3\r\n", 42),
    Validated("column sums through a pipe", {}, "8 10 3\n", 42, "", true),
    Validated("101 sums are the most", {}, Repeat("1 ", 100) + "1\n", 42),
    Validated("the edges of a sum", {}, "0 32767\n", 42),
    Validated("an empty input", {}, "", 43,
              "Неожиданный конец файла, ожидалось: целое число суммы столбца (строка 1, столбец 1)"),
    Validated("only blanks through a pipe", {}, " \r\n\t", 43,
              "Вместо символа с кодом 32 ожидалось: целое число суммы столбца (строка 1, столбец 1)",
              true),
    Validated("a word among the sums", {}, "1 x\n", 43,
              "Вместо \"x\" ожидалось: целое число суммы столбца (строка 1, столбец 3)"),
    Validated("a sum beyond the checker's integer", {}, "32768\n", 43,
              "Значение суммы столбца = 32768 вне отрезка [0, 32767] (строка 1, столбец 1)"),
    Validated("a negative sum", {}, "3 -1\n", 43,
              "Значение суммы столбца = -1 вне отрезка [0, 32767] (строка 1, столбец 3)"),
    Validated("102 sums", {}, Repeat("1 ", 101) + "1\n", 43,
              "Больше 101 суммы столбцов: лишний пробел или сумма (строка 1, столбец 202)"),
    // Every byte is accounted for: what the checker's reader would pass over is refused.
    Validated("a leading zero", {}, "8 010 3\n", 43,
              "Вместо \"010\" ожидалось: целое число суммы столбца (строка 1, столбец 3)"),
    Validated("a plus sign", {}, "+8\n", 43,
              "Вместо \"+8\" ожидалось: целое число суммы столбца (строка 1, столбец 1)"),
    Validated("two blanks between sums", {}, "8  10\n", 43,
              "Вместо символа с кодом 32 ожидалось: целое число суммы столбца (строка 1, столбец 3)"),
    Validated("a TAB between sums", {}, "8\t10\n", 43,
              "Ожидался конец строки (строка 1, столбец 2)"),
    Validated("a blank at the line's end", {}, "8 10 \n", 43,
              "Вместо символа с кодом 10 ожидалось: целое число суммы столбца (строка 1, столбец 6)"),
    Validated("one sum a line", {}, "8\n10\n3\n", 43, "Ожидался конец файла (строка 2, столбец 1)"),
    Validated("no line end", {}, "8 10 3", 43, "Ожидался конец строки (строка 1, столбец 7)"),
    Validated("an empty line after the sums", {}, "8 10 3\n\n", 43,
              "Ожидался конец файла (строка 2, столбец 1)"),
    Validated("a lone CR", {}, "8 10 3\r", 43, "Ожидался конец строки (строка 2, столбец 1)"),
    Jury("an operand after validate is a wrong command line", {"validate", "in.txt"},
         {{"in.txt", "8 10 3"}}, 2, "", "factorjury: Неверная командная строка\n" + Usage, {},
         {"in.txt"}),
    // A byte-order mark is skipped in UTF-8 only; in CP866 its bytes are letters.
    InUtf8(Validated("utf-8: sums after a byte-order mark", {"--encoding=utf-8"},
                     "\xEF\xBB\xBF" "8 10 3\n", 42)),
    Validated("cp866: a byte-order mark is no sum", {"--encoding=cp866"}, "\xEF\xBB\xBF" "8 10 3\n",
              43, "Вместо \"\xEF\xBB\xBF" "8\" ожидалось: целое число суммы столбца (строка 1, столбец 1)"),
    InUtf8(Validated("utf-8: the reason in UTF-8", {"--encoding=utf-8"}, "1 ж\n", 43,
                     "Вместо \"ж\" ожидалось: целое число суммы столбца (строка 1, столбец 3)")),
};
E2E_TABLE(Validate, ValidateCases);

// A POSIX command line is bytes as given, which need not be UTF-8.
const std::vector<Case> NotUtf8Cases = {
    Jury("cp866: a factor in CP866 bytes", {"sums", "2", "1\xA6"}, {}, 1, "",
         "factorjury: Второй сомножитель: текст не в UTF-8, а тексты командной строки читаются в "
         "UTF-8\n",
         {}, {}),
    InUtf8(Jury("utf-8: a factor cut inside a character", {"--encoding=utf-8", "sums", "1\xD0", "2"},
                {}, 1, "",
                "factorjury: Первый сомножитель: текст не в UTF-8, а тексты командной строки "
                "читаются в UTF-8\n",
                {}, {})),
};
// Neither argument is valid UTF-8: \xA6 can only continue a character and has none before it,
// while \xD0 starts a two-byte character that never ends. Both are refused before the factor's
// digits are looked at, in either encoding.
E2E_DIRECT_TABLE(NotUtf8_, NotUtf8Cases, "a Windows command line is characters, never bytes");

// ---------------------------------------------------------------------------------------------
// The round trip: random pairs made into tests with the tool, judged by the real checker.

namespace fs = std::filesystem;

// Binary mode keeps CR LF as it is, which the comparisons depend on. A file that cannot be opened
// reads as an empty string, so a missing verdict fails the comparison instead of stopping the
// test.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the shell command in the folder; its exit code.
int Shell(const fs::path& dir, const std::string& command) {
  // Joined with && so that the command never runs elsewhere when the folder cannot be entered. The
  // cd, like a umask inside the command, lasts only as long as this shell.
  std::string line = "cd '" + dir.string() + "' && " + command;
  int status = std::system(line.c_str());
  // std::system returns a wait status, not the exit code itself. A shell that did not exit
  // normally gives -1, which equals no code expected here.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The first digit runs from 1 to 9, since the tool refuses a leading 0. Later ones are 0 or 1 more
// often than chance, each with probability 1/4 + 1/2 * 1/10 = 0.3, while the other digits have
// 0.05 each.
std::string RandomFactor(std::mt19937& random, int length) {
  std::string s(1, static_cast<char>('1' + random() % 9));
  for (int i = 1; i < length; ++i) {
    int kind = static_cast<int>(random() % 4);  // a zero, a one, or any digit
    s += static_cast<char>(kind == 0 ? '0' : kind == 1 ? '1' : '0' + random() % 10);
  }
  return s;
}

TEST(RoundTrip, RandomPairsAreJudgedOkAndEveryDroppedLineIsMissed) {
  // mkdtemp writes the folder's name over the six X's, so this has to be a writable array and not
  // a pointer to a literal.
  char tmpl[] = "/tmp/factorjury-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  fs::path dir(tmpl);
  const std::string jury = e2e::ShellCommand("factorjury");
  const std::string checker = e2e::ShellCommand("factorcheck");
  // The seed is fixed and digits are drawn with % rather than a distribution, so every run tries
  // the same 60 pairs.
  std::mt19937 random(99);
  for (int round = 0; round < 60; ++round) {
    int a = 1 + static_cast<int>(random() % 50);
    // Keeps a+b-1 within the 101 columns and b within 100 digits: a = 1 allows b up to 100, and a
    // = 50 allows up to 52, which gives exactly 101.
    int b = 1 + static_cast<int>(random() % std::min(100, 102 - a));
    std::string x = RandomFactor(random, a);
    // A square is the case where a pair is its own swap and must still be listed once. With a at
    // most 50 it needs no more than 99 columns, so it is accepted whatever b was drawn.
    std::string y = round % 10 == 0 ? x : RandomFactor(random, b);  // equal factors now and then
    SCOPED_TRACE(x + "*" + y);
    // Each step reads the file the one before it wrote, so these are ASSERTs: a failure ends the
    // test instead of judging files left from an earlier round.
    ASSERT_EQ(Shell(dir, jury + " sums " + x + " " + y + " >in.txt"), 0);
    ASSERT_EQ(Shell(dir, jury + " solve in.txt ans.txt out.txt"), 0);
    ASSERT_EQ(Shell(dir, checker + " in.txt out.txt ans.txt >verdict.txt"), 0);
    EXPECT_EQ(ReadAll(dir / "verdict.txt"), "ok  \r\n");

    std::string out = ReadAll(dir / "out.txt");
    // The pair that made the test must be among the solutions, its smaller factor first. Length is
    // compared before text because plain string order would put 10 before 9; without leading zeros
    // this is the order of the numbers.
    EXPECT_NE(out.find(std::min(x, y,
                                [](auto& p, auto& q) {
                                  return p.size() < q.size() || (p.size() == q.size() && p < q);
                                }) +
                       "*"),
              std::string::npos);
    std::vector<std::string> lines;
    // Each line keeps its CR LF, so joining the rest gives a well-formed output again. The search
    // relies on every line of out.txt ending that way.
    for (std::size_t from = 0; from < out.size();) {
      std::size_t end = out.find("\r\n", from);
      lines.push_back(out.substr(from, end + 2 - from));
      from = end + 2;
    }
    // lines is never empty here, since the pair itself is a solution of its own test. When it is
    // the only one, dropping it leaves an empty output, which must be judged the same way.
    std::size_t dropped = random() % lines.size();
    std::string rest;
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (i != dropped) rest += lines[i];
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the checker opens it.
    std::ofstream(dir / "short.txt", std::ios::binary) << rest;
    // One line fewer than the count in ans.txt has to fail whichever line is dropped; had solve
    // listed a pair twice or counted wrongly, this or the ok above would show it.
    EXPECT_EQ(Shell(dir, checker + " in.txt short.txt ans.txt >verdict.txt"), 1);
    // The checker writes CP866 and this source is UTF-8, so the expected text is converted first.
    // The ok line needs no conversion because it is plain ASCII.
    EXPECT_EQ(ReadAll(dir / "verdict.txt"),
              e2e::ToCp866("WA Неверный ответ Найдены не все решения \r\n"));
  }
  // A failed ASSERT returns before this line, so the folder then stays with the files of the round
  // that failed.
  fs::remove_all(dir);
}

// The input file of sums goes to standard output: when that cannot be written, the tool says so.
TEST(SumsOutput, ThatCannotBeWrittenIsRefused) {
  char tmpl[] = "/tmp/factorjury-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  fs::path dir(tmpl);
  const std::string jury = e2e::ShellCommand("factorjury");
  // /dev/full opens normally and fails every write for lack of space. The tool must therefore
  // check the result of writing, and of flushing what it has buffered, to end with 1 rather than
  // 0.
  EXPECT_EQ(Shell(dir, jury + " sums 12 34 >/dev/full 2>err.txt"), 1);
  EXPECT_EQ(ReadAll(dir / "err.txt"),
            e2e::ToCp866("factorjury: Невозможно записать стандартный вывод\n"));
  fs::remove_all(dir);
}

// A file written whole beside its target and put in its place has the rights of any new file,
// whatever rights the file it replaced had.
TEST(WrittenFiles, HaveTheRightsOfANewFile) {
  // Tested before the folder is made, so a skipped run leaves nothing behind.
  if (std::getenv("E2E_RUNNER") != nullptr)
    GTEST_SKIP() << "the rights of a new file are the system's own on Windows, with no umask";
  char tmpl[] = "/tmp/factorjury-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  fs::path dir(tmpl);
  std::ofstream(dir / "in.txt", std::ios::binary) << "8 10 3";
  std::ofstream(dir / "ans.txt", std::ios::binary) << "old";
  // The old answer is readable by its owner alone, which differs from the rights expected below.
  // If the tool copied the old rights, or kept those of a private temporary file, the check would
  // notice.
  fs::permissions(dir / "ans.txt", fs::perms::owner_read | fs::perms::owner_write);
  const std::string jury = e2e::ShellCommand("factorjury");
  // The umask is set inside the child shell and does not touch the test process. A new file asks
  // for 0666, and 027 takes away the group's write and all rights of others, leaving 0640.
  ASSERT_EQ(Shell(dir, "umask 027 && " + jury + " solve in.txt ans.txt out.txt"), 0);
  using fs::perms;
  // ans.txt replaces an existing file and out.txt is new; both must end with the same rights.
  for (const char* made : {"ans.txt", "out.txt"}) {
    SCOPED_TRACE(made);
    EXPECT_EQ(fs::status(dir / made).permissions(),
              perms::owner_read | perms::owner_write | perms::group_read);
  }
  // Shows that ans.txt really was replaced, so the rights checked above belong to the new file and
  // not to the old one.
  EXPECT_EQ(ReadAll(dir / "ans.txt"), "1\r\n408\r\n");
  fs::remove_all(dir);
}

}  // namespace
