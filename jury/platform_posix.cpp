// The jury tools' system calls on POSIX.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform.h"

namespace jury {

namespace {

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

std::string MakeFileBeside(const std::string& path, std::string_view text) {
  std::string name = path + ".XXXXXX";
  int fd = mkstemp(name.data());
  if (fd < 0) return "";
  bool ok = WriteAll(fd, text);
  ok = close(fd) == 0 && ok;
  // mkstemp makes the file readable by its owner alone; it gets the rights of a new file instead.
  mode_t mask = umask(0);
  umask(mask);
  ok = ok && chmod(name.c_str(), 0666 & ~mask) == 0;
  if (ok) return name;
  unlink(name.c_str());
  return "";
}

bool ReplaceFile(const std::string& path, std::string_view text) {
  std::string temporary = MakeFileBeside(path, text);
  if (temporary.empty()) return false;
  if (rename(temporary.c_str(), path.c_str()) == 0) return true;
  unlink(temporary.c_str());
  return false;
}

void RemoveFile(const std::string& path) { unlink(path.c_str()); }

bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

void WriteStandardOutput(std::string_view bytes) { WriteAll(STDOUT_FILENO, bytes); }

void WriteStandardError(std::string_view bytes) { WriteAll(STDERR_FILENO, bytes); }

}  // namespace jury
