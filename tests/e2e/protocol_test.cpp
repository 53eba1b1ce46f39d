// Both programs under each testing system's call: the leading options, the order of the file
// arguments, the output on standard input (a file or a pipe), and every channel of the verdict:
// the exit code, standard output, standard error, the feedback file and the result file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "checkers_version.h"
#include "harness.h"

namespace {

using e2e::Case;
using e2e::File;

// What a run leaves on each channel. Texts are compared as written: UTF-8, or CP866 (Cp866Texts).
struct Channels {
  // Reaches the case as it stands. In classic, a partial answer exits with 6 plus its points, so
  // PC3 is 9 and a PC without points is 6, unless --exit-codes gives one code for all of them.
  int Exit;
  // Exact text with its line end, which tells the protocols apart: classic's console line ends in
  // a space and CRLF, the others' in a bare LF. An empty string expects silence.
  std::string Stdout;
  std::string Stderr;
  // An empty optional expects that the file is not there after the run, which differs from an
  // empty string, a file with no bytes. The same holds for Result.
  std::optional<std::string> Feedback;  // fb/judgemessage.txt
  std::optional<std::string> Result;    // res.txt
  // Row hands the opposite of this to the case as Utf8Texts. Classic rows set it unless they pass
  // --encoding=utf-8, because classic writes in the encoding of the files; under the other systems
  // the texts are UTF-8 even when the files are CP866. It stands last, with a default, so that
  // those rows can leave it out.
  bool Cp866Texts = false;
};

// Stands for a file that must not exist. It is a full optional and not a bare nullopt, so it fits
// both Channels and the name and bytes pairs of Written.
const std::optional<std::string> None = std::nullopt;

// The numbers fit the product 12*34 read from the units up: 2*4 = 8, 1*4 + 2*3 = 10, 1*3 = 3, and
// 8 + 10*10 + 3*100 = 408. The pair 21*43 gives the same three sums in reverse order, which is why
// rows use it as a wrong answer.
const std::string FactorInput = "8 10 3\n";
// The first line is the number of solutions. Rows that need a failure of the check pass "0\n408\n"
// instead: the output then holds one solution where the jury has none, and the checker blames the
// jury's file, not the contestant.
const std::string FactorAnswer = "1\n408\n";

// Each file is given as a UTF-8 literal and written in CP866, as its third field is left false.
// The folder fb is made for every system, so that a row can also show that a run outside kattis
// leaves no judgemessage.txt in it.
std::vector<File> FactorFiles(std::string out, std::string ans = FactorAnswer) {
  return {{"in.txt", FactorInput}, {"out.txt", std::move(out)}, {"ans.txt", std::move(ans)},
          {"fb", "", false, true}};
}

// Three statements and the answer for A&B over them.
const std::string Weather = "Утверждения\r\nA идет дождь\r\nB дует ветер\r\nC Вася () пойдет в кино\r\n";
// The count of statements, the expected first line of the output, then the truth table. A changes
// fastest and C slowest, so the row numbers counted from 0 are A + 2B + 4C: A&B is true in row 3
// (A and B) and in row 7 (all three).
const std::string AndAnswer = "3\r\nОтвет\r\n0 0 0 1 0 0 0 1\r\n";

// Each of the three lines is judged as one item of the answer, and a verdict names the items that
// passed. "Нет" with A&B and a right reading fails only the first item and gives PC3. An empty
// reading still leaves its line in place, empty, so the output keeps three lines.
std::string Output(const std::string& first, const std::string& formula, const std::string& reading) {
  return first + "\r\n" + formula + "\r\n" + reading + "\r\n";
}

// The same layout as FactorFiles, with the weather statements as input. AndAnswer expects "Ответ"
// on the first line and the table of A&B, so an output is fully right when it has that word, an
// equivalent formula and a reading that fits it.
std::vector<File> FormulaFiles(std::string out, std::string ans = AndAnswer) {
  return {{"in.txt", Weather}, {"out.txt", std::move(out)}, {"ans.txt", std::move(ans)},
          {"fb", "", false, true}};
}

// Turns one set of expected channels into a harness case. Helpers that add to Written or change an
// entry have to run on its result, because Row assigns the whole list and knows nothing of earlier
// entries.
Case Row(std::string name, std::string program, std::vector<std::string> args,
         std::vector<File> files, Channels expected) {
  Case c{std::move(name), std::move(program), std::move(args), std::move(files),
         expected.Exit, std::move(expected.Stdout)};
  // Set for every row, also when empty, so an unexpected line on standard error fails the row.
  c.Stderr = std::move(expected.Stderr);
  // All three files a checker may write are listed in every row, so a verdict sent to a wrong
  // channel is noticed even where the row is about something else. score.txt is expected to be
  // missing; a case that wants it otherwise edits the second entry, so the order here matters.
  c.Written = {{"fb/judgemessage.txt", std::move(expected.Feedback)},
               {"fb/score.txt", None},
               {"res.txt", std::move(expected.Result)}};
  // The switch covers the texts a run prints and the files in Written, not the files it reads:
  // those carry their own encoding mark.
  c.Utf8Texts = !expected.Cp866Texts;
  return c;
}

// A kattis call: the output file's bytes come on standard input, as a file or through a pipe.
Case Kattis(std::string name, std::string program, std::vector<File> files, Channels expected,
            bool pipe = false, std::vector<std::string> extra = {}) {
  // Stays empty when the files hold no out.txt, and the checker then gets an empty standard input.
  // The row with the missing input file relies on this: it expects the failure about in.txt,
  // whatever the output is.
  std::string out;
  for (auto it = files.begin(); it != files.end(); ++it) {
    if (it->Name != "out.txt") continue;
    // Copied before the erase, which destroys the element.
    out = it->Bytes;
    files.erase(it);
    // The erase makes the iterator invalid, so the loop must not go round again.
    break;
  }
  // The encoding is named because kattis reads UTF-8 by default, while these files are CP866. The
  // output file has no argument of its own here: the answer comes second and the feedback folder
  // third.
  std::vector<std::string> args = {"--judge=kattis", "--encoding=cp866", "in.txt", "ans.txt", "fb"};
  // Extra arguments go after the folder, where kattis reads only a few options and ignores the
  // rest.
  args.insert(args.end(), extra.begin(), extra.end());
  Case c = Row(std::move(name), std::move(program), std::move(args), std::move(files),
               std::move(expected));
  c.Stdin = e2e::ToCp866(out);  // the files are CP866 whatever the texts are
  // With a file the checker can go back and read again; with a pipe it has to keep what it read.
  // Rows run both ways to cover the two paths.
  c.StdinPipe = pipe;
  return c;
}

// A row whose texts show the program's name: argument 0 is that bare name, as a runner in front of
// the program (which would show the file's own name) needs to be told.
Case ShowsName(Case c) {
  c.Argv0 = c.Program;
  return c;
}

// The 66 characters that open a usage failure. Classic's console line stops at 261 bytes, so
// expected texts may end in mid-word and without the usual space and CRLF. For --encoding=latin1:
// 45 up to here, 66, 2 for the line break, 68 of call, 2, then 38 + 1 + 29 + 1 of options leave 9,
// "--encodin". A change of length in any part moves the cut. These strings must stay above the
// tables, since objects of one source file are initialised in the order they are defined.
const std::string Usage = "Тестирующая программа должна вызываться со следующими параметрами:";
// The options that classic and ejudge take, and those that kattis takes, as usage texts list them.
const std::string Options =
    "--judge=classic|ejudge|kattis|cms|dmoj --exit-codes=OK,WA,PE,PC,FAIL --encoding=cp866|utf-8 --help";
// Differs from the list above in two places: --exit-codes is missing, as kattis refuses it, and
// --score is added, which no other system takes.
const std::string KattisOptions =
    "--judge=classic|ejudge|kattis|cms|dmoj --encoding=cp866|utf-8 --score --help";

// Compared character by character, so the padding that lines up the right column is part of the
// expected text.
const std::string HelpBody =
    "Параметры, перед именами файлов (у kattis --encoding=, --answer= и --score и после папки):\n"
    "  --judge=classic|ejudge|kattis|cms|dmoj\n"
    "                                     система, которая вызывает программу (classic)\n"
    "  --exit-codes=OK,WA,PE,PC,FAIL      только classic и ejudge: коды завершения, от 0 до 255;\n"
    "                                     с файлом результата меняется только код ошибки\n"
    "  --encoding=cp866|utf-8             кодировка читаемых файлов (cp866, для kattis utf-8)\n"
    "  --answer=jury|reference            файл ответа: данные жюри (jury) или эталонный\n"
    "                                     вывод, из которого они выводятся (reference)\n"
    "  --score                            только kattis: ok, частичный ответ и WA программы с\n"
    "                                     баллами приняты (42), число баллов в score.txt\n"
    "  --help                             эта справка\n"
    "  --version                          версия программы\n"
    "Вызов и коды завершения: ok, WA, PE, PC, ошибка проверки\n";
// Under each call stand its exit codes in the order the line before announces: ok, WA, PE, PC,
// failure of the check. The rows below hold the checkers to the same numbers, for example 5 for
// both WA and PC under ejudge and 6 for a failure.
const std::string HelpSystems =
    "  factorcheck <input file> <output file> <answer file> [<result file>]\n"
    "    0 1 2 6 5\n"
    "  factorcheck --judge=ejudge <input file> <output file> <answer file>\n"
    "    0 5 4 5 6\n"
    "  factorcheck --judge=kattis <input file> <answer file> <feedback dir> < <output file>\n"
    "    42 43 43 43 1\n"
    "  factorcheck --judge=cms <input file> <answer file> <output file>\n"
    "    0 0 0 0 1\n"
    "  factorcheck --judge=dmoj <input file> <output file> <answer file>\n"
    "    0 1 2 7 3\n"
    "  classic: PC - это 6 + баллы, с файлом результата 0 или ошибка 5.\n"
    "  ejudge: вердикт в стандартный вывод; с EJUDGE_SCORING_CHECKER балл от 0 до\n"
    "    EJUDGE_MAX_SCORE в стандартный вывод, вердикт в стандартный поток ошибок.\n"
    "  kattis: вердикт в judgemessage.txt, ошибка и в стандартный поток ошибок;\n"
    "    из аргументов после папки читаются только --encoding=, --answer= и --score.\n"
    "  cms: балл от 0.0 до 1.0 в стандартный вывод, вердикт в стандартный поток\n"
    "    ошибок, четвертый аргумент batch или outputonly не читается.\n"
    "  dmoj: вердикт в стандартный вывод, PC с баллами - 7 и \"partial K/M\" в\n"
    "    стандартный поток ошибок, PC без баллов - 1.\n"
    "  Тексты в UTF-8, кроме classic, где они в кодировке файлов.\n";
// One text serves both help rows: the classic run prints it in CP866 and the kattis run in UTF-8,
// so it may hold only characters that CP866 has.
const std::string Help =
    "factorcheck [<options>] <input file> <output file> <answer file> [<result file>]\n" + HelpBody +
    HelpSystems;

// The codes 10 to 14 stand for ok, WA, PE, PC and failure in that order, and none of them is a
// default, so a row cannot pass by accident. The formula row would exit with 9 for its PC3 without
// the option and exits with 13 with it. With a result file, verdicts exit with 0 and go to
// res.txt, while a failure goes to the console with code 14 and leaves no res.txt.
const std::vector<Case> Classic = {
    ShowsName(Row("help in CP866, exit 0", "factorcheck", {"--help"}, {},
        {0, Help, "", None, None, true})),
    ShowsName(Row("help in the texts' encoding, whatever else is given", "factorcheck",
        {"--judge=kattis", "--help", "in.txt"}, {}, {0, Help, "", None, None})),
    Row("exit codes replaced in console mode: ok", "factorcheck",
        {"--exit-codes=10,11,12,13,14", "in.txt", "out.txt", "ans.txt"}, FactorFiles("12*34=408\n"),
        {10, "ok  \r\n", "", None, None, true}),
    Row("exit codes replaced: WA", "factorcheck",
        {"--exit-codes=10,11,12,13,14", "in.txt", "out.txt", "ans.txt"}, FactorFiles(""),
        {11, "WA Неверный ответ Найдены не все решения \r\n", "", None, None, true}),
    Row("exit codes replaced: PE", "factorcheck",
        {"--exit-codes=10,11,12,13,14", "in.txt", "out.txt", "ans.txt"}, FactorFiles("1234=408"),
        {12, "PE Неверный формат вывода Нет знака умножения в строке \r\n", "", None, None, true}),
    Row("exit codes replaced: PC takes one code whatever the points", "formulacheck",
        {"--exit-codes=10,11,12,13,14", "in.txt", "out.txt", "ans.txt"},
        FormulaFiles(Output("Нет", "A&B", "идет дождь и дует ветер")),
        {13, "PC3 Частично верный ответ Прошли только второй и третий пункт \r\n", "", None, None,
         true}),
    Row("exit codes replaced: failure", "factorcheck",
        {"--exit-codes=10,11,12,13,14", "in.txt", "out.txt", "none.txt"}, FactorFiles("12*34=408\n"),
        {14, "ОШИБКА Отсутствует файл none.txt \r\n", "", None, None, true}),
    Row("exit codes in result-file mode: a verdict exits with 0", "factorcheck",
        {"--exit-codes=10,11,12,13,14", "in.txt", "out.txt", "ans.txt", "res.txt"}, FactorFiles(""),
        {0, "", "", None,
         ".Result Number = 1\r\n.Result Description = WA Неверный ответ\r\n"
         ".Check Comments = Найдены не все решения\r\n",
         true}),
    Row("exit codes in result-file mode: only the failure's code changes", "factorcheck",
        {"--exit-codes=10,11,12,13,14", "none.txt", "out.txt", "ans.txt", "res.txt"},
        FactorFiles(""), {14, "ОШИБКА Отсутствует файл none.txt \r\n", "", None, None, true}),
    Row("texts in UTF-8 on the console", "factorcheck",
        {"--encoding=utf-8", "in.txt", "out.txt", "ans.txt"}, FactorFiles("12*34=408\n34*12=408\n"),
        {6, "PC Частично верный ответ Допущена перестановка сомножителей \r\n", "", None, None}),
    Row("texts in UTF-8 in the result file", "factorcheck",
        {"--judge=classic", "--encoding=utf-8", "in.txt", "out.txt", "ans.txt", "res.txt"},
        FactorFiles("12*34=409"),
        {0, "", "", None,
         ".Result Number = 1\r\n.Result Description = WA Неверный ответ\r\n"
         ".Check Comments = Неверное значение произведения\r\n"}),
    Row("a UTF-8 file name is written as given, never encoded twice", "factorcheck",
        {"--encoding=utf-8", "in.txt", "out.txt", "ответ.txt"}, FactorFiles("12*34=408\n"),
        {5, "ОШИБКА Отсутствует файл ответ.txt \r\n", "", None, None}),
    ShowsName(Row("usage with options lists them", "factorcheck", {"--encoding=utf-8", "in.txt"}, {},
        {5, "ОШИБКА " + Usage + "\n\rfactorcheck <input file> <output file> <answer file> "
                                "[<result file>]\n\r" + Options + " \r\n",
         "", None, None})),
    ShowsName(Row("a bad option value is the usage failure with the chosen codes", "factorcheck",
        {"--exit-codes=10,11,12,13,14", "--encoding=latin1", "in.txt", "out.txt", "ans.txt"},
        FactorFiles("12*34=408\n"),
        {14, "ОШИБКА --encoding=latin1: неверное значение. " + Usage +
             "\n\rfactorcheck <input file> <output file> <answer file> [<result file>]\n\r"
             "--judge=classic|ejudge|kattis|cms|dmoj --exit-codes=OK,WA,PE,PC,FAIL --encodin",
         "", None, None, true})),
    ShowsName(Row("an option given twice is the usage failure", "factorcheck",
        {"--judge=classic", "--judge=classic", "in.txt", "out.txt", "ans.txt"},
        FactorFiles("12*34=408\n"),
        {5, "ОШИБКА --judge=classic: дан дважды. " + Usage +
             "\n\rfactorcheck <input file> <output file> <answer file> [<result file>]\n\r"
             "--judge=classic|ejudge|kattis|cms|dmoj --exit-codes=OK,WA,PE,PC,FAIL --encoding=cp866|u",
         "", None, None, true})),
    ShowsName(Row("exit codes out of range", "factorcheck",
        {"--exit-codes=0,1,2,6,256", "in.txt", "out.txt", "ans.txt"}, FactorFiles("12*34=408\n"),
        {5, "ОШИБКА --exit-codes=0,1,2,6,256: неверное значение. " + Usage +
             "\n\rfactorcheck <input file> <output file> <answer file> [<result file>]\n\r"
             "--judge=classic|ejudge|kattis|cms|dmoj --exit-codes=OK,WA,PE,PC,FAIL --",
         "", None, None, true})),
    Row("an argument of another form is a file name", "factorcheck",
        {"--judge", "out.txt", "ans.txt"}, FactorFiles("12*34=408\n"),
        {5, "ОШИБКА Отсутствует файл --judge \r\n", "", None, None, true}),
    ShowsName(Row("an option after the first file name is the usage failure", "factorcheck",
        {"in.txt", "--judge=ejudge", "ans.txt"}, FactorFiles("12*34=408\n"),
        {5, "ОШИБКА --judge=ejudge: после имён файлов. " + Usage + "\n\rfactorcheck <input file> <output file> "
                                               "<answer file> [<result file>] \r\n",
         "", None, None, true})),
    ShowsName(Row("--help with a bad option is the usage failure", "factorcheck",
        {"--help", "--judge=pcms"}, {},
        {5, "ОШИБКА --judge=pcms: неверное значение. " + Usage +
             "\n\rfactorcheck <input file> <output file> <answer file> [<result file>]\n\r"
             "--judge=classic|ejudge|kattis|cms|dmoj --exit-codes=OK,WA,PE,PC,FAIL --encoding=cp8",
         "", None, None, true})),
    ShowsName(Row("--help given twice is the usage failure", "factorcheck", {"--help", "--help"}, {},
        {5, "ОШИБКА --help: дан дважды. " + Usage +
             "\n\rfactorcheck <input file> <output file> <answer file> [<result file>]\n\r"
             "--judge=classic|ejudge|kattis|cms|dmoj --exit-codes=OK,WA,PE,PC,FAIL --encoding=cp866|utf-8 --he",
         "", None, None, true})),
    ShowsName(Row("version on standard output, exit 0", "formulacheck", {"--version"}, {},
        {0, "formulacheck " CHECKERS_VERSION "\n", "", None, None, true})),
    ShowsName(Row("version whatever files follow, in every protocol", "factorcheck",
        {"--judge=kattis", "--version", "in.txt", "ans.txt", "feedback"}, {},
        {0, "factorcheck " CHECKERS_VERSION "\n", "", None, None})),
    ShowsName(Row("--help with --version is the usage failure", "factorcheck",
        {"--version", "--help"}, {},
        {5, "ОШИБКА --version: вместе с --help. " + Usage +
             "\n\rfactorcheck <input file> <output file> <answer file> [<result file>]\n\r"
             "--judge=classic|ejudge|kattis|cms|dmoj --exit-codes=OK,WA,PE,PC,FAIL --encoding=cp866|ut",
         "", None, None, true})),
};
E2E_TABLE(Classic_, Classic);

// The checkers never write over a file they read: an option written among the file names, which
// would make a jury file the result file, and a result or feedback file that is one of the files
// read under any of its names. Every file is left as it was.
Case Untouched(Case c) {
  // Links are skipped because their bytes are a target name and not content, and a folder has no
  // bytes to compare. The conversion assumes input files written in CP866, so a case with files
  // marked as UTF-8 must not pass through here unless they are plain ASCII.
  for (const File& f : c.Files)  // expected bytes are taken as CP866 texts unless Utf8Texts
    if (!f.Directory && f.Made == e2e::Node::Plain)
      c.Written.push_back({f.Name, c.Utf8Texts ? e2e::ToCp866(f.Bytes) : f.Bytes});
  // The entries are added behind the three that Row made. Wrapping a case before it gets further
  // files leaves those files out of the check.
  return c;
}

// The line is cut at 255 characters and still gets its LF, unlike the classic console line: 52 up
// to the common text, then 66, 2, 84 for the call, 2, 38 for --judge, 1 and the 10 of
// "--encoding". Two rows expect it on standard error, one of them also in judgemessage.txt.
const std::string KattisExitCodesRefused =
    "ОШИБКА --exit-codes=0,1,2,3,4: не для этой системы. " + Usage +
    "\n\rfactorcheck --judge=kattis <input file> <answer file> <feedback dir> < <output "
    "file>\n\r--judge=classic|ejudge|kattis|cms|dmoj --encoding\n";

// The name that follows is the one the checker would write to, spelled as on the command line or
// as joined from the feedback folder, so "./in.txt" keeps its prefix although the file read was
// called in.txt.
const std::string SameFile = "ОШИБКА Файл с результатом проверки совпадает с читаемым файлом ";

// The first row shows the danger: with "in.txt --judge=cms out.txt ans.txt" counted as four files,
// ans.txt would be the fourth, the result file, and the verdict would overwrite the jury's answer.
// The refusal therefore has to come before anything is opened for writing.
const std::vector<Case> NothingReadIsWritten = {
    Untouched(ShowsName(Row("an option among the file names is not taken for a file", "formulacheck",
        {"in.txt", "--judge=cms", "out.txt", "ans.txt"},
        FormulaFiles(Output("Ответ", "A&B", "идет дождь и дует ветер")),
        {5, "ОШИБКА --judge=cms: после имён файлов. " + Usage + "\n\rformulacheck <input file> <output file> "
                                            "<answer file> [<result file>] \r\n",
         "", None, None, true}))),
    Untouched(ShowsName(Row("--help in the result file's place", "factorcheck",
        {"in.txt", "out.txt", "ans.txt", "--help"}, FactorFiles("12*34=408\n"),
        {5, "ОШИБКА --help: после имён файлов. " + Usage + "\n\rfactorcheck <input file> <output file> <answer file> "
                                       "[<result file>] \r\n",
         "", None, None, true}))),
    Untouched(ShowsName(Row("kattis: an option in the feedback folder's place", "factorcheck",
        {"--judge=kattis", "in.txt", "ans.txt", "--encoding=utf-8"}, FactorFiles("12*34=408\n"),
        {1, "",
         "ОШИБКА --encoding=utf-8: после имён файлов. " + Usage +
             "\n\rfactorcheck --judge=kattis <input file> <answer file> <feedback dir> < <output "
             "file>\n\r--judge=classic|ejudge|kattis|cms|dmoj --encoding=cp866|u\n",
         None, None}))),
    Untouched(Row("the result file is the answer", "factorcheck",
        {"in.txt", "out.txt", "ans.txt", "ans.txt"}, FactorFiles("12*34=408\n"),
        {5, SameFile + "ans.txt \r\n", "", None, None, true})),
    Untouched(Row("the result file is the input by another name", "formulacheck",
        {"in.txt", "out.txt", "ans.txt", "./in.txt"},
        FormulaFiles(Output("Ответ", "A&B", "идет дождь и дует ветер")),
        {5, SameFile + "./in.txt \r\n", "", None, None, true})),
    [] {
      // Row already expects res.txt to be missing, which is wrong here, as the link stays after
      // the run. The entry is corrected below.
      Case c = Untouched(Row("the result file is a link to the output", "factorcheck", e2e::Four,
          FactorFiles("12*34=408\n"), {5, SameFile + "res.txt \r\n", "", None, None, true}));
      // For a link the second field is the file it points to. The name is res.txt because the
      // fourth argument of this call is the result file.
      c.Files.push_back({"res.txt", "out.txt", false, false, e2e::Node::Link});
      // The existing entry is changed and no second one added: two entries for one name would
      // contradict each other.
      for (auto& [name, bytes] : c.Written)
        if (name == "res.txt") bytes = "12*34=408\n";  // the output, read through the link
      return c;
    }(),
    Untouched(Row("a missing output with the answer as the result file", "factorcheck",
        {"in.txt", "none.txt", "ans.txt", "ans.txt"}, FactorFiles("12*34=408\n"),
        {5, SameFile + "ans.txt \r\n", "", None, None, true})),
    [] {
      // With "." as the feedback folder, judgemessage.txt of the working folder is both the answer
      // file and the file the verdict would go to. Row's own expectation for fb/judgemessage.txt
      // still holds, as there is no fb here.
      Case c = Untouched(Row("kattis: judgemessage.txt is the answer", "factorcheck",
          {"--judge=kattis", "in.txt", "judgemessage.txt", "."},
          {{"in.txt", FactorInput}, {"judgemessage.txt", FactorAnswer}},
          {1, "", "ОШИБКА Файл с результатом проверки совпадает с читаемым файлом ./judgemessage.txt\n",
           None, None}));
      // Set by hand because the case comes from Row, not Kattis. The text is ASCII, so it is the
      // same in CP866 and in UTF-8.
      c.Stdin = "12*34=408\n";
      return c;
    }(),
    [] {
      // The harness keeps the file on standard input at ../stdin beside the working folder.
      Case c = Row("kattis: judgemessage.txt is the output on standard input", "factorcheck",
          {"--judge=kattis", "in.txt", "ans.txt", "fb"},
          {{"in.txt", FactorInput}, {"ans.txt", FactorAnswer}, {"fb/judgemessage.txt", "../../stdin", false, false, e2e::Node::Link}},
          {1, "", "ОШИБКА Файл с результатом проверки совпадает с читаемым файлом fb/judgemessage.txt\n",
           "12*34=408\n", None});
      // The link's target is relative to fb: one step up is the working folder, the second its
      // parent. The expected feedback is this same text read through the link, so a checker that
      // emptied judgemessage.txt on opening it would be caught.
      c.Stdin = "12*34=408\n";
      return c;
    }(),
};
// What wine, which hands a Windows program its standard input from a descriptor, cannot show.
std::string NotUnderWine(const Case& c) {
  // Without a runner in front of the programs no row is skipped.
  if (std::getenv("E2E_RUNNER") == nullptr) return "";
  // Only descriptor 0 counts: cases that close standard output or standard error are not held back
  // by this.
  for (int stream : c.ClosedStreams)
    if (stream == 0)
      return "wine gives a program started without descriptor 0 a standard input of its own, "
             "whose first read fails";
  // The choice rests on the words of the row's name, so renaming a row can switch its skip on or
  // off. In the tables that use this function only the judgemessage.txt link row has this phrase.
  if (c.Name.find("on standard input") != std::string::npos)
    return "wine tells no file identity of a standard input handed over by descriptor";
  // An empty reason means that the case runs.
  return "";
}

// Declares the fixture, the test and its instance for one table, and decides the skip row by row,
// so one unsuitable row does not take the rest of its table with it. Suite becomes a class name
// and has to be unique in the namespace. The last line has no semicolon; the place of use supplies
// it.
#define E2E_TABLE_NOT_UNDER_WINE(Suite, Table)                                         \
  class Suite : public testing::TestWithParam<e2e::Case> {};                          \
  TEST_P(Suite, Runs) {                                                               \
    if (std::string why = NotUnderWine(GetParam()); !why.empty()) GTEST_SKIP() << why; \
    EXPECT_EQ(e2e::RunCase(GetParam()), "");                                          \
  }                                                                                   \
  INSTANTIATE_TEST_SUITE_P(Cases, Suite, testing::ValuesIn(Table),                     \
                           [](const testing::TestParamInfo<e2e::Case>& row) {          \
                             return e2e::TestName(row.param.Name);                     \
                           })

E2E_TABLE_NOT_UNDER_WINE(NothingReadIsWritten_, NothingReadIsWritten);

// The verdict is one UTF-8 line on standard output, although the files are CP866. A partial answer
// exits with 5 like a wrong one, and only the line tells its points: a reading with "или" for A&B
// fails the third item and gives PC2. The --exit-codes row moves PC to 7, apart from WA. No result
// file is allowed, so a fourth file name is a usage failure.
const std::vector<Case> Ejudge = {
    Row("ok", "factorcheck", {"--judge=ejudge", "in.txt", "out.txt", "ans.txt"},
        FactorFiles("12*34=408\n"), {0, "ok\n", "", None, None}),
    Row("WA", "factorcheck", {"--judge=ejudge", "in.txt", "out.txt", "ans.txt"},
        FactorFiles("21*43=408"), {5, "WA Неверный ответ Сомножители подобраны неверно\n", "", None, None}),
    Row("PE", "factorcheck", {"--judge=ejudge", "in.txt", "out.txt", "ans.txt"},
        FactorFiles("12*34=408\nx"),
        {4, "PE Неверный формат вывода Нет знака умножения в строке\n", "", None, None}),
    Row("PC is a rejection with its points in the line", "formulacheck",
        {"--judge=ejudge", "in.txt", "out.txt", "ans.txt"},
        FormulaFiles(Output("Ответ", "A&B", "идет дождь или дует ветер")),
        {5, "PC2 Частично верный ответ Прошли только первый и второй пункт\n", "", None, None}),
    Row("failure of the check", "factorcheck", {"--judge=ejudge", "in.txt", "out.txt", "ans.txt"},
        FactorFiles("12*34=408\n", "0\n408\n"),
        {6, "ОШИБКА Участник нашел больше решений, чем жюри\n", "", None, None}),
    Row("exit codes of a scoring checker", "factorcheck",
        {"--judge=ejudge", "--exit-codes=0,1,2,7,6", "in.txt", "out.txt", "ans.txt"},
        FactorFiles("12*34=408\n34*12=408\n"),
        {7, "PC Частично верный ответ Допущена перестановка сомножителей\n", "", None, None}),
    ShowsName(Row("four file arguments are the usage failure", "factorcheck",
        {"--judge=ejudge", "in.txt", "out.txt", "ans.txt", "res.txt"}, FactorFiles("12*34=408\n"),
        {6, "ОШИБКА " + Usage +
                "\n\rfactorcheck --judge=ejudge <input file> <output file> <answer file>\n\r" +
                Options + "\n",
         "", None, None})),
};
E2E_TABLE(Ejudge_, Ejudge);

// Against the "*42" here an output whose first line is 42 is fully right, and one with 43 fails
// the first item and gets PC3. The pass comes only in a second variant, for which the output is
// read again, so rows with this answer test the second reading of standard input.
const std::string WeatherFirstDropped = "3\r\n*42\r\n0 0 0 1 0 0 0 1\r\n";

// Standard output stays empty in every row, and the verdict goes to judgemessage.txt: 42 for ok,
// 43 for WA, PE and PC, 1 for a failure, whose line is repeated on standard error. Where the
// feedback folder is missing, standard error is the only channel left. The formula rows come as a
// file and as a pipe, because the second reading works differently for the two.
const std::vector<Case> KattisCalls = {
    Kattis("ok", "factorcheck", FactorFiles("12*34=408\n"), {42, "", "", "ok\n", None}),
    Kattis("ok through a pipe", "factorcheck", FactorFiles("12*34=408\n"),
           {42, "", "", "ok\n", None}, true),
    Kattis("WA", "factorcheck", FactorFiles("21*43=408"),
           {43, "", "", "WA Неверный ответ Сомножители подобраны неверно\n", None}, true),
    Kattis("PE", "factorcheck", FactorFiles("12*34=408="),
           {43, "", "", "PE Неверный формат вывода Неизвестный символ в числе: 408=\n", None}),
    Kattis("PC is a rejection", "factorcheck", FactorFiles("12*34=408\n34*12=408\n"),
           {43, "", "", "PC Частично верный ответ Допущена перестановка сомножителей\n", None}),
    Kattis("failure of the check also on standard error", "factorcheck",
           FactorFiles("12*34=408\n", "0\n408\n"),
           {1, "", "ОШИБКА Участник нашел больше решений, чем жюри\n",
            "ОШИБКА Участник нашел больше решений, чем жюри\n", None}),
    Kattis("arguments after the feedback folder are ignored", "factorcheck",
           FactorFiles("12*34=408\n"), {42, "", "", "ok\n", None}, false, {"--x", "y"}),
    Kattis("only the second variant passes the first line, from a file", "formulacheck",
           FormulaFiles(Output("42", "A&B", "идет дождь и дует ветер"), WeatherFirstDropped),
           {42, "", "", "ok\n", None}),
    Kattis("only the second variant passes the first line, through a pipe", "formulacheck",
           FormulaFiles(Output("42", "A&B", "идет дождь и дует ветер"), WeatherFirstDropped),
           {42, "", "", "ok\n", None}, true),
    Kattis("a pipe is read again for the second variant, which fails here", "formulacheck",
           FormulaFiles(Output("43", "A&B", "идет дождь и дует ветер"), WeatherFirstDropped),
           {43, "", "", "PC3 Частично верный ответ Прошли только второй и третий пункт\n", None},
           true),
    Kattis("a missing input file is reported before the output is read", "factorcheck",
           {{"ans.txt", FactorAnswer}, {"fb", "", false, true}},
           {1, "", "ОШИБКА Отсутствует файл in.txt\n", "ОШИБКА Отсутствует файл in.txt\n", None}),
    Row("a feedback folder that cannot be written", "factorcheck",
        {"--judge=kattis", "in.txt", "ans.txt", "nodir"}, FactorFiles("12*34=408\n"),
        {1, "", "ОШИБКА Невозможно создать файл с результатом проверки nodir/judgemessage.txt\n",
         None, None}),
    ShowsName(Row("exit codes are not for kattis, also said in judgemessage.txt", "factorcheck",
        {"--judge=kattis", "--exit-codes=0,1,2,3,4", "in.txt", "ans.txt", "fb"},
        FactorFiles("12*34=408\n"), {1, "", KattisExitCodesRefused, KattisExitCodesRefused, None})),
    ShowsName(Row("a usage failure with a missing feedback folder goes to standard error alone",
        "factorcheck", {"--judge=kattis", "--exit-codes=0,1,2,3,4", "in.txt", "ans.txt", "nodir"},
        FactorFiles("12*34=408\n"), {1, "", KattisExitCodesRefused, None, None})),
    [] {
      // A usage failure is also written to judgemessage.txt, so it needs the same guard as a
      // verdict. Here the folder "." makes that file the jury's answer: the message about the same
      // file replaces the usage text, and the answer keeps its bytes.
      Case c = Untouched(Row("a usage failure whose judgemessage.txt is the answer is refused",
          "factorcheck", {"--judge=kattis", "--exit-codes=0,1,2,3,4", "in.txt", "judgemessage.txt", "."},
          {{"in.txt", FactorInput}, {"judgemessage.txt", FactorAnswer}},
          {1, "", "ОШИБКА Файл с результатом проверки совпадает с читаемым файлом ./judgemessage.txt\n",
           None, None}));
      c.Stdin = "12*34=408\n";
      return c;
    }(),
    [] {
      // score.txt is a link to judgemessage.txt, so writing one would destroy the other. The run
      // ends before either is written, and the old text is expected under both names.
      Case c = Row("score.txt that is judgemessage.txt is refused", "formulacheck",
          {"--judge=kattis", "in.txt", "ans.txt", "fb", "--score"},
          {{"in.txt", Weather}, {"ans.txt", AndAnswer}, {"fb", "", false, true},
           {"fb/judgemessage.txt", "old\n"}, {"fb/score.txt", "judgemessage.txt", false, false, e2e::Node::Link}},
          {1, "", "ОШИБКА Файл с баллом совпадает с файлом с результатом проверки fb/score.txt\n",
           "old\n", None});
      // Entry 1 is fb/score.txt in the list that Row builds, so a change of order there must be
      // followed here.
      c.Written[1].second = "old\n";  // read through the link, left as it was
      c.Stdin = Output("Нет", "A&B", "идет дождь");
      return c;
    }(),
    ShowsName(Row("two file arguments are the usage failure", "factorcheck",
        {"--judge=kattis", "in.txt", "ans.txt"}, FactorFiles("12*34=408\n"),
        {1, "",
         "ОШИБКА " + Usage +
             "\n\rfactorcheck --judge=kattis <input file> <answer file> <feedback dir> < <output "
             "file>\n\r" + KattisOptions + "\n",
         None, None})),
};
E2E_TABLE(Kattis_, KattisCalls);

// The copy of a pipe goes where TMPDIR says; a standard input that is a file is never copied.
Case WithTmpdir(Case c, std::string dir) {
  // Added to the case's other variables, not put in their place.
  c.Env.push_back({"TMPDIR", std::move(dir)});
  return c;
}
// "nodir" does not exist, so a copy cannot be made there. The first row needs one and fails the
// check; the next two succeed with the same setting, which proves that factorcheck on a pipe and
// formulacheck on a file make none. The last row points to the working folder, which can be
// written, and the second reading then succeeds from the copy.
const std::vector<Case> KattisCopies = {
    WithTmpdir(Kattis("a pipe that formulacheck cannot keep is a failure of the check", "formulacheck",
                      FormulaFiles(Output("Ответ", "A&B", "идет дождь и дует ветер")),
                      {1, "", "ОШИБКА Невозможно сохранить стандартный ввод во временном файле\n",
                       "ОШИБКА Невозможно сохранить стандартный ввод во временном файле\n", None},
                      true),
               "nodir"),
    WithTmpdir(Kattis("factorcheck, which reads its output once, keeps no pipe", "factorcheck",
                      FactorFiles("12*34=408\n"), {42, "", "", "ok\n", None}, true),
               "nodir"),
    WithTmpdir(Kattis("a file on standard input needs no copy", "formulacheck",
                      FormulaFiles(Output("42", "A&B", "идет дождь и дует ветер"),
                                   WeatherFirstDropped),
                      {42, "", "", "ok\n", None}),
               "nodir"),
    WithTmpdir(Kattis("the copy goes to TMPDIR", "formulacheck",
                      FormulaFiles(Output("42", "A&B", "идет дождь и дует ветер"),
                                   WeatherFirstDropped),
                      {42, "", "", "ok\n", None}, true),
               "."),
};
// A suite of its own, since every row here sets TMPDIR and the skip must cover the whole table,
// which the test by row names and closed streams would not do.
class KattisCopies_ : public testing::TestWithParam<Case> {};
TEST_P(KattisCopies_, Runs) {
  // wine keeps its own server's socket under TMPDIR, so no program under it can be given one;
  // Windows programs take their temporary folder from TMP and TEMP instead.
  if (std::getenv("E2E_RUNNER") != nullptr)
    GTEST_SKIP() << "TMPDIR cannot be set for a program under E2E_RUNNER (wine)";
  EXPECT_EQ(e2e::RunCase(GetParam()), "");
}
INSTANTIATE_TEST_SUITE_P(Cases, KattisCopies_, testing::ValuesIn(KattisCopies),
                         [](const testing::TestParamInfo<Case>& row) {
                           // Google Test takes only letters, digits and underscores in such a name
                           // and wants it unique within the suite, so the free text of a row
                           // cannot be used directly.
                           return e2e::TestName(row.param.Name);
                         });

// Standard input under kattis is read through the file number the checker was given, from where
// it stands: never opened again by a name, which another user's file or an offset would not
// survive, and never taken by a file that the checker opens itself.
Case AtOffset(Case c, const std::string& before) {
  // The case must already have a standard input, as those made by Kattis do: an empty optional may
  // not be dereferenced. The text in front is added as it is, without conversion to CP866.
  c.Stdin = before + *c.Stdin;
  // Counted in bytes, not letters: "Ответ\r\n" is 5 letters of two bytes and a line end, so the
  // checker starts at byte 12. One that went back to byte 0 for its second reading would take this
  // word for the first line of the output.
  c.StdinOffset = before.size();
  return c;
}
Case Private(Case c) {
  // The open descriptor still works while opening the same file by name fails, so a checker that
  // reopened its input through a path would fail this row.
  c.StdinPrivate = true;
  return c;
}
Case WithClosed(Case c, std::vector<int> streams) {
  // Numbers are descriptors: 0 input, 1 output, 2 errors. POSIX gives a newly opened file the
  // lowest free number, so with 0 closed the first jury file opened could land there and be read
  // as the contestant's output.
  c.ClosedStreams = std::move(streams);
  return c;
}

// A failure of the check and not a wrong answer: an input that was never handed over is no fault
// of the contestant. Rows expect it both on standard error and in judgemessage.txt.
const std::string NoStandardInput = "ОШИБКА Стандартный ввод не открыт\n";

// The formula rows with an offset or a private file use WeatherFirstDropped, so they pass only if
// the second reading works as well as the first. The 300,000 line feeds after the output exceed
// two reads of 128 KiB (262,144 bytes), so what was kept of the pipe at the first reading cannot
// be all of it. An empty folder name is refused as a usage failure; joined like
// "nodir/judgemessage.txt" it would name a file in the root folder.
const std::vector<Case> KattisStandardInput = {
    AtOffset(Kattis("factorcheck reads a file from its offset", "factorcheck",
                    FactorFiles("12*34=408\n"), {42, "", "", "ok\n", None}),
             "read before\n"),
    AtOffset(Kattis("formulacheck reads a file again from its offset", "formulacheck",
                    FormulaFiles(Output("42", "A&B", "идет дождь и дует ветер"), WeatherFirstDropped),
                    {42, "", "", "ok\n", None}),
             "Ответ\r\n"),
    Private(Kattis("a file that its user cannot open by name", "formulacheck",
                   FormulaFiles(Output("42", "A&B", "идет дождь и дует ветер"), WeatherFirstDropped),
                   {42, "", "", "ok\n", None})),
    Private(Kattis("factorcheck: a file that its user cannot open by name", "factorcheck",
                   FactorFiles("12*34=408\n"), {42, "", "", "ok\n", None})),
    Kattis("a pipe read again goes on past what was kept", "formulacheck",
           FormulaFiles(Output("42", "A&B", "идет дождь и дует ветер") + std::string(300000, '\n'),
                        WeatherFirstDropped),
           {42, "", "", "ok\n", None}, true),
    WithClosed(Kattis("factorcheck: standard input closed", "factorcheck", FactorFiles("12*34=408\n"),
                      {1, "", NoStandardInput, NoStandardInput, None}),
               {0}),
    WithClosed(Kattis("formulacheck: standard input closed", "formulacheck",
                      FormulaFiles(Output("Ответ", "A&B", "идет дождь и дует ветер")),
                      {1, "", NoStandardInput, NoStandardInput, None}),
               {0}),
    ShowsName(Row("an empty feedback folder is the usage failure", "factorcheck",
        {"--judge=kattis", "in.txt", "ans.txt", ""}, FactorFiles("12*34=408\n"),
        {1, "",
         "ОШИБКА " + Usage +
             "\n\rfactorcheck --judge=kattis <input file> <answer file> <feedback dir> < <output "
             "file>\n\r" + KattisOptions + "\n",
         None, None})),
};
// Under wine only the two rows that close descriptor 0 are skipped; those with an offset or a
// private file run.
E2E_TABLE_NOT_UNDER_WINE(KattisStandardInput_, KattisStandardInput);

// Outside classic console mode a verdict line or score that cannot be written fails the check: a
// standard stream closed, or a pipe whose reader has gone.
Case WithBroken(Case c, std::vector<int> streams) {
  // On POSIX a write to a pipe without a reader raises SIGPIPE, which ends a process that does not
  // handle it. The rows expect an ordinary exit code, so the checker has to see the failed write
  // as an error.
  c.BrokenStreams = std::move(streams);
  return c;
}

// Reported on standard error, as standard output is the channel that failed.
const std::string NoStdout = "ОШИБКА Невозможно записать результат проверки в стандартный вывод\n";
const std::string NoStderr =
    "ОШИБКА Невозможно записать результат проверки в стандартный поток ошибок\n";
// Here the output comes before the answer, as in classic.
const std::vector<std::string> EjudgeArgs = {"--judge=ejudge", "in.txt", "out.txt", "ans.txt"};
// The answer comes before the output, the other way round from ejudge. Mixed up, the jury's file
// would be judged as the contestant's.
const std::vector<std::string> CmsCall = {"--judge=cms", "in.txt", "ans.txt", "out.txt"};

// A right answer must not end with the exit code for ok when nobody could receive the verdict:
// ejudge gets 6 and cms gets 1. Under cms the score goes out before the verdict line, so with
// standard error broken "1.0" is already on standard output and only the exit code tells of the
// failure. In the kattis row the code is 1 anyway, and judgemessage.txt still holds the line.
const std::vector<Case> UnwritableChannels = {
    WithClosed(Row("ejudge: the verdict line on a closed standard output", "factorcheck", EjudgeArgs,
                   FactorFiles("12*34=408\n"), {6, "", NoStdout, None, None}),
               {1}),
    WithBroken(Row("ejudge: the verdict line into a pipe with no reader", "factorcheck", EjudgeArgs,
                   FactorFiles("12*34=408\n"), {6, "", NoStdout, None, None}),
               {1}),
    WithClosed(Row("cms: the score on a closed standard output", "factorcheck", CmsCall,
                   FactorFiles("12*34=408\n"), {1, "", NoStdout, None, None}),
               {1}),
    WithBroken(Row("cms: the score into a pipe with no reader", "formulacheck", CmsCall,
                   FormulaFiles(Output("Ответ", "A&B", "идет дождь")),
                   {1, "", NoStdout, None, None}),
               {1}),
    WithClosed(Row("cms: the verdict line on a closed standard error", "factorcheck", CmsCall,
                   FactorFiles("12*34=408\n"), {1, "1.0\n", "", None, None}),
               {2}),
    WithBroken(Row("cms: the verdict line into a pipe with no reader", "factorcheck", CmsCall,
                   FactorFiles("12*34=408\n"), {1, "1.0\n", "", None, None}),
               {2}),
    WithClosed(Kattis("kattis: a failure's line on a closed standard error", "factorcheck",
                      FactorFiles("12*34=408\n", "0\n408\n"),
                      {1, "", "", "ОШИБКА Участник нашел больше решений, чем жюри\n", None}),
               {2}),
};
E2E_TABLE(UnwritableChannels_, UnwritableChannels);

const std::vector<std::string> CmsArgs = {"--judge=cms", "in.txt", "ans.txt", "out.txt"};

// For formulacheck verdicts only: the exit code is fixed at 0, since under cms the score on
// standard output carries the result and the line on standard error explains it. Failures of the
// check, which exit with 1 and print no score, are built with Row.
Case Cms(std::string name, std::vector<File> files, std::string score, std::string line) {
  return Row(std::move(name), "formulacheck", CmsArgs, std::move(files),
             {0, std::move(score), std::move(line), None, None});
}

// The score is the share of the three items passed, not the number after PC: PC3 means the second
// and third item, two of three, so 0.666667, the same as PC2. A partial verdict of factorcheck has
// no share and scores 0.0. In the last row the cut falls at 255: 15 characters up to and including
// the quotation mark and 240 of the 250 letters, then the LF.
const std::vector<Case> CmsCalls = {
    Cms("ok", FormulaFiles(Output("Ответ", "A&B", "идет дождь и дует ветер")), "1.0\n", "ok\n"),
    Cms("none passed", FormulaFiles(Output("Нет", "A|B", "")), "0.0\n",
        "WA Неверный ответ Не прошел ни один пункт\n"),
    Cms("first only", FormulaFiles(Output("Ответ", "A|B", "")), "0.333333\n",
        "PC Частично верный ответ Прошел только первый пункт\n"),
    Cms("second only", FormulaFiles(Output("Нет", "A&B", "идет дождь")), "0.333333\n",
        "PC1 Частично верный ответ Прошел только второй пункт\n"),
    Cms("first and second", FormulaFiles(Output("Ответ", "A&B", "идет дождь или дует ветер")),
        "0.666667\n", "PC2 Частично верный ответ Прошли только первый и второй пункт\n"),
    Cms("second and third", FormulaFiles(Output("Нет", "A&B", "идет дождь и дует ветер")),
        "0.666667\n", "PC3 Частично верный ответ Прошли только второй и третий пункт\n"),
    Row("factorcheck's swapped pair scores nothing", "factorcheck", CmsArgs,
        FactorFiles("12*34=408\n34*12=408\n"),
        {0, "0.0\n", "PC Частично верный ответ Допущена перестановка сомножителей\n", None, None}),
    Row("PE scores nothing", "factorcheck", CmsArgs, FactorFiles("1234=408"),
        {0, "0.0\n", "PE Неверный формат вывода Нет знака умножения в строке\n", None, None}),
    Row("the output is the third file", "factorcheck", {"--judge=cms", "in.txt", "ans.txt", "none.txt"},
        FactorFiles("12*34=408\n"),
        {0, "0.0\n", "PE Неверный формат вывода Отсутствует файл none.txt\n", None, None}),
    Row("failure of the check", "factorcheck", CmsArgs, FactorFiles("12*34=408\n", "0\n408\n"),
        {1, "", "ОШИБКА Участник нашел больше решений, чем жюри\n", None, None}),
    Row("a verdict line cut at 255 bytes still ends with LF", "factorcheck", CmsArgs,
        FactorFiles("12*34=408\n", std::string(250, 'x') + "\n408\n"),
        {1, "", "ОШИБКА Вместо \"" + std::string(240, 'x') + "\n", None, None}),
};
E2E_TABLE(Cms_, CmsCalls);

}  // namespace

// ---- UTF-8 files: decoded into CP866 as each buffer is filled ----

namespace {

// The third field tells the harness to write the bytes as they are. This is what lets a row hold
// malformed sequences and characters that CP866 lacks.
File Utf8(std::string name, std::string bytes) { return {std::move(name), std::move(bytes), true}; }

// U+FEFF in UTF-8. Rows put it before a file's first character, where it must not become part of
// the first line.
const std::string Bom = "\xEF\xBB\xBF";
// A classic call, so lines end in a space and CRLF and partial answers exit with 6 plus their
// points.
const std::vector<std::string> Utf8Call = {"--encoding=utf-8", "in.txt", "out.txt", "ans.txt"};

// All three files are marked as UTF-8, and the call passes the matching option. The texts come out
// in UTF-8 as well, so the expected channels leave Cp866Texts at false.
Case Utf8Formula(std::string name, std::string in, std::string out, std::string ans,
                 Channels expected) {
  return Row(std::move(name), "formulacheck", Utf8Call,
             {Utf8("in.txt", std::move(in)), Utf8("out.txt", std::move(out)),
              Utf8("ans.txt", std::move(ans))},
             std::move(expected));
}

// The line of n padded so that the "О" of the next line straddles the first read of 128 KiB.
const std::string SplitAnswer =
    "3" + std::string(131068, ' ') + "\r\nОтвет\r\n0 0 0 1 0 0 0 1\r\n";

// A character without a CP866 form becomes the byte 0xFE, and bad bytes in the output cost only
// the item they stand in: "€" in the reading gives PC2 and exit code 8, a broken first line PC3
// and 9. There 0xD0 opens a two-byte letter but the next byte opens another. In SplitAnswer the
// first line takes 1 + 131,068 + 2 = 131,071 bytes, so the first byte of "О" is the last of the
// first read and its second byte comes with the next.
const std::vector<Case> Utf8Files = {
    Utf8Formula("a correct Russian reading is ok", Weather,
                Output("Ответ", "A&B", "идет дождь и дует ветер"), AndAnswer,
                {0, "ok  \r\n", "", None, None}),
    Utf8Formula("a byte-order mark at the start of each file is skipped", Bom + Weather,
                Bom + Output("Ответ", "A&B", "идет дождь и дует ветер"), Bom + AndAnswer,
                {0, "ok  \r\n", "", None, None}),
    Utf8Formula("a character outside CP866 fails the reading", Weather,
                Output("Ответ", "A&B", "идет дождь и дует ветер€"), AndAnswer,
                {8, "PC2 Частично верный ответ Прошли только первый и второй пункт \r\n", "", None,
                 None}),
    Utf8Formula("a malformed sequence fails the first line", Weather,
                Output("Отв\xD0" "ет", "A&B", "идет дождь и дует ветер"), AndAnswer,
                {9, "PC3 Частично верный ответ Прошли только второй и третий пункт \r\n", "", None,
                 None}),
    Utf8Formula("a sequence split across the read buffer's edge", Weather,
                Output("Ответ", "A&B", "идет дождь и дует ветер"), SplitAnswer,
                {0, "ok  \r\n", "", None, None}),
    Utf8Formula("a character outside CP866 in a jury file is judged as 0xFE", Weather,
                Output("Ответ", "A&B", "идет дождь и дует ветер"), "3\r\nОтвет€\r\n0 0 0 1 0 0 0 1\r\n",
                {9, "PC3 Частично верный ответ Прошли только второй и третий пункт \r\n", "", None,
                 None}),
    Row("factorcheck quotes a decoded letter back in UTF-8", "factorcheck", Utf8Call,
        {Utf8("in.txt", FactorInput), Utf8("out.txt", Bom + "12*34=4о8"), Utf8("ans.txt", FactorAnswer)},
        {2, "PE Неверный формат вывода Неизвестный символ в числе: 4о8 \r\n", "", None, None}),
    [] {
      // Built with Row, because Kattis would convert the output to CP866 and pass
      // --encoding=cp866. With no encoding given, kattis reads UTF-8.
      Case c = Row("kattis reads UTF-8 from a pipe", "formulacheck",
                   {"--judge=kattis", "in.txt", "ans.txt", "fb"},
                   {Utf8("in.txt", Weather), Utf8("ans.txt", AndAnswer), {"fb", "", false, true}},
                   {42, "", "", "ok\n", None});
      // The byte-order mark has to be skipped on a pipe too, where it arrives in front of the
      // output's first line.
      c.Stdin = Bom + Output("Ответ", "A&B", "идет дождь и дует ветер");
      c.StdinPipe = true;
      return c;
    }(),
};

class Utf8Files_ : public testing::TestWithParam<Case> {};
TEST_P(Utf8Files_, Runs) {
  // No row is held back under a runner: the whole table is expected to pass there as well.
  EXPECT_EQ(e2e::RunCase(GetParam()), "");
}
INSTANTIATE_TEST_SUITE_P(Cases, Utf8Files_, testing::ValuesIn(Utf8Files),
                         [](const testing::TestParamInfo<Case>& row) {
                           return e2e::TestName(row.param.Name);
                         });

}  // namespace

// ---- Texts: a given name's bytes only where the name stands, and jury files read as UTF-8 ----

namespace {

// In the first row "ответ" ends in CP866 with 0xE2, which is also the first byte of "№" in UTF-8;
// a search for the file name's bytes must not take that letter for its start and leave it
// unconverted. The 0xFF rows fix when a bad jury file matters: after the second number's line end
// it is ignored, also beyond the first read, but directly behind 408 it fails the check with 5.
// Characters outside CP866 all become one byte, so « and “ compare equal.
const std::vector<Case> Texts = {
    Row("a label ending in the first byte of the output's name stays UTF-8", "factorcheck",
        {"--encoding=utf-8", "in.txt", "№1.txt", "ans.txt"},
        {Utf8("in.txt", FactorInput), Utf8("№1.txt", ""), Utf8("ans.txt", FactorAnswer)},
        {1, "WA Неверный ответ Найдены не все решения \r\n", "", None, None}),
    Row("a malformed sequence after the data the checker reads is never reached", "factorcheck",
        Utf8Call,
        {Utf8("in.txt", FactorInput), Utf8("out.txt", "12*34=408\n"), Utf8("ans.txt", "1\n408\nзаметка жюри \xFF\n")},
        {0, "ok  \r\n", "", None, None}),
    Row("the same past the first read buffer", "factorcheck", Utf8Call,
        {Utf8("in.txt", FactorInput), Utf8("out.txt", "12*34=408\n"),
         Utf8("ans.txt", "1\n408\n" + std::string(300000, ' ') + "\xFF")},
        {0, "ok  \r\n", "", None, None}),
    Row("a malformed byte right after the data the checker reads is never taken", "factorcheck",
        Utf8Call,
        {Utf8("in.txt", FactorInput), Utf8("out.txt", "12*34=408\n"), Utf8("ans.txt", "1\n408\n\xFF")},
        {0, "ok  \r\n", "", None, None}),
    Row("a malformed sequence the reading reaches fails the check", "factorcheck", Utf8Call,
        {Utf8("in.txt", FactorInput), Utf8("out.txt", "12*34=408\n"), Utf8("ans.txt", "1\n408\xFF\n")},
        {5, "ОШИБКА Символ UTF-8 неверен (ans.txt) \r\n", "", None, None}),
    Utf8Formula("characters outside CP866 in the input's ignored first line",
                "Вопрос «о погоде» — да или нет…\r\n" + Weather.substr(Weather.find("\r\n") + 2),
                Output("Ответ", "A&B", "идет дождь и дует ветер"), AndAnswer,
                {0, "ok  \r\n", "", None, None}),
    Utf8Formula("a wording with « » matches a reading with « »",
                "Утверждения\r\nA идет «дождь»\r\nB дует ветер\r\nC Вася () пойдет в кино\r\n",
                Output("Ответ", "A&B", "идет «дождь» и дует ветер"), AndAnswer,
                {0, "ok  \r\n", "", None, None}),
    Utf8Formula("two different characters outside CP866 compare equal",
                "Утверждения\r\nA идет «дождь»\r\nB дует ветер\r\nC Вася () пойдет в кино\r\n",
                Output("Ответ", "A&B", "идет “дождь“ и дует ветер"), AndAnswer,
                {0, "ok  \r\n", "", None, None}),
};
E2E_TABLE(Texts_, Texts);

// Names that a Windows program shows in their CP866 form, so that a cut falls elsewhere, or that
// its wide command line cannot carry at all.
const std::vector<Case> PosixNames = {
    Row("a name the limit cuts inside a character is cut back to its start", "factorcheck",
        {"--encoding=utf-8", "in.txt", "out.txt", std::string(236, 'a') + "жж.txt"},
        {Utf8("in.txt", FactorInput), Utf8("out.txt", "12*34=408\n")},
        {5, "ОШИБКА Отсутствует файл " + std::string(236, 'a'), "", None, None}),
    Row("a name's bytes that are not UTF-8 are shown as ?", "factorcheck",
        {"--encoding=utf-8", "in.txt", "out.txt", "caf\xE9.txt"},
        {Utf8("in.txt", FactorInput), Utf8("out.txt", "12*34=408\n")},
        {5, "ОШИБКА Отсутствует файл caf?.txt \r\n", "", None, None}),
};
// In the first row the text before the name takes 24 characters and the letters a 236, so 260 of
// classic's 261 bytes are used. The next letter needs two bytes in UTF-8, only one would fit, and
// half a letter would be malformed, so the line ends at 260. In the second row 0xE9 opens a
// three-byte sequence that the following ".txt" does not continue, hence the question mark.
class PosixNames_ : public testing::TestWithParam<Case> {};
TEST_P(PosixNames_, Runs) {
  if (std::getenv("E2E_RUNNER") != nullptr)
    GTEST_SKIP() << "a program under E2E_RUNNER (wine) shows names in their CP866 form, and its "
                    "command line carries only UTF-8";
  // Reached only when the programs run directly, where a name arrives with exactly the bytes the
  // row gives.
  EXPECT_EQ(e2e::RunCase(GetParam()), "");
}
INSTANTIATE_TEST_SUITE_P(Cases, PosixNames_, testing::ValuesIn(PosixNames),
                         [](const testing::TestParamInfo<Case>& row) {
                           return e2e::TestName(row.param.Name);
                         });

}  // namespace
