// The console on a terminal: colours, the bell and UTF-8 text reach a pseudo-terminal, and only
// a pseudo-terminal (the other tables show that pipes and files get plain CP866 bytes).
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct TerminalRun {
  std::string Output;
  int ExitCode = -1;
};

// Runs the strict driver on empty files with its standard output on a pseudo-terminal.
TerminalRun RunOnTerminal(const std::string& script, const std::string& lang) {
  char tmpl[] = "/tmp/console-XXXXXX";
  fs::path dir = mkdtemp(tmpl);
  for (const char* name : {"in.txt", "out.txt", "ans.txt"}) std::ofstream(dir / name).flush();
  std::string program = std::string(CHECKERS_BIN_DIR) + "/framedriver_strict";
  int master = -1;
  pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(120);
    setenv("FRAME_SCRIPT", script.c_str(), 1);
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    setenv("LANG", lang.c_str(), 1);
    execl(program.c_str(), program.c_str(), "in.txt", "out.txt", "ans.txt", nullptr);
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
  fs::remove_all(dir);
  return run;
}

// A program started through E2E_RUNNER (wine) writes to a console of its own platform, for which
// a pseudo-terminal here does not stand.
class Terminal : public testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("E2E_RUNNER") != nullptr)
      GTEST_SKIP() << "a pseudo-terminal is not the console of a program under E2E_RUNNER";
  }
};

TEST_F(Terminal, OkIsLightGreenAndEndsInTheNormalColour) {
  TerminalRun run = RunOnTerminal("say fine;finish 0", "C.UTF-8");
  EXPECT_EQ(run.ExitCode, 0);
  // The terminal turns LF into CR LF on its way out, so the line ends in CR CR LF here.
  EXPECT_EQ(run.Output, "\x1b[92mok\x1b[39m fine \r\r\n");
}

TEST_F(Terminal, FailureRingsTheBellAndShowsUtf8) {
  TerminalRun run = RunOnTerminal("say x;finish 5", "ru_RU.UTF-8");
  EXPECT_EQ(run.ExitCode, 5);
  EXPECT_EQ(run.Output, "\x1b[91mОШИБКА\a\x1b[39m x \r\r\n");
}

TEST_F(Terminal, NonUtf8LocaleGetsTheCp866Bytes) {
  TerminalRun run = RunOnTerminal("finish 1", "ru_RU.CP866");
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Output, "\x1b[91mWA \x8D\xA5\xA2\xA5\xE0\xAD\xEB\xA9 \xAE\xE2\xA2\xA5\xE2\x1b[39m  \r\r\n");
}

}  // namespace
