// The library end to end, through the test drivers: reporting in both modes, the usage failure,
// the opening of files, the readers' messages by role, both builds' NextChar, and the leak check
// of the sanitizer build.
#include <gtest/gtest.h>

#include "checklib/portable.h"
#include "harness.h"

namespace {

using e2e::Case;
using e2e::File;
using e2e::NoResultFile;
using e2e::Three;
using e2e::Four;

// The three files, all present.
std::vector<File> Files(const std::string& in, const std::string& out, const std::string& ans) {
  // RunCase puts these contents through ToCp866 unless Raw is set. That changes only UTF-8 pairs
  // with a one-byte CP866 form, so blanks, line ends and byte 26 arrive as written.
  return {{"in.txt", in}, {"out.txt", out}, {"ans.txt", ans}};
}

// A strict-build case with the given script.
Case Strict(std::string name, std::string script, std::vector<File> files, int exit,
            std::string out, std::optional<std::string> result = NoResultFile,
            std::vector<std::string> args = Three) {
  // Differences looks at the result only when there are four arguments, so the default matters
  // just for rows that pass a result path. The script travels in the environment unconverted,
  // while the expected output goes through ToCp866: text after "say" has to stay ASCII to match,
  // and cannot hold ';', which ends an operation.
  return {std::move(name), "framedriver_strict", std::move(args), std::move(files), exit,
          std::move(out), std::move(result), {{"FRAME_SCRIPT", std::move(script)}}};
}

// For rows that check the count, to which the strict driver answers "-". Over "a" it is 1 after
// opening; three NextChar calls then give 97, 26, 26 and leave 4, so reads at the end count too.
// Over "xy" it is 1, then 2 after reading 'x' (120), then 3 after close and open, and the next
// read gives 120 again: the position restarts, the count goes on.
Case Counting(std::string name, std::string script, std::vector<File> files, int exit,
              std::string out) {
  return {std::move(name), "framedriver_counting", Three, std::move(files), exit, std::move(out),
          NoResultFile, {{"FRAME_SCRIPT", std::move(script)}}};
}

const std::string Usage =
    "ОШИБКА Тестирующая программа должна вызываться со следующими параметрами:\n\r"
    "CHECK.EXE <input file> <output file> <answer file> [<result file>] \r\n";

// The number of arguments is the one thing wrong in these rows: the three files exist. No script
// is given, since Startup ends the check before main reads FRAME_SCRIPT.
Case UsageCase(std::string name, std::vector<std::string> args) {
  Case c{std::move(name), "framedriver_strict", std::move(args), Files("", "", ""), 5, Usage};
  // RunCase passes this as argument 0 but executes the real program, so the path need not exist.
  // Under E2E_RUNNER, where a program sees its own path instead, ProgramToRun makes a copy named
  // CHECK.EXE.
  c.Argv0 = "C:\\TESTS\\CHECK.EXE";
  return c;
}

// One-letter folders keep each component far below the file system's limit for a name, so only the
// whole length is tested. RunCase creates the parents of listed files, so a row that uses this
// path needs an entry under it. The tables below read it while they are initialized, so it comes
// first.
const std::string LongDir = [] {
  std::string d;
  for (int i = 0; i < 140; ++i) d += "d/";
  return d;  // 280 bytes: a path beyond the 255 bytes that messages keep
}();

// Partial verdicts show the code minus 6: 127 gives PC121, -1 gives PC-7, and 6 itself shows no
// number. FinishPartial(122) makes 128, which as a signed byte is -128, hence PC-134. The exit
// status keeps the low 8 bits, so -1 leaves as 255. With a result file a verdict exits with 0 and
// prints nothing, while a failure still prints and exits with 5. In the last three rows the space
// before the comment, the comment and " \r\n" share 255 bytes: 1 + 251 + 3 just fits, 252 drops
// the LF, and 254 leaves no room for the ending.
const std::vector<Case> Reporting = {
    Strict("ok with empty output", "finish 0", Files("", "", ""), 0, "ok  \r\n"),
    Strict("ok with only blanks left", "say fine;finish 0", Files("", " \t\r\n\r\n  ", ""), 0,
           "ok fine \r\n"),
    Strict("ok with text left is PE", "finish 0", Files("", "  x", ""), 2,
           "PE Неверный формат вывода Лишняя информация в выходном файле \r\n"),
    Strict("ok with text left in result file", "finish 0", Files("", "\n7\n", ""), 0, "",
           ".Result Number = 2\r\n.Result Description = PE Неверный формат вывода\r\n"
           ".Check Comments = Лишняя информация в выходном файле\r\n",
           Four),
    Strict("ok in result file", "say all right;finish 0", Files("", "", ""), 0, "",
           ".Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = all right\r\n",
           Four),
    Strict("wrong answer", "say bad;finish 1", Files("", "", ""), 1,
           "WA Неверный ответ bad \r\n"),
    Strict("presentation error", "finish 2", Files("", "", ""), 2,
           "PE Неверный формат вывода  \r\n"),
    Strict("code 3 is no verdict", "say x;finish 3", Files("", "", ""), 5,
           "ОШИБКА Неверный код результата проверки \r\n"),
    Strict("code 4 is no verdict even in result-file mode", "finish 4", Files("", "", ""), 5,
           "ОШИБКА Неверный код результата проверки \r\n", NoResultFile, Four),
    Strict("failure in result-file mode goes to the console", "say broken;finish 5",
           Files("", "", ""), 5, "ОШИБКА broken \r\n", NoResultFile, Four),
    Strict("failure leaves an old result file as it was", "finish 5",
           {{"in.txt", ""}, {"out.txt", ""}, {"ans.txt", ""}, {"res.txt", "old"}}, 5,
           "ОШИБКА  \r\n", NoResultFile, Four),
    Strict("partial with no points", "say half;finish 6", Files("", "", ""), 6,
           "PC Частично верный ответ half \r\n"),
    Strict("partial 127", "finish 127", Files("", "", ""), 127,
           "PC121 Частично верный ответ  \r\n"),
    Strict("partial negative in result file", "say neg;finish -1", Files("", "", ""), 0, "",
           ".Result Number = -1\r\n.Result Description = PC-7 Частично верный ответ\r\n"
           ".Check Comments = neg\r\n",
           Four),
    Strict("partial negative exit code", "finish -1", Files("", "", ""), 255,
           "PC-7 Частично верный ответ  \r\n"),
    Strict("FinishPartial adds 6", "partial 3", Files("", "", ""), 9,
           "PC3 Частично верный ответ  \r\n"),
    Strict("FinishPartial cuts the code to 8 bits", "partial 122", Files("", "", ""), 128,
           "PC-134 Частично верный ответ  \r\n"),
    Strict("result file in a missing folder", "finish 1", Files("", "", ""), 5,
           "ОШИБКА Невозможно создать файл с результатом проверки nodir/res.txt \r\n",
           NoResultFile, {"in.txt", "out.txt", "ans.txt", "nodir/res.txt"}),
    Strict("result file that is a directory", "finish 0",
           {{"in.txt", ""}, {"out.txt", ""}, {"ans.txt", ""}, {"res.txt", "", false, true}}, 5,
           "ОШИБКА Невозможно создать файл с результатом проверки res.txt \r\n", NoResultFile,
           Four),
    Strict("result file by its whole long path", "say deep;finish 1",
           {{"in.txt", ""}, {"out.txt", ""}, {"ans.txt", ""}, {LongDir + "x", "", false, true}},
           0, "",
           ".Result Number = 1\r\n.Result Description = WA Неверный ответ\r\n"
           ".Check Comments = deep\r\n",
           {"in.txt", "out.txt", "ans.txt", LongDir + "res.txt"}),
    Strict("comment of 251 bytes keeps its line end", "say " + std::string(251, 'c') + ";finish 1",
           Files("", "", ""), 1, "WA Неверный ответ " + std::string(251, 'c') + " \r\n"),
    Strict("comment of 252 bytes loses the LF", "say " + std::string(252, 'c') + ";finish 1",
           Files("", "", ""), 1, "WA Неверный ответ " + std::string(252, 'c') + " \r"),
    Strict("comment of 254 bytes loses the trailing space", "say " + std::string(254, 'c') + ";finish 1",
           Files("", "", ""), 1, "WA Неверный ответ " + std::string(254, 'c')),
};
// RunCase gives a row its own folder and process, so rows share no state and their order is free.
// Names should differ in letters or digits: TestName turns other characters into '_', and
// KeepSeeds names its files that way.
E2E_TABLE(Reporting_, Reporting);

// A heap block lost before Finish: the sanitizer build's check before the process ends finds it,
// on the way to a verdict and on the way to a failure alike, and ends with its own code after the
// verdict was shown; every other build ends with the verdict's code.
int AfterLeak(int code) { return checklib::AddressSanitizerBuild ? checklib::LeakExitCode : code; }

// "leak" overwrites the only pointer to its block, so it has to come before the operation that
// ends the check. The last row expects AfterLeak(0), not 1, because a verdict written to a result
// file exits with 0.
const std::vector<Case> PlantedLeaks = {
    Strict("leak before ok", "leak;finish 0", Files("", "", ""), AfterLeak(0), "ok  \r\n"),
    Strict("leak before a failure", "leak;say bad;finish 5", Files("", "", ""), AfterLeak(5),
           "ОШИБКА bad \r\n"),
    Strict("leak before a result file", "leak;finish 1", Files("", "", ""), AfterLeak(0), "",
           ".Result Number = 1\r\n.Result Description = WA Неверный ответ\r\n"
           ".Check Comments = \r\n",
           Four),
};
E2E_TABLE(PlantedLeaks_, PlantedLeaks);

// The role decides the outcome: a missing output file is verdict 2, which can go into a result
// file, while a missing jury file is failure 5 and goes to the console even with four arguments. A
// directory counts as missing. In the row where both input and output are absent, code 5 shows
// that the input is opened first. The finish codes in the missing-file scripts differ from the
// expected outcome, so a file wrongly let through would be noticed.
const std::vector<Case> StartupCases = {
    UsageCase("no arguments", {}),
    UsageCase("one argument", {"in.txt"}),
    UsageCase("two arguments", {"in.txt", "out.txt"}),
    UsageCase("five arguments", {"in.txt", "out.txt", "ans.txt", "res.txt", "more"}),
    [] {
      // Usage cannot serve here, as it has CHECK.EXE in it. The work folder stays empty because a
      // call without arguments names no files.
      Case c{"usage name after a slash", "framedriver_strict", {}, {}, 5,
             "ОШИБКА Тестирующая программа должна вызываться со следующими параметрами:\n\r"
             "framedriver_strict <input file> <output file> <answer file> [<result file>] \r\n"};
      c.Argv0 = "/opt/tests/framedriver_strict";
      return c;
    }(),
    Strict("missing output file", "finish 0", {{"in.txt", ""}, {"ans.txt", ""}}, 2,
           "PE Неверный формат вывода Отсутствует файл out.txt \r\n"),
    Strict("missing output file in result-file mode", "finish 0", {{"in.txt", ""}, {"ans.txt", ""}},
           0, "",
           ".Result Number = 2\r\n.Result Description = PE Неверный формат вывода\r\n"
           ".Check Comments = Отсутствует файл out.txt\r\n",
           Four),
    Strict("output file that is a directory", "finish 0",
           {{"in.txt", ""}, {"out.txt", "", false, true}, {"ans.txt", ""}}, 2,
           "PE Неверный формат вывода Отсутствует файл out.txt \r\n"),
    Strict("missing input file fails before the output is opened", "finish 1", {{"ans.txt", ""}},
           5, "ОШИБКА Отсутствует файл in.txt \r\n"),
    Strict("missing answer file fails the check", "int ans", {{"in.txt", ""}, {"out.txt", ""}},
           5, "ОШИБКА Отсутствует файл ans.txt \r\n"),
    Strict("missing answer file fails also in result-file mode", "finish 1",
           {{"in.txt", ""}, {"out.txt", ""}}, 5, "ОШИБКА Отсутствует файл ans.txt \r\n",
           NoResultFile, Four),
    Strict("jury file that is a directory fails the check", "line ans;finish 1",
           {{"in.txt", ""}, {"out.txt", ""}, {"ans.txt", "", false, true}}, 5,
           "ОШИБКА Отсутствует файл ans.txt \r\n"),
    Strict("empty jury files still read as empty", "seekend in;line ans;finish 1",
           Files("", "", ""), 1, "WA Неверный ответ 1 [] \r\n"),
    {"files open by their whole long path", "framedriver_strict",
     {LongDir + "in.txt", "out.txt", LongDir + "ans.txt"},
     {{LongDir + "in.txt", "inside"}, {"out.txt", ""}, {LongDir + "ans.txt", "answer"}}, 1,
     "WA Неверный ответ [inside][answer] \r\n", NoResultFile,
     {{"FRAME_SCRIPT", "line in;line ans;finish 1"}}},
};
E2E_TABLE(Startup_, StartupCases);

// The same fault is PE for the output but failure 5, with the file's name, for a jury file. Number
// tokens run to the next blank, so "12;" fails whole; "$FFFFFFFF" wraps to -1. After a 255-byte
// token CurChar gives 32: the blank is not consumed. The 255-byte line shows only 253 letters,
// because the comment's leading space and "[" take 2 of the 255 bytes printed. CR LF is one line
// end, but LF CR is two. The literal after \x1A is split because 'c' and 'd' would extend the hex
// escape.
const std::vector<Case> Readers = {
    Strict("integers of every form", "int ans;int ans;int ans;long ans;long ans;long ans;finish 1",
           Files("", "", "  -12 +7\t007\n$1F -$10 $FFFFFFFF"), 1,
           "WA Неверный ответ -12 7 7 31 -16 -1  \r\n"),
    Strict("bad integer in the output is PE", "int out", Files("", "12;", ""), 2,
           "PE Неверный формат вывода Вместо \"12;\" ожидалось целое число \r\n"),
    Strict("bad integer in the answer fails with its name", "int ans", Files("", "", "1e3"), 5,
           "ОШИБКА Вместо \"1e3\" ожидалось целое число (ans.txt) \r\n"),
    Strict("bad integer in the input fails with its name", "int in", Files("3.0", "", ""), 5,
           "ОШИБКА Вместо \"3.0\" ожидалось целое число (in.txt) \r\n"),
    Strict("integer out of 16 bits", "int out", Files("", "32768", ""), 2,
           "PE Неверный формат вывода Слишком большое число (ожидалось Integer) \r\n"),
    Strict("eleven digits fail the syntax", "int out", Files("", "12345678901", ""), 2,
           "PE Неверный формат вывода Вместо \"12345678901\" ожидалось целое число \r\n"),
    Strict("-32768 fits", "int out;long out;finish 1", Files("", "-32768 -2147483648", ""), 1,
           "WA Неверный ответ -32768 -2147483648  \r\n"),
    Strict("2147483648 fails", "long ans", Files("", "", "2147483648"), 5,
           "ОШИБКА Вместо \"2147483648\" ожидалось целое число (ans.txt) \r\n"),
    Strict("integer token of 255 bytes", "long out;cur out;finish 1",
           Files("", "\t" + std::string(254, '0') + "7 ", ""), 1, "WA Неверный ответ 7 32  \r\n"),
    Strict("integer token of 256 bytes is too long", "long out",
           Files("", std::string(255, '0') + "7 ", ""), 2,
           "PE Неверный формат вывода Слишком длинная строка во входном файле \r\n"),
    Strict("only blanks left before an integer", "int out", Files("", " \r\n\t ", ""), 2,
           "PE Неверный формат вывода Неожиданный конец файла, ожидалось целое число \r\n"),
    Strict("line of 255 bytes", "line out;finish 1", Files("", std::string(255, 'l') + "\n", ""), 1,
           "WA Неверный ответ [" + std::string(253, 'l')),
    Strict("line of 256 bytes in the output", "line out", Files("", std::string(256, 'l'), ""), 2,
           "PE Неверный формат вывода Слишком длинная строка во входном файле \r\n"),
    Strict("line of 256 bytes in the input", "line in", Files(std::string(256, 'l'), "", ""), 5,
           "ОШИБКА Слишком длинная строка во входном файле (in.txt) \r\n"),
    Strict("line ends LF CR give an empty line", "line ans;line ans;line ans;finish 1",
           Files("", "", "a\n\rb"), 1, "WA Неверный ответ [a][][b] \r\n"),
    Strict("line ends CR CR LF give an empty line", "line ans;line ans;line ans;line ans;finish 1",
           Files("", "", "a\r\r\nb"), 1, "WA Неверный ответ [a][][b][] \r\n"),
    Strict("skipline at the end does nothing", "skipline ans;skipline ans;line ans;finish 1",
           Files("", "", "only"), 1, "WA Неверный ответ [] \r\n"),
    Strict("byte 26 ends the data", "line out;finish 0", Files("", "ab\x1A" "cd\nef", ""), 0,
           "ok [ab] \r\n"),
    Strict("FileError on the output keeps the caller's code", "say mine;error out 1",
           Files("", "", ""), 1, "WA Неверный ответ mine \r\n"),
    Strict("FileError on a jury file is a failure", "say mine;error ans 1", Files("", "", ""), 5,
           "ОШИБКА mine (ans.txt) \r\n"),
    Strict("strict NextChar past the end of the output", "next out;next out", Files("", "a", ""),
           5, "ОШИБКА Чтение после конца файла \r\n"),
    Strict("strict NextChar past the end of the answer", "next ans", Files("", "", ""), 5,
           "ОШИБКА Чтение после конца файла (ans.txt) \r\n"),
    Counting("counting NextChar at the end counts", "consumed out;next out;next out;next out;consumed out",
             Files("", "a", ""), 0, "ok 1 97 26 26 4  \r\n"),
    Counting("counting build reopens and keeps its count",
             "next out;close out;open out;consumed out;next out;finish 1", Files("", "xy", ""), 1,
             "WA Неверный ответ 120 3 120  \r\n"),
};
E2E_TABLE(Readers_, Readers);

}  // namespace
