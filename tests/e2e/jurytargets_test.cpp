// What the jury tools write to, end to end: links followed to the file they name and kept, device
// nodes and FIFOs written in place and never replaced, a target that is the same file as another
// or as a file read refused, a test never left half-made; and both tools under too little memory
// and under a file-size limit, each run whole or refused with its message, never a signal.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "harness.h"

namespace {

using e2e::Case;
using e2e::File;
using e2e::Node;

using Names = std::vector<std::string>;
using After = std::vector<std::pair<std::string, std::optional<std::string>>>;

std::string Repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

const File FactorInput = {"in.txt", "8 10 3"};
const std::string FactorAnswer = "1\r\n408\r\n";
const std::string FactorOutput = "12*34=408\r\n";

const std::string Weather =
    "Утверждения\r\nA идет дождь\r\nB дует ветер\r\nC Вася () пойдет в кино\r\n";
const File FormulaInput = {"in.txt", Weather};
const std::string FormulaAnswer = "3\r\n1\r\n1 1 1 1 1 1 1 0\r\n";
const std::string FormulaOutput =
    "1\r\nA&B=>!C\r\nЕСЛИ ИДЕТ ДОЖДЬ И ДУЕТ ВЕТЕР, ТО ВАСЯ НЕ ПОЙДЕТ В КИНО\r\n";

File Link(std::string name, std::string text) { return {std::move(name), std::move(text), false, false, Node::Link}; }
File Fifo(std::string name) { return {std::move(name), "", false, false, Node::Fifo}; }
File Device(std::string name, std::string numbers) {
  return {std::move(name), std::move(numbers), false, false, Node::Device};
}
File Folder(std::string name) { return {std::move(name), "", false, true}; }

const File NullNode = Device("nul", "1 3");   // takes every byte
const File FullNode = Device("full", "1 7");  // refuses every write

// A run of the tool that gives nothing on standard output: the files expected afterwards (what a
// FIFO took, for a FIFO) and every name left. A fourth argument is the harness's result file:
// its expectation is taken from after.
Case Tool(std::string name, std::string program, std::vector<std::string> args,
          std::vector<File> files, int exit, std::string message, After after, Names listing) {
  Case c{std::move(name), std::move(program), std::move(args), std::move(files), exit, ""};
  c.Stderr = message.empty() ? "" : c.Program + ": " + message + "\n";
  for (auto& [file, bytes] : after) {
    if (c.Args.size() == 4 && file == c.Args[3])
      c.Result = bytes;
    else
      c.Written.emplace_back(file, bytes);
  }
  c.Listing = std::move(listing);
  return c;
}

// A row, and why it does not apply under wine, if it does not.
struct Row {
  Case Run;
  std::string NotUnderWine = "";
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.Run.Name; }

class Targets : public testing::TestWithParam<Row> {};

TEST_P(Targets, Runs) {
  if (!GetParam().NotUnderWine.empty() && std::getenv("E2E_RUNNER") != nullptr)
    GTEST_SKIP() << GetParam().NotUnderWine;
  std::string report = e2e::RunCase(GetParam().Run);
  if (report.starts_with(e2e::Skipped)) GTEST_SKIP() << report.substr(e2e::Skipped.size());
  EXPECT_EQ(report, "");
}

const std::string NotWritten = "Невозможно записать файл ";

const std::vector<Row> TargetRows = {
    {Tool("an answer through relative links: the file at their end replaced, the links kept",
          "factorjury", {"solve", "in.txt", "l2", "out.txt"},
          {FactorInput, Folder("sub"), {"sub/real.txt", "old"}, Link("l1", "sub/real.txt"),
           Link("l2", "l1")},
          0, "", {{"sub/real.txt", FactorAnswer}, {"out.txt", FactorOutput}},
          {"in.txt", "l1", "l2", "out.txt", "sub", "sub/real.txt"})},
    {Tool("an output through an absolute link to a relative one", "formulajury",
          {"in.txt", "A&B=>!C", "1", "ans.txt", "abs"},
          {FormulaInput, {"real.txt", "old"}, Link("abs", "{work}/mid"), Link("mid", "real.txt")},
          0, "", {{"real.txt", FormulaOutput}, {"ans.txt", FormulaAnswer}},
          {"abs", "ans.txt", "in.txt", "mid", "real.txt"})},
    {Tool("a dangling link: the file it names is made", "factorjury",
          {"solve", "in.txt", "dangling", "out.txt"},
          {FactorInput, Folder("sub"), Link("dangling", "sub/new.txt")}, 0, "",
          {{"sub/new.txt", FactorAnswer}, {"out.txt", FactorOutput}},
          {"dangling", "in.txt", "out.txt", "sub", "sub/new.txt"}),
     "wine shows a dangling link to a Windows program as no file at all"},
    {Tool("an answer into a device node, which stays one", "factorjury",
          {"solve", "in.txt", "nul", "out.txt"}, {FactorInput, NullNode}, 0, "",
          {{"out.txt", FactorOutput}}, {"in.txt", "nul", "out.txt"})},
    {Tool("an output into a device node, which stays one", "formulajury",
          {"in.txt", "A&B=>!C", "1", "ans.txt", "nul"}, {FormulaInput, NullNode}, 0, "",
          {{"ans.txt", FormulaAnswer}}, {"ans.txt", "in.txt", "nul"})},
    {Tool("an answer into a FIFO, which its reader gets whole", "factorjury",
          {"solve", "in.txt", "fifo", "out.txt"}, {FactorInput, Fifo("fifo")}, 0, "",
          {{"fifo", FactorAnswer}, {"out.txt", FactorOutput}}, {"fifo", "in.txt", "out.txt"})},
    {Tool("an output into a FIFO, which stays one", "formulajury",
          {"in.txt", "A&B=>!C", "1", "ans.txt", "fifo"}, {FormulaInput, Fifo("fifo")}, 0, "",
          {{"fifo", FormulaOutput}, {"ans.txt", FormulaAnswer}}, {"ans.txt", "fifo", "in.txt"})},
    {Tool("a device that refuses the answer: the replaced output put back", "factorjury",
          {"solve", "in.txt", "full", "out.txt"}, {FactorInput, FullNode, {"out.txt", "old"}}, 1,
          NotWritten + "full; прежние файлы возвращены на место, но уже записанное в full не "
                       "отменить",
          {{"out.txt", "old"}}, {"full", "in.txt", "out.txt"})},
    {Tool("a device that refuses the output: the answer made for it taken back", "formulajury",
          {"in.txt", "A&B=>!C", "1", "ans.txt", "full"}, {FormulaInput, FullNode}, 1,
          NotWritten + "full; прежние файлы возвращены на место, но уже записанное в full не "
                       "отменить",
          {{"ans.txt", std::nullopt}}, {"full", "in.txt"})},
};

INSTANTIATE_TEST_SUITE_P(Cases, Targets, testing::ValuesIn(TargetRows),
                         [](const testing::TestParamInfo<Row>& row) {
                           return e2e::TestName(row.param.Run.Name);
                         });

const std::string SameFile = "Нельзя записать файл ";

const std::vector<Case> SameFileRows = {
    Tool("the input as the answer", "factorjury", {"solve", "in.txt", "in.txt"}, {FactorInput}, 1,
         SameFile + "in.txt: это тот же файл, что и in.txt", {{"in.txt", "8 10 3"}}, {"in.txt"}),
    Tool("the input as the output, by another name", "factorjury",
         {"solve", "in.txt", "ans.txt", "./in.txt"}, {FactorInput}, 1,
         SameFile + "./in.txt: это тот же файл, что и in.txt", {{"./in.txt", "8 10 3"}},
         {"in.txt"}),
    Tool("the answer and the output one file through a link", "factorjury",
         {"solve", "in.txt", "ans.txt", "link"},
         {FactorInput, {"ans.txt", "old"}, Link("link", "ans.txt")}, 1,
         SameFile + "ans.txt: это тот же файл, что и link", {{"link", "old"}},
         {"ans.txt", "in.txt", "link"}),
    Tool("two names of one new file", "factorjury", {"solve", "in.txt", "new.txt", "./new.txt"},
         {FactorInput}, 1, SameFile + "new.txt: это тот же файл, что и ./new.txt",
         {{"./new.txt", std::nullopt}}, {"in.txt"}),
    Tool("the answer as the output", "formulajury", {"in.txt", "A", "1", "ans.txt", "ans.txt"},
         {FormulaInput, {"ans.txt", "old"}}, 1,
         SameFile + "ans.txt: это тот же файл, что и ans.txt", {{"ans.txt", "old"}},
         {"ans.txt", "in.txt"}),
    Tool("the answer over the formula's file", "formulajury",
         {"in.txt", "@f.txt", "1", "f.txt", "out.txt"}, {FormulaInput, {"f.txt", "A"}}, 1,
         SameFile + "f.txt: это тот же файл, что и f.txt", {{"f.txt", "A"}, {"out.txt", std::nullopt}},
         {"f.txt", "in.txt"}),
    Tool("the output a link to the input", "formulajury",
         {"in.txt", "A", "1", "ans.txt", "link"}, {FormulaInput, Link("link", "in.txt")}, 1,
         SameFile + "link: это тот же файл, что и in.txt", {{"in.txt", Weather}},
         {"in.txt", "link"}),
    Tool("one device node for both files", "formulajury", {"in.txt", "A", "1", "nul", "nul"},
         {FormulaInput, NullNode}, 1, SameFile + "nul: это тот же файл, что и nul", {},
         {"in.txt", "nul"}),
};
E2E_TABLE(SameFile_, SameFileRows);

// Both files are made before either is put in place: an answer that cannot be made leaves the
// old output as it was.
const std::vector<Case> HalfTestRows = {
    Tool("an answer in a missing folder leaves the old output", "factorjury",
         {"solve", "in.txt", "no/ans.txt", "out.txt"}, {FactorInput, {"out.txt", "old"}}, 1,
         NotWritten + "no/ans.txt", {{"out.txt", "old"}}, {"in.txt", "out.txt"}),
    Tool("an answer that is a folder leaves the old output", "formulajury",
         {"in.txt", "A", "1", "ans.txt", "out.txt"},
         {FormulaInput, Folder("ans.txt"), {"out.txt", "old"}}, 1, NotWritten + "ans.txt",
         {{"out.txt", "old"}}, {"ans.txt", "in.txt", "out.txt"}),
};
E2E_TABLE(HalfTest_, HalfTestRows);

// ---------------------------------------------------------------------------------------------
// Limits

// The sums of c (1 + x + ... + x^(n1-1)) (1 + x + ... + x^(n2-1)).
std::string IntervalSums(int c, int n1, int n2) {
  std::vector<int> sums(static_cast<std::size_t>(n1 + n2 - 1), 0);
  for (int i = 0; i < n1; ++i)
    for (int j = 0; j < n2; ++j) sums[static_cast<std::size_t>(i + j)] += c;
  std::string text;
  for (int s : sums) text += std::to_string(s) + " ";
  return text;
}

const std::string ManySums = IntervalSums(4, 36, 60);  // 95 columns, 4,141 solutions

// A&(B|(A&(B|...A))) nested 12,000 levels deep, and the longest formula the checker reads.
const std::string DeepFormula = [] {
  std::string f;
  for (int i = 0; i < 12000; ++i) f += i % 2 == 0 ? "A&(" : "B|(";
  return f + "A" + std::string(12000, ')');
}();
const std::string LongFormula = "A" + Repeat("&B", 25000);
const std::string TwoStatements = "\r\nA a\r\nB b\r\n";
// Ten statements: the answer holds 1,024 values, over 2 KiB.
const std::string TenStatements =
    "\r\nA a\r\nB b\r\nC c\r\nD d\r\nE e\r\nF f\r\nG g\r\nH h\r\nI i\r\nJ j\r\n";

// The tool on old files: a run under a limit that ends with the message leaves them as they were
// and nothing beside them.
Case OnOldFiles(std::string name, std::string program, std::vector<std::string> args,
                File input, std::string message) {
  std::vector<File> files = {std::move(input), {"ans.txt", "old answer"}, {"out.txt", "old output"}};
  if (program == "formulajury") files.push_back({"f.txt", ""});
  return Tool(std::move(name), std::move(program), std::move(args), std::move(files), 1,
              std::move(message), {{"ans.txt", "old answer"}, {"out.txt", "old output"}},
              program == "formulajury" ? Names{"ans.txt", "f.txt", "in.txt", "out.txt"}
                                       : Names{"ans.txt", "in.txt", "out.txt"});
}

Case WithFormula(Case c, const std::string& formula) {
  for (File& f : c.Files)
    if (f.Name == "f.txt") f.Bytes = formula;
  return c;
}

// With the option, the output is no fourth argument, which the harness would take for a
// checker's result file.
const std::vector<std::string> FactorSolve = {"--encoding=cp866", "solve", "in.txt", "ans.txt",
                                              "out.txt"};
const std::vector<std::string> FormulaMake = {"in.txt", "@f.txt", "1", "ans.txt", "out.txt"};

Case UnderFileSizeLimit(Case c, std::size_t bytes) {
  c.FileSizeLimit = bytes;
  return c;
}

// A file-size limit makes the write fail, which the tool reports, instead of ending it.
const std::vector<Case> FileSizeRows = {
    UnderFileSizeLimit(OnOldFiles("factorjury: an output past the limit", "factorjury",
                                  FactorSolve, {"in.txt", ManySums}, NotWritten + "out.txt"),
                       4096),
    UnderFileSizeLimit(
        WithFormula(OnOldFiles("formulajury: an output past the limit", "formulajury",
                               FormulaMake, {"in.txt", TwoStatements}, NotWritten + "out.txt"),
                    LongFormula),
        100000),
    UnderFileSizeLimit(
        WithFormula(OnOldFiles("formulajury: an answer past the limit", "formulajury",
                               {"in.txt", "@f.txt", "1", "ans.txt"}, {"in.txt", TenStatements},
                               NotWritten + "ans.txt"),
                    "A"),
        1024),
};

class FileSize_ : public testing::TestWithParam<Case> {};

TEST_P(FileSize_, Runs) {
  if (std::getenv("E2E_RUNNER") != nullptr)
    GTEST_SKIP() << "a file-size limit is a POSIX signal that wine, not the program, receives";
  EXPECT_EQ(e2e::RunCase(GetParam()), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, FileSize_, testing::ValuesIn(FileSizeRows),
                         [](const testing::TestParamInfo<Case>& row) {
                           return e2e::TestName(row.param.Name);
                         });

// A test made under an address-space limit from a little above what a trivial run needs to well
// past what the whole run needs: each run either makes both files or is refused for lack of
// memory with the old files as they were, and both outcomes are seen.
struct MemoryRow {
  std::string Name;
  Case Done;
  Case Refused;
};

Case Made(Case c, After after) {
  c.ExitCode = 0;
  c.Stderr = "";
  c.Written.clear();
  c.Result = std::nullopt;
  for (auto& [file, bytes] : after) c.Written.emplace_back(file, bytes);
  return c;
}

const std::vector<MemoryRow> MemoryRows = [] {
  const std::string lack = "Недостаточно памяти";
  Case factor = OnOldFiles("", "factorjury", FactorSolve, {"in.txt", ManySums}, lack);
  Case deep = WithFormula(
      OnOldFiles("", "formulajury", FormulaMake, {"in.txt", TwoStatements}, lack), DeepFormula);
  Case longest = WithFormula(
      OnOldFiles("", "formulajury", FormulaMake, {"in.txt", TwoStatements}, lack), LongFormula);
  // Only the answers are pinned: the outputs' text is the other tables' matter, and the listing
  // shows that nothing is left beside them.
  std::string deepValues = "2\r\n1\r\n0 1 0 1\r\n";
  return std::vector<MemoryRow>{
      {"factorjury on the 4141-solution test",
       Made(factor, {{"ans.txt", "4141\r\n49382716049382716049382716049382715999999999999999999999999"
                                 "950617283950617283950617283950617284\r\n"}}),
       factor},
      {"formulajury on the deepest formula", Made(deep, {{"ans.txt", deepValues}}), deep},
      {"formulajury on the longest formula", Made(longest, {{"ans.txt", "2\r\n1\r\n0 0 0 1\r\n"}}),
       longest},
  };
}();

void PrintTo(const MemoryRow& row, std::ostream* os) { *os << row.Name; }

class Memory_ : public testing::TestWithParam<MemoryRow> {};

TEST_P(Memory_, EachRunWholeOrRefused) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves far more address space than any limit here";
#endif
  if (std::getenv("E2E_RUNNER") != nullptr)
    GTEST_SKIP() << "an address-space limit stops wine, E2E_RUNNER, before the program starts";
  int done = 0, refused = 0;
  for (std::size_t kib = 1792; kib <= 20480; kib += 256) {
    SCOPED_TRACE(std::to_string(kib) + " KiB");
    Case run = GetParam().Done;
    run.AddressSpaceLimit = kib << 10;
    Case otherwise = GetParam().Refused;
    bool wasRefused = false;
    EXPECT_EQ(e2e::RunCase(run, &otherwise, &wasRefused), "");
    ++(wasRefused ? refused : done);
  }
  EXPECT_GT(done, 0);
  EXPECT_GT(refused, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Memory_, testing::ValuesIn(MemoryRows),
                         [](const testing::TestParamInfo<MemoryRow>& row) {
                           return e2e::TestName(row.param.Name);
                         });

// A folder with the sticky bit, whose target belongs to another user: the tool may neither replace
// it nor remove a second name of it there, so it is refused with nothing left beside the target.
// Needs the superuser, to give the target away and run the tool as a third user.
TEST(StickyFolder, RefusedWithNothingLeftBesideTheTarget) {
  if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs the superuser";
  if (std::getenv("E2E_RUNNER") != nullptr)
    GTEST_SKIP() << "the sticky bit and file owners are a POSIX matter";
  char pattern[] = "/tmp/sticky-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path folder = pattern;
  constexpr uid_t Owner = 65534, Tool = 65533;
  ASSERT_EQ(chmod(folder.c_str(), 01777), 0);
  std::ofstream(folder / "in.txt") << "8 10 3\n";
  std::ofstream(folder / "ans.txt") << "old\n";
  // Writable by all, so that the system lets the tool give it a second name.
  ASSERT_EQ(chmod((folder / "ans.txt").c_str(), 0666), 0);
  ASSERT_EQ(chown((folder / "ans.txt").c_str(), Owner, Owner), 0);
  // The tool runs from a copy in a folder every user may enter: the build tree may lie in one
  // that the third user cannot (a superuser's home).
  char toolPattern[] = "/tmp/sticky-tool-XXXXXX";
  ASSERT_NE(mkdtemp(toolPattern), nullptr);
  const std::filesystem::path toolFolder = toolPattern;
  ASSERT_EQ(chmod(toolFolder.c_str(), 0755), 0);
  std::filesystem::copy_file(e2e::ProgramPath("factorjury"), toolFolder / "factorjury");
  ASSERT_EQ(chmod((toolFolder / "factorjury").c_str(), 0755), 0);
  const std::string command = "cd '" + folder.string() + "' && '" + (toolFolder / "factorjury").string() +
                              "' solve in.txt ans.txt ref.txt 2>errors.txt";
  pid_t pid = fork();
  if (pid == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(Tool) != 0 || setuid(Tool) != 0) _exit(120);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(121);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"ans.txt", "errors.txt", "in.txt"}));
  std::ifstream errors(folder / "errors.txt"), answer(folder / "ans.txt");
  std::string errorText((std::istreambuf_iterator<char>(errors)), {});
  std::string answerText((std::istreambuf_iterator<char>(answer)), {});
  EXPECT_EQ(errorText, e2e::ToCp866("factorjury: Невозможно записать файл ans.txt\n"));
  EXPECT_EQ(answerText, "old\n");
  std::filesystem::remove_all(folder);
  std::filesystem::remove_all(toolFolder);
}

}  // namespace
