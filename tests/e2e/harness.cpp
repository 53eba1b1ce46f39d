// The end-to-end runner: a temporary directory per case, fork and exec, byte comparison.
#include "harness.h"

#include <fcntl.h>
#include <iconv.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <csignal>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

namespace e2e {

namespace fs = std::filesystem;

namespace {

constexpr auto CaseTimeout = std::chrono::seconds(120);

std::string ConvertLetter(const std::string& utf8) {
  static iconv_t cd = iconv_open("CP866", "UTF-8");
  std::string in = utf8;
  char out[8];
  char* ip = in.data();
  char* op = out;
  size_t il = in.size(), ol = sizeof out;
  if (cd == reinterpret_cast<iconv_t>(-1) || iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1))
    return utf8;
  return std::string(out, static_cast<size_t>(op - out));
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

std::string Escaped(const std::string& bytes) {
  std::string out;
  char hex[8];
  for (unsigned char c : bytes) {
    std::snprintf(hex, sizeof hex, "\\x%02X", c);
    out += hex;
  }
  return out;
}

std::string Shown(const std::string& bytes) {
  std::string text;
  for (char c : bytes) text += (c == '\r') ? std::string("\\r") : (c == '\n') ? std::string("\\n") : std::string(1, c);
  return text;
}

std::string Compare(const std::string& what, const std::string& expected, const std::string& actual) {
  if (expected == actual) return "";
  std::string cut = actual.size() > 2000 ? actual.substr(0, 2000) + "..." : actual;
  return what + " differs\n  expected: " + Shown(expected) + "\n  actual:   " + Shown(cut) +
         "\n  expected bytes: " + Escaped(expected) + "\n  actual bytes:   " + Escaped(cut) + "\n";
}

// With E2E_SEED_DIR set, the files of every case are kept as fuzzing seeds:
// $E2E_SEED_DIR/<program>/<input|output|answer>/<case name>.
void KeepSeeds(const Case& c) {
  const char* dir = std::getenv("E2E_SEED_DIR");
  if (dir == nullptr) return;
  const char* roles[] = {"input", "output", "answer"};
  for (std::size_t i = 0; i < 3 && i < c.Args.size(); ++i) {
    for (const File& f : c.Files) {
      if (f.Name != c.Args[i] || f.Directory) continue;
      fs::path p = fs::path(dir) / c.Program / roles[i];
      fs::create_directories(p);
      WriteFile(p / TestName(c.Name), f.Raw ? f.Bytes : ToCp866(f.Bytes));
    }
  }
}

// A fresh directory of the run's own in the system's temporary folder; empty when none can be made.
fs::path MakeTemporaryFolder() {
  std::random_device entropy;
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  while (!ec) {
    fs::path p = base / ("e2e-" + std::to_string(entropy()));
    if (fs::create_directory(p, ec)) return p;
  }
  return {};
}

// The case's program, ProgramPath of its name. A program started by E2E_RUNNER sees its own path
// as argument 0: there a case that sets argument 0 gets a copy of the program, made in `root`
// under the last component of it ('/' or '\' ends a folder).
fs::path ProgramToRun(const Case& c, const fs::path& root) {
  fs::path program = ProgramPath(c.Program);
  if (std::getenv("E2E_RUNNER") == nullptr || !c.Argv0) return program;
  fs::path copy = root / c.Argv0->substr(c.Argv0->find_last_of("/\\") + 1);
  fs::copy_file(program, copy);
  return copy;
}

// What to execute for the program with `args` (argument 0 first): the program itself, or the
// runner named by E2E_RUNNER, for which `args` become its own name, the program's path and the
// program's arguments.
fs::path ThroughRunner(const fs::path& program, std::vector<std::string>& args) {
  const char* runner = std::getenv("E2E_RUNNER");
  if (runner == nullptr) return program;
  args[0] = program.string();
  args.insert(args.begin(), runner);
  return runner;
}

// The text of a link of the case: its Bytes, "{work}" in them standing for the case's folder.
std::string LinkText(const File& f, const fs::path& work) {
  std::string text = f.Bytes;
  if (std::size_t at = text.find("{work}"); at != std::string::npos)
    text.replace(at, 6, work.string());
  return text;
}

// Makes the file's link, FIFO or device node at the path; "" when done or when it is a plain
// file, else why it cannot be made here.
std::string MakeNode(const File& f, const fs::path& work) {
  fs::path p = work / f.Name;
  switch (f.Made) {
    case Node::Plain: return "";
    case Node::Link:
      return symlink(LinkText(f, work).c_str(), p.c_str()) == 0 ? "" : "no symbolic link";
    case Node::Fifo:
    case Node::FedFifo: return mkfifo(p.c_str(), 0644) == 0 ? "" : "no FIFO";
    case Node::Device: {
      unsigned major = 0, minor = 0;
      std::istringstream(f.Bytes) >> major >> minor;
      if (mknod(p.c_str(), S_IFCHR | 0666, makedev(major, minor)) == 0) return "";
      return "no device node can be made here (mknod: " + std::string(std::strerror(errno)) + ")";
    }
  }
  return "";
}

// The FIFO's reading end, and a writing end of the harness's own that keeps the reader from an
// end of data until ReleaseFifo: the program's open for writing finds a reader waiting, and a
// FIFO that the program replaced is still read to its end.
struct FifoEnds {
  int Read = -1;
  int Write = -1;
};

FifoEnds OpenFifo(const fs::path& p) {
  FifoEnds ends;
  ends.Read = open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (ends.Read >= 0) ends.Write = open(p.c_str(), O_WRONLY | O_CLOEXEC);
  if (ends.Read >= 0) fcntl(ends.Read, F_SETFL, fcntl(ends.Read, F_GETFL) & ~O_NONBLOCK);
  return ends;
}

// Everything written into the FIFO until the last writer closes it.
std::string ReadFifo(int fd) {
  std::string bytes;
  char block[4096];
  for (ssize_t n; fd >= 0 && (n = read(fd, block, sizeof block)) > 0;)
    bytes.append(block, static_cast<std::size_t>(n));
  if (fd >= 0) close(fd);
  return bytes;
}

// Writes the bytes into the FIFO, in small pieces, once a reader has opened it, and closes it;
// gives up when the run is over before any reader came.
void FeedFifo(const fs::path& p, const std::string& bytes, const std::atomic<bool>& over) {
  int fd;
  while ((fd = open(p.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0) {
    if (errno != ENXIO || over) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  for (std::size_t i = 0; i < bytes.size(); i += 7)
    if (write(fd, bytes.data() + i, std::min<std::size_t>(7, bytes.size() - i)) < 0) break;
  close(fd);
}

// What happened to a link, FIFO or node made for the case: "" when it is still there as made.
std::string NodeChange(const File& f, const fs::path& work) {
  fs::path p = work / f.Name;
  struct stat st{};
  bool there = lstat(p.c_str(), &st) == 0;
  switch (f.Made) {
    case Node::Plain: return "";
    case Node::Link: {
      std::error_code ec;
      if (there && S_ISLNK(st.st_mode) && fs::read_symlink(p, ec).string() == LinkText(f, work)) return "";
      break;
    }
    case Node::Fifo:
    case Node::FedFifo:
      if (there && S_ISFIFO(st.st_mode)) return "";
      break;
    case Node::Device:
      if (there && S_ISCHR(st.st_mode)) return "";
      break;
  }
  return f.Name + " is no longer what was made for the case\n";
}

// How a finished run looks.
struct Run {
  int Status;
  bool Hung;
  const fs::path& Work;
  const fs::path& Out;
  const fs::path& Err;
  const std::map<std::string, std::string>& Taken;  // what each FIFO took
};

// How the run differs from what the case expects; "" when it does not.
std::string Differences(const Case& c, const Run& run) {
  std::string report;
  auto text = [&](const std::string& t) { return c.Utf8Texts ? t : ToCp866(t); };
  const fs::path& work = run.Work;
  int status = run.Status;
  if (run.Hung) report += "the program hung\n";
  if (!WIFEXITED(status))
    report += "the program did not exit normally (signal " + std::to_string(WTERMSIG(status)) + ")\n";
  else if (WEXITSTATUS(status) != c.ExitCode)
    report += "exit code " + std::to_string(WEXITSTATUS(status)) + ", expected " +
              std::to_string(c.ExitCode) + "\n";
  report += Compare("standard output", text(c.Stdout), ReadFile(run.Out));
  if (c.Stderr) report += Compare("standard error", text(*c.Stderr), ReadFile(run.Err));
  for (const File& f : c.Files) report += NodeChange(f, work);
  for (const auto& [name, bytes] : c.Written) {
    if (run.Taken.contains(name)) {
      report += Compare(name + " (what the FIFO took)", bytes ? text(*bytes) : "", run.Taken.at(name));
      continue;
    }
    bool exists = fs::exists(work / name);
    if (bytes && !exists) report += name + " was not written\n";
    if (bytes && exists) report += Compare(name, text(*bytes), ReadFile(work / name));
    if (!bytes && exists) report += name + " was written: " + Shown(ReadFile(work / name)) + "\n";
  }
  if (c.Args.size() == 4) {
    fs::path result = work / c.Args[3];
    bool exists = fs::is_regular_file(result);
    auto given = std::find_if(c.Files.begin(), c.Files.end(), [&](const File& f) {
      return fs::path(f.Name).lexically_normal() == fs::path(c.Args[3]).lexically_normal();
    });
    if (c.Result && !exists)
      report += "no result file was written\n";
    else if (c.Result)
      report += Compare("result file", text(*c.Result), ReadFile(result));
    else if (given != c.Files.end()) {  // a file made beforehand stays as it was
      if (!given->Directory && given->Made == Node::Plain)  // what a link leads to the row tells
        report += Compare("untouched result file", given->Raw ? given->Bytes : ToCp866(given->Bytes),
                          ReadFile(result));
    } else if (exists)
      report += "a result file was written: " + Shown(ReadFile(result)) + "\n";
  }
  if (c.Listing) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(work))
      names.push_back(entry.path().lexically_relative(work).generic_string());
    std::sort(names.begin(), names.end());
    if (names != *c.Listing) {
      report += "the directory holds:";
      for (const std::string& n : names) report += " " + n;
      report += "\n";
    }
  }
  return report;
}

// Gives up, for this process and the programs it starts, the rights that pass over a file's mode
// (a superuser's); true when none is left. Nothing to give up for any other user.
bool WithoutFileRights() {
  if (geteuid() != 0) return true;
  for (int right : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
    if (prctl(PR_CAPBSET_DROP, right, 0, 0, 0) != 0) return false;
  return true;
}

}  // namespace

// A program of bin/: there, or in E2E_PROGRAM_DIR, its name ending in E2E_PROGRAM_SUFFIX.
fs::path ProgramPath(const std::string& name) {
  const char* dir = std::getenv("E2E_PROGRAM_DIR");
  const char* suffix = std::getenv("E2E_PROGRAM_SUFFIX");
  return fs::path(dir ? dir : CHECKERS_BIN_DIR) / (name + (suffix ? suffix : ""));
}

std::string ToCp866(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    auto b = static_cast<unsigned char>(text[i]);
    bool letter = (b == 0xD0 || b == 0xD1) && i + 1 < text.size() &&
                  (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80;
    if (!letter) {
      out += text[i];
      continue;
    }
    std::string converted = ConvertLetter(text.substr(i, 2));
    if (converted.size() == 1) {
      out += converted;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string ShellCommand(const std::string& program) {
  auto quoted = [](const std::string& word) {
    std::string q = "'";
    for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
  };
  const char* runner = std::getenv("E2E_RUNNER");
  std::string path = quoted(ProgramPath(program).string());
  return runner == nullptr ? path : quoted(runner) + " " + path;
}

std::string TestName(const std::string& name) {
  std::string out;
  for (char c : name) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return out;
}

std::string RunCase(const Case& c, const Case* otherwise, bool* matchedOtherwise) {
  KeepSeeds(c);
  fs::path root = MakeTemporaryFolder();
  if (root.empty()) return "cannot make a temporary directory";
  fs::path work = root / "work";
  fs::create_directory(work);
  std::vector<std::pair<std::string, std::future<std::string>>> fifos;
  std::vector<int> fifoWriters;  // closed once the program is over
  std::vector<std::pair<fs::path, std::string>> fed;  // the FIFOs the program reads
  std::vector<std::thread> feeders;
  std::atomic<bool> over = false;
  std::signal(SIGPIPE, SIG_IGN);  // a program that ends without reading must not end the test
  for (const File& f : c.Files) {
    fs::path p = work / f.Name;
    if (f.Directory) {
      fs::create_directories(p);
      continue;
    }
    fs::create_directories(p.parent_path());
    std::string problem = MakeNode(f, work);
    if (!problem.empty()) {
      fs::remove_all(root);
      return std::string(Skipped) + problem;
    }
    if (f.Made == Node::Fifo) {
      FifoEnds ends = OpenFifo(p);
      fifoWriters.push_back(ends.Write);
      fifos.emplace_back(f.Name, std::async(std::launch::async, ReadFifo, ends.Read));
    }
    if (f.Made == Node::FedFifo) fed.emplace_back(p, f.Raw ? f.Bytes : ToCp866(f.Bytes));
    if (f.Made == Node::Plain) WriteFile(p, f.Raw ? f.Bytes : ToCp866(f.Bytes));
  }
  fs::path program = ProgramToRun(c, root);
  fs::path out = root / "stdout";
  fs::path err = root / "stderr";
  auto text = [&](const std::string& t) { return c.Utf8Texts ? t : ToCp866(t); };
  fs::path in = root / "stdin";
  WriteFile(in, c.Stdin ? text(*c.Stdin) : std::string());
  if (c.StdinPrivate) fs::permissions(in, fs::perms::none);
  int pipeEnds[2] = {-1, -1};
  if (c.StdinPipe && pipe(pipeEnds) != 0) return "cannot make a pipe";
  for (const auto& [path, bytes] : fed) feeders.emplace_back(FeedFifo, path, bytes, std::cref(over));

  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(work.c_str()) != 0) _exit(120);
    int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int null = c.StdinPipe ? pipeEnds[0] : open(c.Stdin ? in.c_str() : "/dev/null", O_RDONLY);
    if (fd < 0 || errFd < 0 || null < 0) _exit(121);
    if (c.StdinPipe) close(pipeEnds[1]);
    if (!c.StdinPipe && lseek(null, static_cast<off_t>(c.StdinOffset), SEEK_SET) < 0) _exit(124);
    dup2(fd, STDOUT_FILENO);
    dup2(errFd, STDERR_FILENO);
    dup2(null, STDIN_FILENO);
    for (int stream : c.BrokenStreams) {
      int ends[2];
      if (pipe(ends) != 0 || dup2(ends[1], stream) < 0) _exit(125);
      close(ends[0]);
      close(ends[1]);
    }
    for (int stream : c.ClosedStreams) close(stream);
    if (c.StdinPrivate && !WithoutFileRights()) _exit(126);
    for (const auto& [k, v] : c.Env) setenv(k.c_str(), v.c_str(), 1);
    // A runner in front of the program must hand it these streams as they are.
    if (!c.ClosedStreams.empty() || !c.BrokenStreams.empty()) setenv("E2E_STREAMS_AS_GIVEN", "1", 1);
    if (c.AddressSpaceLimit) {
      rlimit limit{*c.AddressSpaceLimit, *c.AddressSpaceLimit};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(123);
    }
    if (c.FileSizeLimit) {
      rlimit limit{*c.FileSizeLimit, *c.FileSizeLimit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(123);
    }
    std::vector<std::string> args{c.Argv0.value_or(program.string())};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    fs::path executable = ThroughRunner(program, args);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(executable.c_str(), argv.data());
    _exit(122);
  }
  if (c.StdinPipe) {
    // Fed in small pieces, so that the program meets a pipe that is read in many parts.
    close(pipeEnds[0]);
    std::signal(SIGPIPE, SIG_IGN);  // a program that ends without reading must not end the test
    std::string bytes = text(c.Stdin.value_or(""));
    for (std::size_t i = 0; i < bytes.size(); i += 7)
      if (write(pipeEnds[1], bytes.data() + i, std::min<std::size_t>(7, bytes.size() - i)) < 0) break;
    close(pipeEnds[1]);
  }
  int status = 0;
  auto start = std::chrono::steady_clock::now();
  bool hung = false;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() - start > CaseTimeout) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      hung = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  over = true;
  for (std::thread& feeder : feeders) feeder.join();
  std::map<std::string, std::string> taken;  // what each FIFO took
  for (int fd : fifoWriters)
    if (fd >= 0) close(fd);
  for (auto& [name, reader] : fifos) taken[name] = reader.get();

  std::string report = Differences(c, {status, hung, work, out, err, taken});
  if (!report.empty() && otherwise != nullptr) {
    std::string other = Differences(*otherwise, {status, hung, work, out, err, taken});
    if (matchedOtherwise != nullptr) *matchedOtherwise = other.empty();
    report = other.empty() ? "" : report + "nor as the other outcome:\n" + other;
  }
  std::error_code ec;
  fs::remove_all(root, ec);
  return report;
}

}  // namespace e2e
