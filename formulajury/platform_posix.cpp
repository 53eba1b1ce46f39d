// The tool's system calls on POSIX.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform.h"

namespace formulajury {

namespace {

// write may take only part of the bytes, so the part taken is dropped and the rest offered again;
// an interrupted call is repeated. Empty text succeeds without a write.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A new file made from the template (ending in XXXXXX) and holding the text, with the rights a
// newly created file usually gets; "" when any of it fails.
std::string NewFileWith(std::string name, std::string_view text) {
  int fd = mkstemp(name.data());
  if (fd < 0) return "";
  bool ok = WriteAll(fd, text);
  // close stands first in the condition so that the descriptor is released even after a failed
  // write, and its own error counts too.
  ok = close(fd) == 0 && ok;
  // The mask can be read only by setting it, hence the second call that puts it back. With a mask
  // of 022 the file ends up as 0644 instead of the 0600 of mkstemp.
  mode_t mask = umask(0);
  umask(mask);
  ok = ok && chmod(name.c_str(), 0666 & ~mask) == 0;
  if (ok) return name;
  unlink(name.c_str());
  return "";
}

}  // namespace

IsolatedRun RunIsolated(const std::function<void()>& step) {
  IsolatedRun run;
  int ends[2];
  if (pipe(ends) != 0) return run;
  pid_t child = fork();
  if (child < 0) {
    close(ends[0]);
    close(ends[1]);
    return run;
  }
  if (child == 0) {
    close(ends[0]);
    if (dup2(ends[1], STDOUT_FILENO) < 0) _exit(EXIT_FAILURE);
    close(ends[1]);
    step();
    // _exit leaves alone the exit handlers and stdio buffers that fork copied from the parent.
    _exit(0);
  }
  // While the parent held this write end, read would never report the end of the data.
  close(ends[1]);
  char buffer[1 << 12];
  // The pipe is drained before waitpid: a child blocked on a full pipe would never end.
  for (;;) {
    ssize_t n = read(ends[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    run.Shown.append(buffer, static_cast<std::size_t>(n));
  }
  close(ends[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return run;
  // A child killed by a signal leaves Ended false, though Shown keeps what it wrote.
  run.Ended = WIFEXITED(status);
  if (run.Ended) run.ExitCode = WEXITSTATUS(status);
  return run;
}

std::string MakeFileBeside(const std::string& path, std::string_view text) {
  return NewFileWith(path + ".XXXXXX", text);
}

bool ReplaceFile(const std::string& path, std::string_view text) {
  std::string temporary = MakeFileBeside(path, text);
  if (temporary.empty()) return false;
  if (rename(temporary.c_str(), path.c_str()) == 0) return true;
  unlink(temporary.c_str());
  return false;
}

void RemoveFile(const std::string& path) { unlink(path.c_str()); }

void WriteStandardError(std::string_view bytes) { WriteAll(STDERR_FILENO, bytes); }

void ExitNow(int code) { _exit(code); }

}  // namespace formulajury
