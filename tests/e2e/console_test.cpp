// The console on a terminal: colours, the bell and UTF-8 text reach a pseudo-terminal, and only
// a pseudo-terminal (the other tables show that pipes and files get plain CP866 bytes); NO_COLOR
// and TERM=dumb take the colours away from a terminal and change nothing else.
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

// Runs the strict driver on empty files with its standard output on a pseudo-terminal.
TerminalRun RunOnTerminal(const TerminalCase& c) {
  char tmpl[] = "/tmp/console-XXXXXX";
  fs::path dir = mkdtemp(tmpl);
  for (const char* name : {"in.txt", "out.txt", "ans.txt"}) std::ofstream(dir / name).flush();
  std::string program = std::string(CHECKERS_BIN_DIR) + "/framedriver_strict";
  int master = -1;
  pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(120);
    setenv("FRAME_SCRIPT", c.Script.c_str(), 1);
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    unsetenv("NO_COLOR");
    setenv("TERM", "xterm", 1);
    for (const auto& [name, value] : c.Settings) setenv(name.c_str(), value.c_str(), 1);
    const char* result = c.ResultMode ? "res.txt" : nullptr;
    execl(program.c_str(), program.c_str(), "in.txt", "out.txt", "ans.txt", result, nullptr);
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

// Off a terminal the variables change nothing: the file gets the CP866 bytes without the bell.
const e2e::Case PlainCases[] = {
    {"no colour variables leave the file bytes alone", "framedriver_strict", e2e::Three,
     {{"in.txt", ""}, {"out.txt", ""}, {"ans.txt", ""}}, 5, "ОШИБКА x \r\n", e2e::NoResultFile,
     {{"FRAME_SCRIPT", "say x;finish 5"}, {"NO_COLOR", "1"}, {"TERM", "dumb"},
      {"LANG", "ru_RU.UTF-8"}}},
};

E2E_TABLE(OffTerminal, PlainCases);

}  // namespace
