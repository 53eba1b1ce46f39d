// The POSIX side of the platform layer: file numbers, standard input through its own number,
// unlinked temporary files, file identities, and a terminal's SGR colours and bell.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform.h"
#include "startup.h"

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

// Whether the link is one of the names under which the system shows the files that a process has
// open (/proc/self/fd/N, and so /dev/fd/N and /dev/stdout): its text may name no file at all
// ("pipe:[N]"), and what it reaches is the open file itself, whatever its name now is.
bool NamesOpenFile(const std::string& link) {
#if defined(__linux__)
  constexpr long ProcFileSystem = 0x9fa0;
  std::size_t slash = link.rfind('/');
  struct statfs fs{};
  std::string folder = slash == std::string::npos ? "." : link.substr(0, slash + 1);
  return statfs(folder.c_str(), &fs) == 0 && static_cast<long>(fs.f_type) == ProcFileSystem;
#else
  (void)link;
  return false;
#endif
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
  // A reader that has gone away, or a limit on the size of files, must not end the process
  // before its exit code is set: the write fails instead and is reported.
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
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
    name = CandidateBeside(path, seed, attempt);
    // O_EXCL: a name that exists, even a link to elsewhere, is never written through.
    int file = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file >= 0 || errno != EEXIST) return file;
  }
  return NoFile;
}

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

namespace {

// Whether this process could remove a second name of the target's file made beside it: not in a
// folder with the sticky bit whose owner and the file's owner are both another user, where only
// they (or the superuser) may remove a name of the file, so that a second name would be left
// there for good.
bool SecondNameRemovable(const std::string& target) {
  std::size_t slash = target.rfind('/');
  std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  struct stat file{}, dir{};
  if (stat(target.c_str(), &file) != 0 || stat(folder.c_str(), &dir) != 0) return true;
  uid_t me = geteuid();
  return (dir.st_mode & S_ISVTX) == 0 || me == 0 || file.st_uid == me || dir.st_uid == me;
}

}  // namespace

bool KeepAside(const std::string& target, std::string& aside) {
  // Such a folder would not let the target be replaced either: nothing is made.
  if (!SecondNameRemovable(target)) return false;
  int made = CreateBeside(target, aside);  // only to find a name of its own
  if (made == NoFile) return false;
  close(made);
  // The second name is made under a name of its own too and then put over the empty file, so
  // that no other file standing at aside meanwhile could be replaced.
  std::string linked = aside + ".";
  if (link(target.c_str(), linked.c_str()) == 0) {
    if (std::rename(linked.c_str(), aside.c_str()) == 0) return true;
    unlink(linked.c_str());
  }
  if (std::rename(target.c_str(), aside.c_str()) == 0) return true;
  unlink(aside.c_str());
  return false;
}

FileIdentity IdentityOf(const std::string& path) {
  struct stat st{};
  if (stat(path.c_str(), &st) != 0) return {};
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), "", true};
}

WriteTarget ExamineTarget(const std::string& path) {
  // As many links in a row as the kernel itself follows.
  constexpr int MostLinks = 40;
  WriteTarget target{TargetKind::Unwritable, path, {}};
  for (int links = 0; links <= MostLinks; ++links) {
    struct stat st{};
    if (lstat(target.Path.c_str(), &st) != 0) {
      target.Kind = TargetKind::Missing;
      std::size_t slash = target.Path.rfind('/');
      std::string folder = slash == std::string::npos ? "." : target.Path.substr(0, slash + 1);
      target.Identity = IdentityOf(folder);
      target.Identity.Leaf = target.Path.substr(slash + 1);
      return target;
    }
    if (!S_ISLNK(st.st_mode) || NamesOpenFile(target.Path)) {
      target.Identity = IdentityOf(target.Path);
      target.Kind = S_ISREG(st.st_mode)   ? TargetKind::Regular
                    : S_ISDIR(st.st_mode) ? TargetKind::Unwritable
                                          : TargetKind::InPlace;
      if (target.Kind == TargetKind::InPlace && S_ISLNK(st.st_mode) && !target.Identity.Known)
        target.Kind = TargetKind::Unwritable;  // an open file's name that leads nowhere
      return target;
    }
    std::string text(static_cast<std::size_t>(st.st_size > PATH_MAX ? st.st_size : PATH_MAX) + 1, '\0');
    ssize_t n = readlink(target.Path.c_str(), text.data(), text.size());
    if (n < 0 || static_cast<std::size_t>(n) == text.size()) break;
    text.resize(static_cast<std::size_t>(n));
    std::size_t slash = target.Path.rfind('/');
    // A relative link names a file from the folder that holds the link.
    if (!text.starts_with('/') && slash != std::string::npos)
      text = target.Path.substr(0, slash + 1) + text;
    target.Path = std::move(text);
  }
  return {TargetKind::Unwritable, path, {}};
}

int OpenInPlace(const std::string& path) {
  return open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
}

namespace {

// The system's folder for temporary files: TMPDIR when it is set and not empty, else /tmp.
std::string TemporaryFolder() {
  const char* dir = std::getenv("TMPDIR");
  return dir != nullptr && *dir != 0 ? dir : "/tmp";
}

}  // namespace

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
  std::string path = TemporaryFolder() + "/checker-XXXXXX";
  int file = mkostemp(path.data(), O_CLOEXEC);
  if (file >= 0 && unlink(path.c_str()) != 0) {  // gone with its last open file number
    close(file);
    file = NoFile;
  }
  return file;
}

FileIdentity IdentityOfFile(int file) {
  struct stat st{};
  if (fstat(file, &st) != 0) return {};
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), "", true};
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
