// The POSIX side of the platform layer: file numbers, /dev/stdin, an unlinked temporary file
// for a standard input that cannot be read again, and a terminal's SGR colours and bell.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform.h"

namespace checklib::platform {

namespace {

// Whether the user's environment asks a terminal for plain text: NO_COLOR set to anything but
// "", or a terminal type of "dumb".
bool ColoursRefused() {
  const char* noColour = std::getenv("NO_COLOR");
  const char* term = std::getenv("TERM");
  return (noColour != nullptr && *noColour != 0) ||
         (term != nullptr && std::string_view(term) == "dumb");
}

// The locale that governs character types: LC_ALL, then LC_CTYPE, then LANG.
bool LocaleUsesUtf8() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == 0) continue;
    std::string v(value);
    for (char& c : v) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return v.find("UTF-8") != std::string::npos || v.find("UTF8") != std::string::npos;
  }
  return false;
}

const char* Sgr(Colour colour) {
  switch (colour) {
    case Colour::LightGreen: return "\x1b[92m";
    case Colour::LightCyan: return "\x1b[96m";
    case Colour::LightRed: return "\x1b[91m";
    case Colour::Yellow: return "\x1b[93m";
    case Colour::Normal: break;
  }
  return "\x1b[39m";
}

}  // namespace

void PrepareProcess(int&, char**&) {
  // A reader that has gone away must not end the process before its exit code is set.
  signal(SIGPIPE, SIG_IGN);
}

int OpenForReading(const std::string& path, bool& regular) {
  int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st{};
  if (file >= 0 && (fstat(file, &st) != 0 || S_ISDIR(st.st_mode))) {
    close(file);  // a directory has no text to read: it counts as a file that did not open
    file = NoFile;
  }
  regular = file >= 0 && S_ISREG(st.st_mode);
  return file;
}

int CreateForWriting(const std::string& path) {
  return open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

long ReadSome(int file, unsigned char* buffer, std::size_t size) {
  ssize_t n;
  do n = read(file, buffer, size);
  while (n < 0 && errno == EINTR);
  return static_cast<long>(n);
}

bool WriteAll(int file, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(file, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool CloseFile(int file) { return close(file) == 0; }

bool ReplaceFile(const std::string& finished, const std::string& target) {
  return std::rename(finished.c_str(), target.c_str()) == 0;
}

int CreateBeside(const std::string& path, std::string& name) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::uint64_t seed = static_cast<std::uint64_t>(now.tv_nsec) ^
                       (static_cast<std::uint64_t>(getpid()) << 32);
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    name = path + "." + std::to_string((seed + attempt * 7919u) % 1000000);
    // O_EXCL: a name that exists, even a link to elsewhere, is never written through.
    int file = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file >= 0 || errno != EEXIST) return file;
  }
  return NoFile;
}

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

bool StandardErrorIsTerminal() { return isatty(StandardError) == 1; }

bool StandardInputNeedsNoCopy() {
  struct stat st{};
  return fstat(StandardInput, &st) != 0 || S_ISREG(st.st_mode);
}

bool KeepStandardInputInTemporaryFile() {
  const char* dir = std::getenv("TMPDIR");
  std::string path = std::string(dir != nullptr && *dir != 0 ? dir : "/tmp") + "/checker-XXXXXX";
  int file = mkstemp(path.data());
  bool ok = file >= 0 && unlink(path.c_str()) == 0;  // gone with its last open file number
  ok = ok && CopyRest(StandardInput, file);
  ok = ok && dup2(file, StandardInput) == StandardInput;
  if (file >= 0) close(file);
  return ok;
}

std::string NameInCp866(std::string_view name) { return std::string(name); }

ConsoleTraits DetectConsole(int stream) {
  ConsoleTraits t;
  t.Stream = stream;
  t.IsConsole = isatty(stream) == 1;
  t.Colours = t.IsConsole && !ColoursRefused();
  t.Utf8 = t.IsConsole && LocaleUsesUtf8();
  return t;
}

void ConsoleShow(std::span<const ConsolePiece> pieces, const ConsoleTraits& traits) {
  std::string bytes;
  for (const ConsolePiece& p : pieces) {
    if (p.Tone) {
      bytes += '\a';
      continue;
    }
    if (traits.Colours) bytes += Sgr(p.Foreground);
    bytes += p.Text;
  }
  WriteAll(traits.Stream, bytes);  // nobody to tell of a failure: the exit code says it all
}

}  // namespace checklib::platform
