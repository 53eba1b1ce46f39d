// The tool's system calls on POSIX.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform.h"

namespace factorjury {

namespace {

// write may take only part of the bytes, so the loop goes on with the rest and repeats a call that
// a signal interrupted.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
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
    // _exit runs no exit handlers and flushes no stdio buffers, so text the parent had buffered at
    // the fork is not written a second time.
    _exit(0);
  }
  // While the parent holds a write end open, read would never report the end of the data.
  close(ends[1]);
  char buffer[1 << 12];
  // The pipe is read to its end before waitpid, since a child blocked on a full pipe would never
  // exit.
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
  run.Ended = WIFEXITED(status);
  if (run.Ended) run.ExitCode = WEXITSTATUS(status);
  return run;
}

bool ReplaceFile(const std::string& path, std::string_view text) {
  std::string temporary = path + ".XXXXXX";
  int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  bool ok = WriteAll(fd, text);
  // close stands first in the condition so that it runs even after a failed write.
  ok = close(fd) == 0 && ok;
  // mkstemp makes the file readable by its owner alone; the target gets the usual rights.
  mode_t mask = umask(0);
  // umask can be read only by setting it, so the old mask is put back at once; a mask of 022 gives
  // the target 0644.
  umask(mask);
  ok = ok && chmod(temporary.c_str(), 0666 & ~mask) == 0;
  ok = ok && rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) unlink(temporary.c_str());
  return ok;
}

bool IsReadableFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode) &&
         access(path.c_str(), R_OK) == 0;
}

bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

void WriteStandardOutput(std::string_view bytes) { WriteAll(STDOUT_FILENO, bytes); }

void WriteStandardError(std::string_view bytes) { WriteAll(STDERR_FILENO, bytes); }

}  // namespace factorjury
