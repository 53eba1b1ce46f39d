// The console on a terminal: colours, the bell and UTF-8 text reach a pseudo-terminal, and only
// a pseudo-terminal (the other tables show that pipes and files get plain CP866 bytes); NO_COLOR
// and TERM=dumb take the colours away from a terminal and change nothing else. The jury tools'
// messages on a terminal follow its locale too, and never take a colour.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "harness.h"

namespace {

namespace fs = std::filesystem;

using Env = std::vector<std::pair<std::string, std::string>>;

struct TerminalCase {
  std::string Name;
  Env Settings;                      // over a base of TERM=xterm, no NO_COLOR, no LC_* variables
  std::string Script;                // the driver's FRAME_SCRIPT
  int ExitCode;
  std::string Output;                // every byte the terminal receives
  bool ResultMode = false;           // true: a fourth argument, res.txt
  std::optional<std::string> Result = std::nullopt;  // what res.txt must hold in result mode
};

void PrintTo(const TerminalCase& c, std::ostream* os) { *os << c.Name; }

struct TerminalRun {
  std::string Output;
  int ExitCode = -1;
  std::optional<std::string> Result;
};

using Files = std::vector<std::pair<std::string, std::string>>;  // names and their bytes

// Runs the program of bin/ with the arguments in a fresh folder that holds the files, with the
// settings over the base environment and all three standard streams on a pseudo-terminal.
TerminalRun RunOnTerminal(const std::string& name, std::vector<std::string> arguments,
                          const Env& settings, const Files& files) {
  char tmpl[] = "/tmp/console-XXXXXX";
  fs::path dir = mkdtemp(tmpl);
  for (const auto& [file, bytes] : files) std::ofstream(dir / file, std::ios::binary) << bytes;
  std::string program = std::string(CHECKERS_BIN_DIR) + "/" + name;
  arguments.insert(arguments.begin(), program);
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  int master = -1;
  pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(120);
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    unsetenv("NO_COLOR");
    setenv("TERM", "xterm", 1);
    for (const auto& [variable, value] : settings) setenv(variable.c_str(), value.c_str(), 1);
    execv(program.c_str(), argv.data());
    _exit(122);
  }
  TerminalRun run;
  char buf[4096];
  ssize_t n;
  while ((n = read(master, buf, sizeof buf)) > 0) run.Output.append(buf, static_cast<size_t>(n));
  int status = 0;
  waitpid(pid, &status, 0);
  close(master);
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (std::ifstream result(dir / "res.txt", std::ios::binary); result)
    run.Result = std::string(std::istreambuf_iterator<char>(result), {});
  fs::remove_all(dir);
  return run;
}

// Runs the strict driver on empty files with its standard output on a pseudo-terminal.
TerminalRun RunOnTerminal(const TerminalCase& c) {
  Env settings = {{"FRAME_SCRIPT", c.Script}};
  settings.insert(settings.end(), c.Settings.begin(), c.Settings.end());
  std::vector<std::string> arguments = {"in.txt", "out.txt", "ans.txt"};
  if (c.ResultMode) arguments.push_back("res.txt");
  return RunOnTerminal("framedriver_strict", arguments, settings,
                       {{"in.txt", ""}, {"out.txt", ""}, {"ans.txt", ""}});
}

// The terminal turns LF into CR LF on its way out, so a line ends in CR CR LF here.
const TerminalCase TerminalCases[] = {
    {"ok is light green and ends in the normal colour", {{"LANG", "C.UTF-8"}}, "say fine;finish 0",
     0, "\x1b[92mok\x1b[39m fine \r\r\n"},
    {"failure rings the bell and shows UTF-8", {{"LANG", "ru_RU.UTF-8"}}, "say x;finish 5", 5,
     "\x1b[91mОШИБКА\a\x1b[39m x \r\r\n"},
    {"non UTF-8 locale gets the CP866 bytes", {{"LANG", "ru_RU.CP866"}}, "finish 1", 1,
     "\x1b[91mWA \x8D\xA5\xA2\xA5\xE0\xAD\xEB\xA9 \xAE\xE2\xA2\xA5\xE2\x1b[39m  \r\r\n"},
    {"NO_COLOR drops the colours and keeps the bell and UTF-8",
     {{"LANG", "ru_RU.UTF-8"}, {"NO_COLOR", "1"}}, "say x;finish 5", 5, "ОШИБКА\a x \r\r\n"},
    {"NO_COLOR set but empty keeps the colours", {{"LANG", "C.UTF-8"}, {"NO_COLOR", ""}},
     "say fine;finish 0", 0, "\x1b[92mok\x1b[39m fine \r\r\n"},
    {"TERM dumb drops the colours and keeps the bell and CP866",
     {{"LANG", "ru_RU.CP866"}, {"TERM", "dumb"}}, "say x;finish 5", 5,
     "\x8E\x98\x88\x81\x8A\x80\a x \r\r\n"},
    {"TERM other than dumb keeps the colours", {{"LANG", "C.UTF-8"}, {"TERM", "dumb-emacs"}},
     "finish 7", 7, "\x1b[93mPC1 Частично верный ответ\x1b[39m  \r\r\n"},
    {"result file mode writes the same file and shows nothing",
     {{"LANG", "ru_RU.UTF-8"}, {"NO_COLOR", "1"}, {"TERM", "dumb"}}, "say fine;finish 2", 0, "",
     true,
     e2e::ToCp866(".Result Number = 2\r\n.Result Description = PE Неверный формат вывода\r\n"
                  ".Check Comments = fine\r\n")},
};

class Terminal : public testing::TestWithParam<TerminalCase> {};

TEST_P(Terminal, Shows) {
  // A program started through E2E_RUNNER (wine) writes to a console of its own platform, for
  // which a pseudo-terminal here does not stand.
  if (std::getenv("E2E_RUNNER") != nullptr)
    GTEST_SKIP() << "a pseudo-terminal is not the console of a program under E2E_RUNNER";
  const TerminalCase& c = GetParam();
  TerminalRun run = RunOnTerminal(c);
  EXPECT_EQ(run.ExitCode, c.ExitCode);
  EXPECT_EQ(run.Output, c.Output);
  EXPECT_EQ(run.Result, c.Result);
}

INSTANTIATE_TEST_SUITE_P(Cases, Terminal, testing::ValuesIn(TerminalCases),
                         [](const testing::TestParamInfo<TerminalCase>& row) {
                           return e2e::TestName(row.param.Name);
                         });

// A jury tool run on a terminal: what the terminal receives, standard error and output alike.
struct ToolTerminalCase {
  std::string Name;
  Env Settings;  // over the same base as TerminalCase's
  std::string Program;
  std::vector<std::string> Args;
  Files Given;  // bytes as they are
  int ExitCode;
  std::string Output;  // bytes as they are
};

void PrintTo(const ToolTerminalCase& c, std::ostream* os) { *os << c.Name; }

const Files Statements = {{"in.txt", "q\r\nA a\r\nB b\r\n"}};
const Files BadSums = {{"in.txt", "8 x 3"}};

// The terminal turns LF into CR LF; a tool's message lines end in LF alone.
const ToolTerminalCase ToolTerminalCases[] = {
    {"formulajury's refusal on a UTF-8 terminal is UTF-8, with no colour", {{"LANG", "C.UTF-8"}},
     "formulajury", {"in.txt", "A&D", "1", "ans.txt"}, Statements, 1,
     "formulajury: Буква D в позиции 3 не обозначает ни одного утверждения\r\n"},
    {"formulajury's refusal on a C terminal is CP866", {{"LANG", "C"}}, "formulajury",
     {"in.txt", "A&D", "1", "ans.txt"}, Statements, 1,
     e2e::ToCp866("formulajury: Буква D в позиции 3 не обозначает ни одного утверждения\r\n")},
    {"formulajury's warning on a UTF-8 terminal", {{"LC_ALL", "ru_RU.UTF-8"}, {"LANG", "C"}},
     "formulajury", {"in.txt", "!A", "1", "ans.txt"}, Statements, 0,
     "formulajury: Предупреждение: В формуле есть !A, но в формулировке утверждения A нет знака "
     "\"(\", где ставится НЕ: !A читается так же, как A\r\n"},
    {"formulajury's warning of a character CP866 lacks on a C terminal", {{"LANG", "C"}},
     "formulajury", {"in.txt", "A", "5€", "ans.txt"}, Statements, 0,
     e2e::ToCp866("formulajury: Предупреждение: Краткий ответ: вместо символов, которых нет в "
                  "CP866, стоит \xFE, так их сравнит и проверяющая программа\r\n")},
    {"--encoding=utf-8 gives UTF-8 on a C terminal too", {{"LANG", "C"}}, "formulajury",
     {"--encoding=utf-8", "in.txt", "A&D", "1", "ans.txt"}, Statements, 1,
     "formulajury: Буква D в позиции 3 не обозначает ни одного утверждения\r\n"},
    {"factorjury's refusal by the library's reader on a UTF-8 terminal", {{"LANG", "C.UTF-8"}},
     "factorjury", {"solve", "in.txt", "ans.txt"}, BadSums, 1,
     "factorjury: Вместо \"x\" ожидалось целое число (in.txt)\r\n"},
    {"factorjury's refusal by the library's reader on a C terminal", {{"LANG", "C"}}, "factorjury",
     {"solve", "in.txt", "ans.txt"}, BadSums, 1,
     e2e::ToCp866("factorjury: Вместо \"x\" ожидалось целое число (in.txt)\r\n")},
    {"factorjury's usage failure on a UTF-8 terminal", {{"LANG", "ru_RU.UTF-8"}}, "factorjury",
     {"solve"}, {}, 2,
     "factorjury: Неверная командная строка\r\n"
     "Вызов: factorjury [--encoding=cp866|utf-8] sums A B\r\n"
     "       factorjury [--encoding=cp866|utf-8] solve INPUT ANSWER [OUTPUT]\r\n"
     "       factorjury [--encoding=cp866|utf-8] validate < INPUT\r\n"},
    // Help goes to standard output, as the checkers' does, with its colour reset on a terminal.
    {"factorjury's help on a UTF-8 terminal", {{"LANG", "C.UTF-8"}}, "factorjury", {"--help"}, {},
     0,
     "\x1b[39mВызов: factorjury [--encoding=cp866|utf-8] sums A B\r\n"
     "       factorjury [--encoding=cp866|utf-8] solve INPUT ANSWER [OUTPUT]\r\n"
     "       factorjury [--encoding=cp866|utf-8] validate < INPUT\r\n"
     "sums A B: суммы столбцов умножения A на B без переносов, входной файл теста,\r\n"
     "  в стандартный вывод.\r\n"
     "solve: все решения теста из файла INPUT; в файл ANSWER их число и произведение,\r\n"
     "  в файл OUTPUT, если он назван, эталонный вывод: строка A*B=C на решение.\r\n"
     "validate: строгая проверка входного файла теста из стандартного ввода: код 42,\r\n"
     "  если это строка сумм столбцов в формате задачи, иначе 43, причина и место.\r\n"
     "Параметры, только перед командой:\r\n"
     "  --encoding=cp866|utf-8  кодировка читаемых и записываемых файлов и сообщений\r\n"
     "                          (cp866); проверять такой тест с тем же --encoding\r\n"
     "  --help                  эта справка\r\n"
     "  --version               версия программы\r\n"
     "Файлы пишутся целиком или не пишутся совсем; сообщения идут в стандартный поток\r\n"
     "ошибок. Коды завершения: 0 готово, 1 тест отвергнут или файл не записан,\r\n"
     "2 неверная командная строка; у validate 42 и 43.\r\n"},
};

class ToolTerminal : public testing::TestWithParam<ToolTerminalCase> {};

TEST_P(ToolTerminal, Shows) {
  if (std::getenv("E2E_RUNNER") != nullptr)
    GTEST_SKIP() << "a pseudo-terminal is not the console of a program under E2E_RUNNER";
  const ToolTerminalCase& c = GetParam();
  TerminalRun run = RunOnTerminal(c.Program, c.Args, c.Settings, c.Given);
  EXPECT_EQ(run.ExitCode, c.ExitCode);
  EXPECT_EQ(run.Output, c.Output);
}

INSTANTIATE_TEST_SUITE_P(Cases, ToolTerminal, testing::ValuesIn(ToolTerminalCases),
                         [](const testing::TestParamInfo<ToolTerminalCase>& row) {
                           return e2e::TestName(row.param.Name);
                         });

// Off a terminal the variables change nothing: the file gets the CP866 bytes without the bell.
const e2e::Case PlainCases[] = {
    {"no colour variables leave the file bytes alone", "framedriver_strict", e2e::Three,
     {{"in.txt", ""}, {"out.txt", ""}, {"ans.txt", ""}}, 5, "ОШИБКА x \r\n", e2e::NoResultFile,
     {{"FRAME_SCRIPT", "say x;finish 5"}, {"NO_COLOR", "1"}, {"TERM", "dumb"},
      {"LANG", "ru_RU.UTF-8"}}},
};

E2E_TABLE(OffTerminal, PlainCases);

}  // namespace
