// The example checker examples/wordlist, built out of this tree against the installed package,
// under every testing system's call and in both encodings. It has no code of its own for any
// protocol or encoding: each row pins what the library gives it, on every channel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "harness.h"

namespace {

using e2e::Case;
using e2e::File;

// Turns compact rows into end-to-end cases for the wordlist program and hands them to the harness
// as two tables: console and result-file calls, then ejudge, kattis and cms calls. A Test gives
// the files and a Channels what must come out; Row joins the two, takes the command line from
// Arguments and sends the contestant's output to out.txt or, for kattis, to standard input. The
// order of the enumerators matters: Arguments and Row use <= ResultFile to tell the classic calls
// from those that carry --judge=, so a new classic call must stand before Ejudge.
enum class Call { Console, ResultFile, Ejudge, Kattis, Cms };

// The files of a test in one encoding: CP866 (the harness turns the UTF-8 letters written here
// into CP866 bytes) or UTF-8 (written as they are).
struct Test {
  std::string Input;
  std::string Answer;
  std::optional<std::string> Output;  // nullopt: the output file is missing
  // Has to agree with the encoding the call reads, because nothing derives one from the other: a
  // kattis row with no option sets true, a console row with no option leaves false.
  bool Utf8 = false;
};

// Every channel of a run; texts as written, in UTF-8, or in CP866 in a classic CP866 run.
struct Channels {
  int Exit;
  std::string Stdout;
  std::string Stderr;
  // The defaults let a row list only its exit code and two streams. Initialization goes by
  // position, so a row that sets Result must give Feedback first.
  std::optional<std::string> Feedback = std::nullopt;  // fb/judgemessage.txt
  std::optional<std::string> Result = std::nullopt;    // res.txt
};

// Fills the Feedback place in the result-file rows, so that the text after it lands in Result.
const std::optional<std::string> None = std::nullopt;

// Four different words, "мама" and "Мама" being one.
const std::string Words = "Мама мыла раму\r\nмама мыла Раму snow\r\n";
// The jury's count for Words: мама, мыла, раму, snow. Rows put 3, 5 or x in its place to make the
// check itself fail.
const std::string Four = "4\r\n";

// The optional keeps a missing file apart from an empty one, and the verdicts differ: std::nullopt
// gives PE naming out.txt, while "" gives WA naming Мама, the first word not found.
Test Cp866Test(std::optional<std::string> output, std::string answer = Four) {
  return {Words, std::move(answer), std::move(output), false};
}
Test Utf8Test(std::optional<std::string> output, std::string answer = Four) {
  return {Words, std::move(answer), std::move(output), true};
}

// The command line of a call after argument 0; encoding is the option given, or "" for none.
std::vector<std::string> Arguments(Call call, const std::string& encoding) {
  // The order of the names differs by system: ejudge takes the output before the answer, cms the
  // answer before the output, and kattis has no output name at all, only the folder fb in third
  // place.
  std::vector<std::string> args;
  switch (call) {
    case Call::Console: args = {"in.txt", "out.txt", "ans.txt"}; break;
    case Call::ResultFile: args = {"in.txt", "out.txt", "ans.txt", "res.txt"}; break;
    case Call::Ejudge: args = {"--judge=ejudge", "in.txt", "out.txt", "ans.txt"}; break;
    case Call::Kattis: args = {"--judge=kattis", "in.txt", "ans.txt", "fb"}; break;
    case Call::Cms: args = {"--judge=cms", "in.txt", "ans.txt", "out.txt"}; break;
  }
  // The encoding option comes first, or after --judge= where there is one.
  if (!encoding.empty()) args.insert(args.begin() + (call <= Call::ResultFile ? 0 : 1), encoding);
  return args;
}

Case Row(std::string name, Call call, std::string encoding, const Test& test, Channels expected) {
  // The folder fb is listed for every call, though only the kattis arguments name it. The output
  // is added below, since not every call has it as a file.
  std::vector<File> files = {{"in.txt", test.Input, test.Utf8},
                             {"ans.txt", test.Answer, test.Utf8},
                             {"fb", "", false, true}};
  // Stays nullopt except under kattis, where a missing output becomes empty input, as a stream
  // cannot be absent. These bytes carry no encoding flag as a File does, so CP866 text is
  // converted here.
  std::optional<std::string> stdinBytes;
  if (call == Call::Kattis)
    stdinBytes = test.Utf8 ? test.Output.value_or("") : e2e::ToCp866(test.Output.value_or(""));
  else if (test.Output)
    files.push_back({"out.txt", *test.Output, test.Utf8});

  // The encoding of the texts does not simply follow that of the files: ejudge, kattis and cms
  // rows expect UTF-8 texts even with CP866 files. Only a classic call without the UTF-8 option,
  // so also one with "", expects CP866.
  bool cp866Texts = call <= Call::ResultFile && encoding != "--encoding=utf-8";
  Case c{std::move(name), "wordlist", Arguments(call, encoding), std::move(files),
         expected.Exit, std::move(expected.Stdout)};
  c.Stderr = std::move(expected.Stderr);
  c.Stdin = std::move(stdinBytes);
  // Copied, not moved: the next statement still needs expected.Result for res.txt.
  c.Result = expected.Result;  // what the harness compares when res.txt is the fourth argument
  // Both files are listed for every call, so a row that sets neither still passes nullopt for
  // each.
  c.Written = {{"fb/judgemessage.txt", std::move(expected.Feedback)},
               {"res.txt", std::move(expected.Result)}};
  c.Utf8Texts = !cp866Texts;
  return c;
}

const std::string Cp866 = "--encoding=cp866";
// Row compares its encoding with this same text, written out there, so the two spellings must
// change together.
const std::string Utf8 = "--encoding=utf-8";
// One byte over the 255 that a word may have, so it brings the PE verdict. Like the other
// constants above the tables, it must be defined before them, because Row reads it while they are
// being initialized.
const std::string LongWord(256, 'a');

// Console runs exit with 0, 1, 2 or 5 for ok, WA, PE and failure. With a result file the verdicts
// all exit with 0 and leave the console empty; only a failure keeps 5 and prints there. A wrong
// jury count outranks the contestant's faults: "snow" alone lacks three words, yet with the answer
// 3 the run is a failure, not WA.
const std::vector<Case> Classic = {
    Row("ok in any order and letter case", Call::Console, "", Cp866Test("SNOW\r\nраму МАМА Мыла\r\n"),
        {0, "ok  \r\n", ""}),
    Row("a missing word is named as the input first wrote it", Call::Console, Cp866,
        Cp866Test("мама мыла\n"), {1, "WA Неверный ответ Нет слова раму \r\n", ""}),
    Row("an extra word is named as the output wrote it", Call::Console, "",
        Cp866Test("мама мыла раму Рама snow"), {1, "WA Неверный ответ Лишнее слово Рама \r\n", ""}),
    Row("a word listed twice in another case", Call::Console, "",
        Cp866Test("мама мыла МАМА раму snow"), {1, "WA Неверный ответ Повторилось слово МАМА \r\n", ""}),
    Row("an empty output misses the first word", Call::Console, "", Cp866Test(""),
        {1, "WA Неверный ответ Нет слова Мама \r\n", ""}),
    Row("a word of 256 bytes", Call::Console, "", Cp866Test("snow " + LongWord),
        {2, "PE Неверный формат вывода Слишком длинная строка во входном файле \r\n", ""}),
    Row("a missing output file", Call::Console, "", Cp866Test(std::nullopt),
        {2, "PE Неверный формат вывода Отсутствует файл out.txt \r\n", ""}),
    Row("the jury's count is wrong", Call::Console, "", Cp866Test("snow", "3\r\n"),
        {5, "ОШИБКА Жюри насчитало другое число слов \r\n", ""}),
    Row("console texts in UTF-8", Call::Console, Utf8, Utf8Test("мама мыла"),
        {1, "WA Неверный ответ Нет слова раму \r\n", ""}),
    Row("a character CP866 lacks is a word of its own", Call::Console, Utf8,
        Utf8Test("мама мыла раму snow café"), {1, "WA Неверный ответ Лишнее слово caf■ \r\n", ""}),
    Row("a byte-order mark is skipped", Call::Console, Utf8,
        Utf8Test("\xEF\xBB\xBFмама мыла раму snow"), {0, "ok  \r\n", ""}),
    Row("a malformed jury file is a failure naming it", Call::Console, Utf8,
        {"мама \xD0", Four, "мама", true},
        {5, "ОШИБКА Символ UTF-8 неверен (in.txt) \r\n", ""}),
    Row("result file: ok", Call::ResultFile, "", Cp866Test("snow раму мыла мама"),
        {0, "", "", None,
         ".Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = \r\n"}),
    Row("result file: WA", Call::ResultFile, Cp866, Cp866Test("snow раму мыла"),
        {0, "", "", None,
         ".Result Number = 1\r\n.Result Description = WA Неверный ответ\r\n"
         ".Check Comments = Нет слова Мама\r\n"}),
    Row("result file: PE", Call::ResultFile, "", Cp866Test(LongWord),
        {0, "", "", None,
         ".Result Number = 2\r\n.Result Description = PE Неверный формат вывода\r\n"
         ".Check Comments = Слишком длинная строка во входном файле\r\n"}),
    Row("result file: a failure goes to the console", Call::ResultFile, "",
        Cp866Test("snow", "x\r\n"),
        {5, "ОШИБКА Вместо \"x\" ожидалось целое число (ans.txt) \r\n", "", None, None}),
    Row("result file in UTF-8", Call::ResultFile, Utf8, Utf8Test("мама мыла раму snow snow"),
        {0, "", "", None,
         ".Result Number = 1\r\n.Result Description = WA Неверный ответ\r\n"
         ".Check Comments = Повторилось слово snow\r\n"}),
};
E2E_TABLE(Classic_, Classic);

// The same verdicts under each system's codes: ejudge 0, 5, 4 and 6 for ok, WA, PE and failure;
// kattis 42, 43, 43 and 1; cms 0 with a score, or 1 with none on failure. Lines end in a bare LF
// without the classic trailing space. With no encoding option, kattis rows supply UTF-8 files,
// while ejudge and cms rows supply CP866.
const std::vector<Case> Systems = {
    Row("ejudge: ok", Call::Ejudge, "", Cp866Test("мама мыла раму snow"), {0, "ok\n", ""}),
    Row("ejudge: WA", Call::Ejudge, "", Cp866Test("мама мыла раму"),
        {5, "WA Неверный ответ Нет слова snow\n", ""}),
    Row("ejudge: PE", Call::Ejudge, Utf8, Utf8Test(LongWord),
        {4, "PE Неверный формат вывода Слишком длинная строка во входном файле\n", ""}),
    Row("ejudge: failure in UTF-8 files", Call::Ejudge, Utf8, Utf8Test("snow", "5\r\n"),
        {6, "ОШИБКА Жюри насчитало другое число слов\n", ""}),
    Row("kattis: ok, UTF-8 with no option", Call::Kattis, "", Utf8Test("МАМА мыла раму SNOW"),
        {42, "", "", "ok\n"}),
    Row("kattis: WA in CP866 files", Call::Kattis, Cp866, Cp866Test("мама мыла раму snow рама"),
        {43, "", "", "WA Неверный ответ Лишнее слово рама\n"}),
    Row("kattis: PE", Call::Kattis, "", Utf8Test("snow " + LongWord),
        {43, "", "", "PE Неверный формат вывода Слишком длинная строка во входном файле\n"}),
    Row("kattis: failure also on standard error", Call::Kattis, Cp866, Cp866Test("snow", "3\r\n"),
        {1, "", "ОШИБКА Жюри насчитало другое число слов\n",
         "ОШИБКА Жюри насчитало другое число слов\n"}),
    Row("cms: ok", Call::Cms, "", Cp866Test("мама мыла раму snow"), {0, "1.0\n", "ok\n"}),
    Row("cms: WA scores nothing", Call::Cms, Utf8, Utf8Test("мама Мама"),
        {0, "0.0\n", "WA Неверный ответ Повторилось слово Мама\n"}),
    Row("cms: a missing output scores nothing", Call::Cms, "", Cp866Test(std::nullopt),
        {0, "0.0\n", "PE Неверный формат вывода Отсутствует файл out.txt\n"}),
    Row("cms: failure", Call::Cms, Utf8, Utf8Test("snow", "5\r\n"),
        {1, "", "ОШИБКА Жюри насчитало другое число слов\n"}),
};
E2E_TABLE(Systems_, Systems);

// The programs checklib_add_checker built for one system each, called as that system calls them:
// with no option, the files in UTF-8.
Case BuiltFor(std::string program, Case c) {
  c.Program = std::move(program);
  std::erase_if(c.Args, [](const std::string& a) { return a.starts_with("--judge="); });
  return c;
}

const std::vector<Case> BuiltForEachSystem = {
    BuiltFor("wordlist-ejudge", Row("ejudge program: ok", Call::Ejudge, "", Utf8Test("мама мыла раму snow"),
                                    {0, "ok\n", ""})),
    BuiltFor("wordlist-ejudge", Row("ejudge program: WA", Call::Ejudge, Utf8, Utf8Test("мама мыла раму"),
                                    {5, "WA Неверный ответ Нет слова snow\n", ""})),
    BuiltFor("wordlist-kattis", Row("kattis program: ok", Call::Kattis, "", Utf8Test("МАМА мыла раму SNOW"),
                                    {42, "", "", "ok\n"})),
    BuiltFor("wordlist-kattis", Row("kattis program: WA", Call::Kattis, "", Utf8Test("мама мыла раму snow рама"),
                                    {43, "", "", "WA Неверный ответ Лишнее слово рама\n"})),
    BuiltFor("wordlist-cms", Row("cms program: ok", Call::Cms, "", Utf8Test("мама мыла раму snow"),
                                 {0, "1.0\n", "ok\n"})),
    BuiltFor("wordlist-cms", Row("cms program: WA", Call::Cms, "", Utf8Test("мама Мама"),
                                 {0, "0.0\n", "WA Неверный ответ Повторилось слово Мама\n"})),
};
E2E_TABLE(BuiltFor_, BuiltForEachSystem);

// The example reads the answer file as the jury's data only: a reference output as the answer is
// refused, never judged as if the option were absent.
const std::string UsageHead =
    "ОШИБКА --answer=reference: не поддерживается программой. Тестирующая программа должна "
    "вызываться со следующими параметрами:\n\rwordlist ";
// Argument 0 is the bare name, which the usage text shows, on every system.
Case Named(Case c) {
  c.Argv0 = "wordlist";
  return c;
}
const std::vector<Case> Unsupported = {
    Named(Row("--answer=reference is refused", Call::Console, "--answer=reference",
        Cp866Test("мама мыла раму snow"),
        {5, UsageHead + "<input file> <output file> <answer file> [<result file>]\n\r"
                        "--judge=classic|ejudge|kattis|cms|dmoj --exit-codes=OK,WA,PE,PC,FAIL ", ""})),
    Named(Row("kattis: --answer=reference is refused", Call::Kattis, "--answer=reference",
        Utf8Test("мама мыла раму snow"),
        {1, "",
         UsageHead + "--judge=kattis <input file> <answer file> <feedback dir> < <output file>\n\r"
                     "--judge=classic|ejudge|kattis|cms|dmoj --encodi\n",
         UsageHead + "--judge=kattis <input file> <answer file> <feedback dir> < <output file>\n\r"
                     "--judge=classic|ejudge|kattis|cms|dmoj --encodi\n"})),
};
E2E_TABLE(Unsupported_, Unsupported);

// The cms program of a build that set CHECKERS_CMS_DEFAULTS="--judge=cms": CP866 files under cms
// with no option (the verdict line stays UTF-8, as cms shows it). Run only against that build,
// which WORDLIST_CMS_CP866 names.
const std::vector<Case> CmsBuiltInOverridden = {
    BuiltFor("wordlist-cms", Row("cms program, CP866 built in: ok", Call::Cms, "", Cp866Test("мама мыла раму snow"),
                                 {0, "1.0\n", "ok\n"})),
    BuiltFor("wordlist-cms", Row("cms program, CP866 built in: WA", Call::Cms, "", Cp866Test("мама Мама"),
                                 {0, "0.0\n", "WA Неверный ответ Повторилось слово Мама\n"})),
};
class CmsBuiltInOverridden_ : public testing::TestWithParam<Case> {};
TEST_P(CmsBuiltInOverridden_, Runs) {
  if (std::getenv("WORDLIST_CMS_CP866") == nullptr) GTEST_SKIP() << "not the build with cms in CP866";
  std::string report = e2e::RunCase(GetParam());
  if (report.starts_with(e2e::Skipped)) GTEST_SKIP() << report.substr(e2e::Skipped.size());
  EXPECT_EQ(report, "");
}
INSTANTIATE_TEST_SUITE_P(Cases, CmsBuiltInOverridden_, testing::ValuesIn(CmsBuiltInOverridden),
                         [](const testing::TestParamInfo<Case>& row) { return e2e::TestName(row.param.Name); });

}  // namespace
