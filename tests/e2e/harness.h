// End-to-end cases: run a real program from bin/ in a fresh temporary directory on small files,
// with standard output sent to a file, and compare the exit code, standard output and result
// file byte for byte. Texts in cases are written in UTF-8; the harness turns them into CP866.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace e2e {

// What a file of a case is made as, when it is no plain file.
enum class Node {
  Plain,
  Link,    // a symbolic link whose text is Bytes, "{work}" in them standing for the case's folder
  Fifo,    // a FIFO, read while the program runs: what it took is compared as a written file's
  FedFifo, // a FIFO the program reads: Bytes (as a plain file's) are written into it once the
           // program opens it, then it is closed; a second opening finds no writer and waits
  Device,  // a character device node, "major minor" in Bytes; the case is skipped where none can
           // be made
};

struct File {
  std::string Name;
  std::string Bytes;    // UTF-8 letters become CP866; other bytes are written as they are
  bool Raw = false;     // true: written exactly as given, no conversion
  bool Directory = false;  // true: a directory of this name is made instead
  Node Made = Node::Plain;  // a link, a FIFO and a node are checked to be still there, unchanged
};

// How RunCase's report of a case that could not be run here begins; the reason follows.
inline constexpr std::string_view Skipped = "skipped: ";

inline const std::optional<std::string> NoResultFile = std::nullopt;

// What a run shows: its exit code and the bytes of its standard output (UTF-8, becomes CP866).
struct Outcome {
  int Exit;
  std::string Stdout;
};

// The usual command lines: the three checked files, and the same with the result file.
inline const std::vector<std::string> Three = {"in.txt", "out.txt", "ans.txt"};
inline const std::vector<std::string> Four = {"in.txt", "out.txt", "ans.txt", "res.txt"};

struct Case {
  std::string Name;
  std::string Program;                 // a program in bin/
  std::vector<std::string> Args;       // arguments after argument 0
  std::vector<File> Files;             // a file left out is missing
  int ExitCode = 0;
  std::string Stdout;                  // expected standard output (UTF-8, becomes CP866)
  std::optional<std::string> Result = NoResultFile;  // expected bytes of the file named by Args[3]; nullopt:
                                       // it must not exist
  std::vector<std::pair<std::string, std::string>> Env = {};  // added to the environment
  std::optional<std::string> Argv0 = std::nullopt;            // argument 0 instead of the path
  std::optional<std::size_t> AddressSpaceLimit = std::nullopt;  // bytes, set on the program
  std::optional<std::size_t> FileSizeLimit = std::nullopt;      // bytes, set on the program
  // Standard input: the bytes given (UTF-8 letters become CP866 unless Utf8Texts), as a file or
  // through a pipe; /dev/null when not given.
  std::optional<std::string> Stdin = std::nullopt;
  bool StdinPipe = false;
  std::size_t StdinOffset = 0;  // a file on standard input is handed over read up to this offset
  // The file on standard input has no rights for anyone (mode 000), and the program runs without
  // the rights that would pass over them, as another user's program would.
  bool StdinPrivate = false;
  // Standard streams (0, 1, 2) the program is started without, and standard streams (1, 2) that are
  // pipes whose reader has gone, so that every write to them fails.
  std::vector<int> ClosedStreams = {};
  std::vector<int> BrokenStreams = {};
  std::optional<std::string> Stderr = std::nullopt;  // expected standard error; nullopt: not compared
  // Files expected after the run, by name: their bytes, or nullopt when they must not exist.
  std::vector<std::pair<std::string, std::optional<std::string>>> Written = {};
  bool Utf8Texts = false;  // expected texts are compared as written, not turned into CP866
  // Every name left, sorted, those inside folders as "folder/name".
  std::optional<std::vector<std::string>> Listing = std::nullopt;
};

// UTF-8 Cyrillic letters (А..я, Ё, ё) become CP866 bytes; every other byte is kept.
std::string ToCp866(const std::string& text);

// Runs the case and returns "" when everything matched, or a report of the differences; with
// otherwise, "" also when the run matched that case's expectations instead (its program,
// arguments and files are not used), which matchedOtherwise then tells.
std::string RunCase(const Case& c, const Case* otherwise = nullptr,
                    bool* matchedOtherwise = nullptr);

// A program of bin/: there, or in E2E_PROGRAM_DIR, its name ending in E2E_PROGRAM_SUFFIX.
std::filesystem::path ProgramPath(const std::string& name);

// The program of bin/ as a shell starts it: its quoted path, after the quoted E2E_RUNNER when
// that is set, so that a test's own command lines run the same programs as its cases.
std::string ShellCommand(const std::string& program);

// A gtest-friendly name made of the case's name.
std::string TestName(const std::string& name);

inline void PrintTo(const Case& c, std::ostream* os) { *os << c.Name; }

}  // namespace e2e

// Declares the parameterized suite for one table of cases.
#define E2E_TABLE(Suite, Table)                                                        \
  class Suite : public testing::TestWithParam<e2e::Case> {};                          \
  TEST_P(Suite, Runs) {                                                                \
    std::string report = e2e::RunCase(GetParam());                                     \
    if (report.starts_with(e2e::Skipped)) GTEST_SKIP() << report.substr(e2e::Skipped.size()); \
    EXPECT_EQ(report, "");                                                             \
  }                                                                                    \
  INSTANTIATE_TEST_SUITE_P(Cases, Suite, testing::ValuesIn(Table),                     \
                           [](const testing::TestParamInfo<e2e::Case>& row) {          \
                             return e2e::TestName(row.param.Name);                     \
                           })

// The same for a table whose cases hold only where the programs run directly, not through
// E2E_RUNNER; reason tells why they are skipped there.
#define E2E_DIRECT_TABLE(Suite, Table, reason)                                          \
  class Suite : public testing::TestWithParam<e2e::Case> {};                          \
  TEST_P(Suite, Runs) {                                                                \
    if (std::getenv("E2E_RUNNER") != nullptr) GTEST_SKIP() << reason;                  \
    EXPECT_EQ(e2e::RunCase(GetParam()), "");                                           \
  }                                                                                    \
  INSTANTIATE_TEST_SUITE_P(Cases, Suite, testing::ValuesIn(Table),                     \
                           [](const testing::TestParamInfo<e2e::Case>& row) {          \
                             return e2e::TestName(row.param.Name);                     \
                           })
