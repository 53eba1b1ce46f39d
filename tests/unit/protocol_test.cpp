// The protocol layer's pure decisions: the reading of the leading options and the file arguments,
// the exit code of each verdict under each system, the score line and the verdict line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "checklib/checklib.h"
#include "checklib/systems.h"

using namespace checklib;

namespace {

// The order is ok, WA, PE, points, failure, the same as in the value of --exit-codes=.
constexpr ExitCodeMap Custom{10, 11, 12, 13, 14};

// One call and what is expected of it. System, Files and Texts are compared for wrong calls too,
// so they show which options had been taken before the fault.
struct CallRow {
  const char* Name;
  std::vector<std::string> Args;  // after argument 0
  JudgeSystem System;
  // Two encodings, because they part outside the classic system: ejudge and cms have CP866 files
  // with UTF-8 texts, and --encoding=cp866 under kattis changes Files alone.
  TextEncoding Files, Texts;
  std::vector<std::string> Classic;  // the arguments handed on, after argument 0; empty: wrong call
  std::string FeedbackDir = "";
  bool CustomCodes = false;
  // Stays empty when the call is wrong only by its number of files or by an empty folder, as there
  // is no option to blame.
  std::string Faulty = "";  // the argument the usage failure names, and why
  std::string_view Fault = "";
};

TEST(ReadCommandLine, PutsEachCallIntoTheClassicOrder) {
  using enum JudgeSystem;
  using enum TextEncoding;
  // The classic order is input, output, answer. So cms's "i a o" becomes "i o a", and kattis's "i
  // a fb" becomes "i", the standard input's path, "a", with the folder kept apart in FeedbackDir.
  // Classic calls pass with any number of files, since that count is checked later; for the other
  // systems a wrong count already makes the call wrong here. An argument that merely resembles an
  // option, such as "--judge" without "=", is a file name.
  const CallRow rows[] = {
      {"no option", {"i", "o", "a"}, Classic, Cp866, Cp866, {"i", "o", "a"}},
      {"classic counts are left to the start-up", {"i", "o"}, Classic, Cp866, Cp866, {"i", "o"}},
      {"classic in UTF-8", {"--encoding=utf-8", "i", "o", "a", "r"}, Classic, Utf8, Utf8,
       {"i", "o", "a", "r"}},
      {"ejudge", {"--judge=ejudge", "i", "o", "a"}, Ejudge, Cp866, Utf8, {"i", "o", "a"}},
      {"ejudge with four files", {"--judge=ejudge", "i", "o", "a", "r"}, Ejudge, Cp866, Utf8, {}},
      {"ejudge with exit codes", {"--exit-codes=10,11,12,13,14", "--judge=ejudge", "i", "o", "a"},
       Ejudge, Cp866, Utf8, {"i", "o", "a"}, "", true},
      {"kattis", {"--judge=kattis", "i", "a", "fb"}, Kattis, Utf8, Utf8,
       {"i", std::string(StandardInputPath), "a"}, "fb"},
      {"kattis ignores what follows the folder", {"--judge=kattis", "i", "a", "fb", "x", "y"}, Kattis,
       Utf8, Utf8, {"i", std::string(StandardInputPath), "a"}, "fb"},
      {"kattis reading CP866", {"--judge=kattis", "--encoding=cp866", "i", "a", "fb"}, Kattis, Cp866,
       Utf8, {"i", std::string(StandardInputPath), "a"}, "fb"},
      {"kattis with two files", {"--judge=kattis", "i", "a"}, Kattis, Utf8, Utf8, {}},
      {"kattis refuses exit codes", {"--judge=kattis", "--exit-codes=0,1,2,3,4", "i", "a", "fb"},
       Kattis, Utf8, Utf8, {}, "", false, "--exit-codes=0,1,2,3,4", checklib::Cp866<"не для этой системы">},
      {"cms", {"--judge=cms", "i", "a", "o"}, Cms, Cp866, Utf8, {"i", "o", "a"}},
      {"cms refuses exit codes", {"--exit-codes=0,1,2,3,4", "--judge=cms", "i", "a", "o"}, Cms,
       Cp866, Utf8, {}, "", false, "--exit-codes=0,1,2,3,4", checklib::Cp866<"не для этой системы">},
      {"unknown system", {"--judge=pcms", "i", "o", "a"}, Classic, Cp866, Cp866, {}, "", false,
       "--judge=pcms", checklib::Cp866<"неверное значение">},
      {"unknown encoding", {"--encoding=koi8-r", "i", "o", "a"}, Classic, Cp866, Cp866, {}, "", false,
       "--encoding=koi8-r", checklib::Cp866<"неверное значение">},
      {"a repeated option", {"--encoding=cp866", "--encoding=cp866", "i", "o", "a"}, Classic, Cp866,
       Cp866, {}, "", false, "--encoding=cp866", checklib::Cp866<"дан дважды">},
      {"an option of another form is a file", {"--judge", "o", "a"}, Classic, Cp866, Cp866,
       {"--judge", "o", "a"}},
      {"an option after a file makes the call wrong", {"i", "--judge=cms", "o", "a"}, Classic, Cp866,
       Cp866, {}, "", false, "--judge=cms", checklib::Cp866<"после имён файлов">},
      {"so does one in the result file's place", {"i", "o", "a", "--exit-codes=0,1,2,3,4"}, Classic,
       Cp866, Cp866, {}, "", false, "--exit-codes=0,1,2,3,4", checklib::Cp866<"после имён файлов">},
      {"so does --help after a file", {"--encoding=utf-8", "i", "o", "--help"}, Classic, Utf8, Utf8,
       {}, "", false, "--help", checklib::Cp866<"после имён файлов">},
      {"the first of them is named", {"--judge=ejudge", "i", "--encoding=x", "--help"}, Ejudge, Cp866,
       Utf8, {}, "", false, "--encoding=x", checklib::Cp866<"после имён файлов">},
      {"cms: an option in the output's place", {"--judge=cms", "i", "a", "--encoding=utf-8"}, Cms,
       Cp866, Utf8, {}, "", false, "--encoding=utf-8", checklib::Cp866<"после имён файлов">},
      {"kattis: an option in the folder's place", {"--judge=kattis", "i", "a", "--help"}, Kattis, Utf8,
       Utf8, {}, "", false, "--help", checklib::Cp866<"после имён файлов">},
      {"kattis: options after the folder are ignored", {"--judge=kattis", "i", "a", "fb", "--help"},
       Kattis, Utf8, Utf8, {"i", std::string(StandardInputPath), "a"}, "fb"},
      {"kattis: an empty folder makes the call wrong", {"--judge=kattis", "i", "a", ""}, Kattis, Utf8,
       Utf8, {}},
      {"only the exact forms are options", {"--judge", "--helpx", "-help"}, Classic, Cp866, Cp866,
       {"--judge", "--helpx", "-help"}},
  };
  for (const CallRow& r : rows) {
    std::vector<std::string> args = {"prog"};
    args.insert(args.end(), r.Args.begin(), r.Args.end());
    CallRequest got = ReadCommandLine(args);
    // Argument 0 stays in front in both outcomes, so an empty Classic list means that exactly
    // {"prog"} is expected.
    std::vector<std::string> classic = {"prog"};
    classic.insert(classic.end(), r.Classic.begin(), r.Classic.end());
    EXPECT_EQ(got.Arguments, classic) << r.Name;
    EXPECT_EQ(got.Call.System, r.System) << r.Name;
    EXPECT_EQ(got.Call.Files, r.Files) << r.Name;
    EXPECT_EQ(got.Call.Texts, r.Texts) << r.Name;
    EXPECT_EQ(got.Call.FeedbackDir, r.FeedbackDir) << r.Name;
    EXPECT_EQ(got.Call.CustomCodes, r.CustomCodes) << r.Name;
    EXPECT_EQ(got.Faulty, r.Faulty) << r.Name;
    EXPECT_EQ(got.Fault, r.Fault) << r.Name;
    // No row here asks for help rightly: where --help stands after a file it is either the fault
    // or, past the kattis folder, ignored.
    EXPECT_FALSE(got.Help) << r.Name;
  }
}

// Each system's row as the tables give it: its name, call text, exit codes and flags.
TEST(SystemRows, HoldEachSystemsFacts) {
  // The flags are plain bools here, while the table holds them partly as places and option bits;
  // the loop below turns the one into the other.
  struct Row {
    JudgeSystem System;
    std::string Name, Call;
    ExitCodeMap Codes;
    TextEncoding Files;
    bool TextsAsFiles, StandardInputOutput, FeedbackFolder, ResultFile, FlagsAfterFiles;
    bool TakesExitCodes, TakesScore;
  };
  using enum JudgeSystem;
  using enum TextEncoding;
  // Codes are in the order ok, WA, PE, points, failure. Kattis thus ends with 42 for ok, 43 for
  // the three other verdicts and 1 for a failure.
  const Row rows[] = {
      {Classic, "classic", "<input file> <output file> <answer file> [<result file>]", {0, 1, 2, 6, 5},
       Cp866, true, false, false, true, false, true, false},
      {Ejudge, "ejudge", "--judge=ejudge <input file> <output file> <answer file>", {0, 5, 4, 5, 6},
       Cp866, false, false, false, false, false, true, false},
      {Kattis, "kattis", "--judge=kattis <input file> <answer file> <feedback dir> < <output file>",
       {42, 43, 43, 43, 1}, Utf8, false, true, true, false, true, false, true},
      {Cms, "cms", "--judge=cms <input file> <answer file> <output file>", {0, 0, 0, 0, 1}, Cp866,
       false, false, false, false, false, false, false},
      {Dmoj, "dmoj", "--judge=dmoj <input file> <output file> <answer file>", {0, 1, 2, 7, 3}, Cp866,
       false, false, false, false, false, false, false},
  };
  // A system added to the table fails here until it has a row above; the loop alone would pass it
  // over.
  ASSERT_EQ(SystemRows().size(), std::size(rows));
  for (const Row& r : rows) {
    const SystemRow& row = RowOf(r.System);
    EXPECT_EQ(row.Name, r.Name);
    EXPECT_EQ(row.Call, r.Call) << r.Name;
    EXPECT_EQ(row.Codes, r.Codes) << r.Name;
    EXPECT_EQ(row.Files, r.Files) << r.Name;
    EXPECT_EQ(row.TextsAsFiles, r.TextsAsFiles) << r.Name;
    // Order follows the classic order, so index 1 is the output file's place, the one that kattis
    // fills from standard input.
    EXPECT_EQ(row.Order[1] == FromStandardInput, r.StandardInputOutput) << r.Name;
    EXPECT_EQ(row.FeedbackFolder != NoArgument, r.FeedbackFolder) << r.Name;
    EXPECT_EQ(row.ResultFile, r.ResultFile) << r.Name;
    EXPECT_EQ(row.FlagsAfterFiles, r.FlagsAfterFiles) << r.Name;
    // Takes is a set of bits, one for each OptionKind, so a single option is picked out with its
    // mask.
    EXPECT_EQ((row.Takes & OptionBit(OptionKind::ExitCodes)) != 0, r.TakesExitCodes) << r.Name;
    EXPECT_EQ((row.Takes & OptionBit(OptionKind::Score)) != 0, r.TakesScore) << r.Name;
    // The exit codes the row gives are those the protocol's calls end with.
    CallRequest got = ReadCommandLine(std::vector<std::string>{"prog", "--judge=" + r.Name});
    // The call has no files, yet its protocol is filled in: the codes and encodings depend on the
    // options alone.
    EXPECT_EQ(got.Call.Codes, r.Codes) << r.Name;
    EXPECT_EQ(got.Call.Files, r.Files) << r.Name;
  }
}

// What --help says is read after the kattis folder is what the command line reads there: each
// option is given before the files and again after the folder, and counts as read there when it
// is refused as given twice.
TEST(HelpText, NamesTheOptionsReadAfterTheFolder) {
  // Collects the options found to be read after the folder, in the order of the list below, which
  // must therefore match the order of the expected string.
  std::string read;
  for (std::string option : {"--judge=kattis", "--exit-codes=0,1,2,3,4", "--encoding=utf-8",
                             "--answer=jury", "--score", "--help", "--version"}) {
    // The second argument makes the call a kattis one without a --judge= among its own arguments,
    // so that "i a fb" are the input, the answer and the folder, and the last option stands after
    // the folder.
    CallRequest got = ReadCommandLine(
        std::vector<std::string>{"prog", option, "i", "a", "fb", option}, "--judge=kattis");
    // A name keeps its "=", as help prints it: "--exit-codes=0,1,2,3,4" becomes "--exit-codes=".
    // An option without "=" is taken whole; npos + 1 would wrap to 0 and leave an empty name.
    std::string name = option.substr(0, option.find('=') == std::string::npos ? option.size()
                                                                              : option.find('=') + 1);
    // An option ignored after the folder is seen once and gives no such fault. Nor does
    // --exit-codes=, which kattis refuses for another reason.
    if (got.Fault == GivenTwice) read += (read.empty() ? "" : " ") + name;
  }
  // When this set changes, both sentences of the help text searched for below have to change with
  // it.
  EXPECT_EQ(read, "--encoding= --answer= --score");
  std::string help = HelpText("prog");
  EXPECT_NE(help.find(std::string(Cp866<"(у kattis --encoding=, --answer= и --score и после папки)">)),
            std::string::npos);
  EXPECT_NE(help.find(std::string(Cp866<"после папки читаются только --encoding=, --answer= и --score.">)),
            std::string::npos);
}

// The manual page's list of options is the option table's.
TEST(OptionSpellings, AreThoseOfTheManualPage) {
  // The path is joined from the macro at compile time, so the page is read from the source tree
  // and the test needs that tree when it runs.
  std::ifstream page(CHECKERS_SOURCE_DIR "/docs/man/checker-calls.md");
  ASSERT_TRUE(page) << "docs/man/checker-calls.md";
  std::vector<std::string> listed;
  // Takes what stands between the backquotes at the head of a list item: in "- `--help`" the text
  // starts at 3 and the closing quote is at 9, which gives the 6 characters of --help.
  for (std::string line; std::getline(page, line);)
    if (line.starts_with("- `--")) listed.push_back(line.substr(3, line.find('`', 3) - 3));
  // Vectors are compared item by item, so the page must keep the table's order as well as its
  // spellings.
  EXPECT_EQ(listed, OptionSpellings());
  EXPECT_EQ(OptionSpellings().front(), "--judge=classic|ejudge|kattis|cms|dmoj");
}

// An option asking for what the program does not support is the usage failure naming it.
TEST(ReadCommandLine, RefusesWhatTheProgramDoesNotSupport) {
  const std::vector<std::string> reference = {"prog", "--answer=reference", "i", "o", "a"};
  // A default Supports has no reference answers, so the option is refused although its spelling is
  // right.
  CallRequest got = ReadCommandLine(reference, "", Supports{});
  // One argument is argument 0 alone, the mark of a wrong call; a right call with three files has
  // four.
  EXPECT_EQ(got.Arguments.size(), 1u);
  EXPECT_EQ(got.Faulty, "--answer=reference");
  EXPECT_EQ(got.Fault, NotSupported);
  // The refused option leaves the default kind in place.
  EXPECT_EQ(got.Call.Answer, AnswerKind::Jury);
  got = ReadCommandLine(reference, "", Supports{.ReferenceAnswers = true});
  EXPECT_EQ(got.Arguments.size(), 4u);
  EXPECT_EQ(got.Call.Answer, AnswerKind::Reference);
  // --answer=jury asks for nothing more than every program does.
  got = ReadCommandLine(std::vector<std::string>{"prog", "--answer=jury", "i", "o", "a"}, "", Supports{});
  EXPECT_EQ(got.Arguments.size(), 4u);
  EXPECT_EQ(got.Faulty, "");
  // What the program supports reaches the run's protocol.
  got = ReadCommandLine(std::vector<std::string>{"prog", "i", "o", "a"}, "", Supports{.MaxPoints = 3});
  // The limit is passed on even when no option of the call deals with points.
  EXPECT_EQ(got.Call.Program.MaxPoints, 3);
}

TEST(ReadCommandLine, AnswerKind) {
  struct Row {
    std::vector<std::string> Args;  // after argument 0
    AnswerKind Kind;
    bool Valid;
  };
  // Values are matched exactly, so "Reference" and an empty value are wrong. When the option is
  // repeated the first value stays: jury followed by reference leaves Jury, in a call that is
  // refused.
  const Row rows[] = {
      {{"i", "o", "a"}, AnswerKind::Jury, true},
      {{"--answer=jury", "i", "o", "a"}, AnswerKind::Jury, true},
      {{"--answer=reference", "i", "o", "a"}, AnswerKind::Reference, true},
      {{"--judge=kattis", "--answer=reference", "i", "a", "fb"}, AnswerKind::Reference, true},
      {{"--answer=Reference", "i", "o", "a"}, AnswerKind::Jury, false},
      {{"--answer=", "i", "o", "a"}, AnswerKind::Jury, false},
      {{"--answer=jury", "--answer=reference", "i", "o", "a"}, AnswerKind::Jury, false},
      {{"i", "o", "--answer=reference"}, AnswerKind::Jury, false},
  };
  for (const Row& r : rows) {
    std::vector<std::string> args = {"prog"};
    args.insert(args.end(), r.Args.begin(), r.Args.end());
    CallRequest got = ReadCommandLine(args);
    EXPECT_EQ(got.Call.Answer, r.Kind) << r.Args[0];
    // More than argument 0 left means that the call was accepted.
    EXPECT_EQ(got.Arguments.size() > 1, r.Valid) << r.Args[0];
  }
}

TEST(ReadCommandLine, ExitCodes) {
  struct Row {
    const char* Value;
    bool Valid;
  };
  // The value is exactly five numbers of 0 to 255 with single commas between them. Signs, empty
  // items and a trailing comma are refused, and so is 0004, although its value would be in range.
  const Row rows[] = {{"10,11,12,13,14", true}, {"0,0,0,0,255", true}, {"0,1,2,3", false},
                      {"0,1,2,3,4,5", false},   {"0,1,2,3,256", false}, {"0,1,,3,4", false},
                      {"0,1,2,3,4,", false},    {"0,1,2,3,-4", false}, {"0,1,2,3,0004", false},
                      {"", false}};
  for (const Row& r : rows) {
    CallRequest got = ReadCommandLine(std::vector<std::string>{
        "prog", std::string("--exit-codes=") + r.Value, "i", "o", "a"});
    // A refused list must not count as custom codes, or the failure itself would be reported with
    // codes nobody set.
    EXPECT_EQ(got.Call.CustomCodes, r.Valid) << r.Value;
    EXPECT_EQ(got.Arguments.size(), r.Valid ? 4u : 1u) << r.Value;
  }
  // Five different numbers show that each one lands in its own place; equal ones could hide a
  // swap.
  CallRequest got = ReadCommandLine(std::vector<std::string>{"prog", "--exit-codes=10,11,12,13,14"});
  EXPECT_EQ(got.Call.Codes, Custom);
}

TEST(ReadCommandLine, HelpOrVersionOnlyInACallThatIsOtherwiseRight) {
  struct Row {
    std::vector<std::string> Args;
    bool Help;
    bool Version = false;
  };
  // A wrong number of files does not stand in the way: "--help i o" and "--judge=kattis --version
  // i a" are answered. Another fault does, wherever it stands: a repeated option, a bad value, an
  // option after a file, or both requests together. "--versions" is just a file name, so nothing
  // is asked for.
  const Row rows[] = {
      {{"--version"}, false, true},
      {{"--judge=kattis", "--version", "i", "a"}, false, true},
      {{"--version", "--version"}, false},
      {{"--help", "--version"}, false},
      {{"--version", "i", "--help"}, false},
      {{"--versions"}, false},
      {{"--help"}, true},
      {{"--judge=cms", "--help"}, true},
      {{"--help", "i", "o"}, true},
      {{"i", "--help", "a"}, false},
      {{"--help", "--help"}, false},
      {{"--help", "--judge=pcms"}, false},
      {{"--judge=cms", "--judge=cms", "--help"}, false},
      {{"--help", "--judge=kattis", "--exit-codes=0,1,2,3,4"}, false},
      {{"--help", "i", "--encoding=utf-8"}, false},
  };
  for (const Row& r : rows) {
    std::vector<std::string> args = {"prog"};
    args.insert(args.end(), r.Args.begin(), r.Args.end());
    CallRequest got = ReadCommandLine(args);
    EXPECT_EQ(got.Help, r.Help) << testing::PrintToString(r.Args);
    EXPECT_EQ(got.Version, r.Version) << testing::PrintToString(r.Args);
  }
}

TEST(VersionText, NamesTheProgramNotItsFile) {
  // A final ".exe" is dropped in either case of letters, but the rest of the name keeps its case.
  // In "check.exe.bak" it is not at the end, so the name stays whole.
  EXPECT_EQ(VersionText("factorcheck"), std::string("factorcheck ").append(CheckersVersion).append("\n"));
  EXPECT_EQ(VersionText("factorcheck.exe"), VersionText("factorcheck"));
  EXPECT_EQ(VersionText("FACTORCHECK.EXE"), VersionText("FACTORCHECK"));
  EXPECT_EQ(VersionText("check.exe.bak"), std::string("check.exe.bak ").append(CheckersVersion).append("\n"));
}

// The comment is one byte, "c", and the last argument is true; with false an ok turns into PE, as
// a row of the score test shows.
Verdict Of(VerdictCode code) { return DecideVerdict(code, "c", true); }

TEST(ProtocolExitCode, MapsEveryVerdict) {
  // Makes a protocol from options alone. Without files the call may be a wrong one, but its Call
  // part still carries the system and the codes.
  auto call = [](std::vector<std::string> options) {
    options.insert(options.begin(), "prog");
    return ReadCommandLine(options).Call;
  };
  struct Row {
    const char* Name;
    Protocol Call;
    bool ResultFile;
    // Pc0 and Pc3 are the verdicts ResultPc and ResultPc + 3, which tell a fixed points code from
    // one that grows with the points.
    int Ok, Wa, Pe, Pc0, Pc3, Fail;
  };
  // The classic points code grows with the points, 6 for PC0 and 6 + 3 = 9 for PC3, whereas codes
  // from --exit-codes= stay at 13 for both. With a result file every verdict ends with 0 and only
  // a failure keeps its code, 5 or the caller's 14.
  const Row rows[] = {
      {"classic", call({}), false, 0, 1, 2, 6, 9, 5},
      {"classic, result file", call({}), true, 0, 0, 0, 0, 0, 5},
      {"classic, own codes", call({"--exit-codes=10,11,12,13,14"}), false, 10, 11, 12, 13, 13, 14},
      {"classic, own codes, result file", call({"--exit-codes=10,11,12,13,14"}), true, 0, 0, 0, 0, 0,
       14},
      {"ejudge", call({"--judge=ejudge"}), false, 0, 5, 4, 5, 5, 6},
      {"ejudge, own codes", call({"--judge=ejudge", "--exit-codes=0,1,2,7,6"}), false, 0, 1, 2, 7,
       7, 6},
      {"kattis", call({"--judge=kattis"}), false, 42, 43, 43, 43, 43, 1},
      {"cms", call({"--judge=cms"}), false, 0, 0, 0, 0, 0, 1},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(ProtocolExitCode(r.Call, Of(ResultOk), r.ResultFile), r.Ok) << r.Name;
    EXPECT_EQ(ProtocolExitCode(r.Call, Of(ResultWa), r.ResultFile), r.Wa) << r.Name;
    EXPECT_EQ(ProtocolExitCode(r.Call, Of(ResultPe), r.ResultFile), r.Pe) << r.Name;
    EXPECT_EQ(ProtocolExitCode(r.Call, Of(ResultPc), r.ResultFile), r.Pc0) << r.Name;
    EXPECT_EQ(ProtocolExitCode(r.Call, Of(ResultPc + 3), r.ResultFile), r.Pc3) << r.Name;
    EXPECT_EQ(ProtocolExitCode(r.Call, Of(ResultFail), r.ResultFile), r.Fail) << r.Name;
    // The bare code 3 must end in the same way as ResultFail.
    EXPECT_EQ(ProtocolExitCode(r.Call, Of(3), r.ResultFile), r.Fail) << r.Name;
  }
}

// A program of three points: PC0 and PC1 earn 1, PC2 and PC3 2, PC4 more than the maximum.
int Items(VerdictCode code) { return code <= ResultPc + 1 ? 1 : code == ResultPc + 4 ? 7 : 2; }

// Sets the program's points by hand after the options are read, so one helper serves programs with
// points, with nullptr for none, and with another maximum.
Protocol Points(std::vector<std::string> options, PointsOf points = Items, int maximum = 3) {
  options.insert(options.begin(), "prog");
  Protocol call = ReadCommandLine(options).Call;
  call.Program.Points = points;
  call.Program.MaxPoints = maximum;
  return call;
}

// Each system's score for each verdict: cms's line, kattis's score.txt under --score, dmoj's
// partial line and the score of ejudge's scoring checker of 10 points.
TEST(Scores, OfEachVerdict) {
  // Both calls are kattis ones with --score, since the exit code is checked as well; the cms, dmoj
  // and ejudge texts are asked of the same protocol, so they do not depend on its system.
  Protocol items = Points({"--judge=kattis", "--score"}), none = Points({"--judge=kattis", "--score"}, nullptr, 1);
  items.EjudgeMaxScore = none.EjudgeMaxScore = 10;
  struct Row {
    const char* Name;
    // A reference, so items and none must outlive the rows; both are set up fully before the rows
    // are made.
    const Protocol& Call;
    Verdict V;
    std::string Cms, Kattis, Dmoj, Ejudge;
  };
  // PC2 earns 2 of 3: cms gets 0.666667, dmoj 2/3 and ejudge 2 * 10 / 3 = 6, rounded down. PC4
  // claims 7, which is cut to 3, hence the full score and a partial line of 1/1. An empty string
  // means that the system is given no score text for that verdict.
  const Row rows[] = {
      {"ok", items, Of(ResultOk), "1.0\n", "3\n", "", "10"},
      {"ok of one point", none, Of(ResultOk), "1.0\n", "1\n", "", "10"},
      {"WA with points earns 0", items, Of(ResultWa), "0.0\n", "0\n", "", "0"},
      {"WA without points is rejected", none, Of(ResultWa), "0.0\n", "", "", "0"},
      {"PE is rejected", items, Of(ResultPe), "0.0\n", "", "", "0"},
      {"text after ok is PE", items, DecideVerdict(ResultOk, "", false), "0.0\n", "", "", "0"},
      {"PC0 with points", items, Of(ResultPc), "0.333333\n", "1\n", "partial 1/3\n", "3"},
      {"PC0 without points", none, Of(ResultPc), "0.0\n", "0\n", "", "0"},
      {"PC2", items, Of(ResultPc + 2), "0.666667\n", "2\n", "partial 2/3\n", "6"},
      {"points cut to the maximum", items, Of(ResultPc + 4), "1.0\n", "3\n", "partial 1/1\n", "10"},
      {"a failure", items, Of(ResultFail), "", "", "", ""},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(ScoreLine(r.Call, r.V), r.Cms) << r.Name;
    EXPECT_EQ(ScoreFileText(r.Call, r.V), r.Kattis) << r.Name;
    // Under --score the exit code goes with the file: 42 when there is a score to write, even "0",
    // otherwise 43, or 1 for a failure.
    EXPECT_EQ(ProtocolExitCode(r.Call, r.V, false), r.Kattis.empty() ? r.V.CheckFailed ? 1 : 43 : 42)
        << r.Name;
    EXPECT_EQ(PartialLine(r.Call, r.V), r.Dmoj) << r.Name;
    EXPECT_EQ(EjudgeScoreText(r.Call, r.V), r.Ejudge) << r.Name;
  }
  // Without --score nothing is accepted but ok, and no score.txt is written.
  Protocol plain = Points({"--judge=kattis"});
  EXPECT_EQ(ScoreFileText(plain, Of(ResultOk)), "");
  EXPECT_EQ(ProtocolExitCode(plain, Of(ResultPc + 2), false), 43);
  EXPECT_EQ(ProtocolExitCode(plain, Of(ResultWa), false), 43);
}

TEST(Scores, ScaledAndReducedExactly) {
  // The points are the distance from ResultPc, so ResultPc + 100 earns 100 of 2000, which reduces
  // to 1/20.
  Protocol call = Points({"--judge=dmoj"}, [](VerdictCode code) { return code - ResultPc; }, 2000);
  // The greatest maximum that ReadEjudgeScoring takes. One point of 2000 is then 499999.9995 and
  // two are 999999.999, both a hair below the next whole number, so rounding to nearest would
  // show.
  call.EjudgeMaxScore = 999999999;
  EXPECT_EQ(PartialLine(call, Of(ResultPc + 100)), "partial 1/20\n");
  EXPECT_EQ(PartialLine(call, Of(ResultPc + 3)), "partial 1/1000\n");  // 3/2000, in thousandths
  EXPECT_EQ(EjudgeScoreText(call, Of(ResultPc + 1)), "499999");  // rounded down
  EXPECT_EQ(EjudgeScoreText(call, Of(ResultPc + 2)), "999999");
  EXPECT_EQ(ScoreLine(call, Of(ResultPc + 1)), "0.000500\n");
}

TEST(ReadEjudgeScoring, TakesAMaximumOfDigitsOnly) {
  struct Row {
    const char* Scoring;
    const char* Maximum;
    // In order: scoring is on, the maximum is unset, the maximum is unusable, and the maximum
    // itself, which is 0 in either bad case.
    EjudgeScoring Read;
  };
  // Scoring is off when its value is unset, empty or "0", and then the maximum is not looked at.
  // When it is on, an unset maximum and a malformed one raise different flags. Nine digits are the
  // limit: 999999999 is taken, 1000000000 is not.
  const Row rows[] = {
      {nullptr, "7", {}},
      {"", "7", {}},
      {"0", nullptr, {}},
      {"1", "7", {true, false, false, 7}},
      {"yes", "0", {true, false, false, 0}},
      {"1", "999999999", {true, false, false, 999999999}},
      {"1", nullptr, {true, true, false, 0}},
      {"1", "", {true, false, true, 0}},
      {"1", "1000000000", {true, false, true, 0}},
      {"1", "-1", {true, false, true, 0}},
      {"1", "+1", {true, false, true, 0}},
      {"1", "1 ", {true, false, true, 0}},
      {"1", "0x10", {true, false, true, 0}},
  };
  for (const Row& r : rows)
    EXPECT_EQ(ReadEjudgeScoring(r.Scoring, r.Maximum), r.Read)
        << (r.Scoring ? r.Scoring : "unset") << " " << (r.Maximum ? r.Maximum : "unset");
}

TEST(VerdictLine, IsTheLabelAndTheComment) {
  EXPECT_EQ(VerdictLine(DecideVerdict(ResultOk, "", true)), "ok");
  EXPECT_EQ(VerdictLine(Of(ResultWa)), ShortString(Cp866<"WA Неверный ответ c">));
  // The label and 255 more bytes exceed what a ShortString holds, so the end of the comment is
  // lost and the label stays.
  ShortString line = VerdictLine(DecideVerdict(ResultWa, std::string(255, 'x'), true));
  EXPECT_EQ(line.size(), 255u);
  // Index 254 is the last byte kept; an x there shows that the line is filled with the comment up
  // to its limit.
  EXPECT_EQ(line[254], 'x');
}

TEST(UsageMessage, ClassicTextUnlessOptionsWereGiven) {
  // The line ends in "\n\r", in this order, and the messages are compared byte by byte.
  const std::string head = std::string(Cp866<"Тестирующая программа должна вызываться со следующими параметрами:">) + "\n\r";
  // The folder is dropped from the program's path, whether written with backslashes as here or
  // with slashes as below.
  EXPECT_EQ(UsageMessage("C:\\T\\CHECK.EXE", Protocol{}),
            head + "CHECK.EXE <input file> <output file> <answer file> [<result file>]");
  Protocol cms;
  cms.System = JudgeSystem::Cms;
  // With options given, the message shows the call of the chosen system and adds a line of
  // options; a default Protocol gets the classic text alone.
  cms.OptionsGiven = true;
  EXPECT_EQ(UsageMessage("/bin/check", cms),
            head + "check --judge=cms <input file> <answer file> <output file>\n\r"
                   "--judge=classic|ejudge|kattis|cms|dmoj --encoding=cp866|utf-8 --help");
  // The faulty argument and the reason come before the usage text, parted by ": " and ". ".
  EXPECT_EQ(UsageMessage("check", Protocol{}, "--help", Cp866<"после имён файлов">),
            "--help: " + std::string(Cp866<"после имён файлов. ">) + head +
                "check <input file> <output file> <answer file> [<result file>]");
  // The faulty argument comes whole as far as it fits; the usage text is cut after it.
  ShortString cut = UsageMessage("check", cms, "--encoding=" + std::string(200, 'x'), Cp866<"неверное значение">);
  EXPECT_EQ(cut.size(), 255u);
  // The argument takes 11 + 200 bytes, ": " 2 and the reason with its ". " 19, in CP866 one byte a
  // letter. That makes 232, so 255 - 232 = 23 bytes of the usage text remain.
  EXPECT_EQ(cut.View(), "--encoding=" + std::string(200, 'x') + ": " +
                            std::string(Cp866<"неверное значение. ">) + head.substr(0, 23));
}

// A name that the 255-byte limit cut ends its field of the result file, or the comment of a tool's
// message, not the whole text written: there its head is kept, cut back to a character's start.
TEST(Utf8Texts, ANameTheLimitCutEndsItsField) {
  const std::string a249(249, 'a');
  // The whole name, as it was before any cut; the texts written must find its shortened head in
  // the comment.
  const std::string names[] = {a249 + "жж.txt"};
  // The comment mixes encodings: "Файл " is 5 bytes of CP866 and the name is UTF-8. Of the name's
  // 257 bytes 250 fit beside it: the 249 letters a and the first byte of a two-byte ж.
  Verdict v = DecideVerdict(ResultWa, ShortString(Cp866<"Файл ">) + ShortString(a249 + "жж.txt"), true);
  // The half ж is dropped rather than written as a broken character, and the line end after the
  // field is still there.
  EXPECT_EQ(ResultFileText(v, TextEncoding::Utf8, names),
            ".Result Number = 1\r\n.Result Description = WA Неверный ответ\r\n.Check Comments = Файл " +
                a249 + "\r\n");
  EXPECT_EQ(OutwardText(v.Comment.View(), TextEncoding::Utf8, names), "Файл " + a249);
}

}  // namespace
