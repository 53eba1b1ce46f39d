// The POSIX side of the platform layer: file numbers, standard input through its own number,
// unlinked temporary files, file identities, and a terminal's SGR colours and bell.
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

bool InputClosed = false;  // set by GuardStandardStreams

// Puts /dev/null on each of the numbers 0 to 2 that is not open, opened the other way round
// (standard input for writing, the others for reading), so that every use of it fails as the
// closed stream's would.
void GuardStandardStreams() {
  for (int stream : {StandardInput, StandardOutput, StandardError}) {
    if (fcntl(stream, F_GETFD) != -1 || errno != EBADF) continue;
    InputClosed = InputClosed || stream == StandardInput;
    int guard = open("/dev/null", stream == StandardInput ? O_WRONLY : O_RDONLY);
    if (guard >= 0 && guard != stream) {
      dup2(guard, stream);
      close(guard);
    }
  }
}

}  // namespace

void PrepareProcess(int&, char**&) {
  GuardStandardStreams();
  // A reader that has gone away must not end the process before its exit code is set.
  signal(SIGPIPE, SIG_IGN);
}

bool ArgumentsInUtf8() { return false; }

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

InputKind StandardInputKind() {
  struct stat st{};
  if (InputClosed || fstat(StandardInput, &st) != 0) return InputKind::Closed;
  return S_ISREG(st.st_mode) ? InputKind::Disk : InputKind::Stream;
}

int DuplicateFile(int file) { return fcntl(file, F_DUPFD_CLOEXEC, 0); }

std::int64_t FileOffset(int file) { return lseek(file, 0, SEEK_CUR); }

bool SetFileOffset(int file, std::int64_t offset) {
  return lseek(file, static_cast<off_t>(offset), SEEK_SET) == offset;
}

int CreateTemporaryFile() {
  const char* dir = std::getenv("TMPDIR");
  std::string path = std::string(dir != nullptr && *dir != 0 ? dir : "/tmp") + "/checker-XXXXXX";
  int file = mkostemp(path.data(), O_CLOEXEC);
  if (file >= 0 && unlink(path.c_str()) != 0) {  // gone with its last open file number
    close(file);
    file = NoFile;
  }
  return file;
}

namespace {
FileIdentity IdentityOf(int status, const struct stat& st) {
  if (status != 0) return {};
  return {true, static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}
}  // namespace

FileIdentity IdentityOfPath(const std::string& path) {
  struct stat st{};
  return IdentityOf(stat(path.c_str(), &st), st);
}

FileIdentity IdentityOfFile(int file) {
  struct stat st{};
  return IdentityOf(fstat(file, &st), st);
}

std::string NameInCp866(std::string_view name) { return std::string(name); }

ConsoleTraits DetectConsole() {
  ConsoleTraits t;
  t.IsConsole = isatty(StandardOutput) == 1;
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
  WriteAll(StandardOutput, bytes);  // nobody to tell of a failure: the exit code says it all
}

}  // namespace checklib::platform
