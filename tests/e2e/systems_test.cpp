// The programs built for one testing system each, called with no option exactly as that system
// calls them, for every verdict; the options kattis passes after the feedback folder; kattis
// scores in score.txt; the dmoj protocol; and the message line that cms accepts.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "harness.h"

namespace {

using e2e::Case;
using e2e::File;

const std::optional<std::string> None = std::nullopt;

// The tests in UTF-8, the per-system programs' encoding: written as they are.
File Utf8(std::string name, std::string bytes) { return {std::move(name), std::move(bytes), true}; }
const File FeedbackFolder = {"feedback", "", false, true};

const std::string FactorInput = "8 10 3\n";
const std::string FactorAnswer = "1\n408\n";
const std::string Weather = "Утверждения\r\nA идет дождь\r\nB дует ветер\r\nC Вася () пойдет в кино\r\n";
const std::string AndAnswer = "3\r\nОтвет\r\n0 0 0 1 0 0 0 1\r\n";

std::string Output(const std::string& first, const std::string& formula, const std::string& reading) {
  return first + "\r\n" + formula + "\r\n" + reading + "\r\n";
}

// A test: the checker, its three files' bytes and the verdict line it ends with.
struct Test {
  std::string Name;
  std::string Checker;
  std::string Input, Output, Answer;
  std::string Line;
};

Test Factor(std::string name, std::string out, std::string line, std::string ans = FactorAnswer) {
  return {std::move(name), "factorcheck", FactorInput, std::move(out), std::move(ans), std::move(line)};
}
Test Formula(std::string name, std::string out, std::string line) {
  return {std::move(name), "formulacheck", Weather, std::move(out), AndAnswer, std::move(line)};
}

// Every verdict, and each system's answer to it: ejudge's exit code, kattis's, cms's score line
// ("" for a failure, exit 1), dmoj's exit code with its standard error, kattis's score.txt under
// --score (none: rejected as without it) and the score of ejudge's scoring checker of 10 points
// ("" for a failure).
struct Verdicts {
  Test Run;
  int Ejudge, Kattis;
  std::string CmsScore;
  int Dmoj;
  std::string DmojStderr;
  std::optional<std::string> KattisScore = std::nullopt;
  std::string EjudgeScore = "";
};

const std::vector<Verdicts> EveryVerdict = {
    {Factor("factor ok", "12*34=408\n", "ok"), 0, 42, "1.0\n", 0, "", "1\n", "10"},
    {Factor("factor WA", "21*43=408", "WA Неверный ответ Сомножители подобраны неверно"),
     5, 43, "0.0\n", 1, "", None, "0"},
    {Factor("factor PE", "1234=408", "PE Неверный формат вывода Нет знака умножения в строке"),
     4, 43, "0.0\n", 2, "", None, "0"},
    {Factor("factor swapped pair, no points", "12*34=408\n34*12=408\n",
            "PC Частично верный ответ Допущена перестановка сомножителей"),
     5, 43, "0.0\n", 1, "", "0\n", "0"},
    {Factor("factor failure of the check", "12*34=408\n",
            "ОШИБКА Участник нашел больше решений, чем жюри", "0\n408\n"),
     6, 1, "", 3, "", None, ""},
    {Formula("formula ok", Output("Ответ", "A&B", "идет дождь и дует ветер"), "ok"),
     0, 42, "1.0\n", 0, "", "3\n", "10"},
    {Formula("formula none passed", Output("Нет", "A|B", ""),
             "WA Неверный ответ Не прошел ни один пункт"),
     5, 43, "0.0\n", 1, "", "0\n", "0"},
    {Formula("formula first only", Output("Ответ", "A|B", ""),
             "PC Частично верный ответ Прошел только первый пункт"),
     5, 43, "0.333333\n", 7, "partial 1/3\n", "1\n", "3"},
    {Formula("formula first and second", Output("Ответ", "A&B", "идет дождь или дует ветер"),
             "PC2 Частично верный ответ Прошли только первый и второй пункт"),
     5, 43, "0.666667\n", 7, "partial 2/3\n", "2\n", "6"},
    {Formula("formula second and third", Output("Нет", "A&B", "идет дождь и дует ветер"),
             "PC3 Частично верный ответ Прошли только второй и третий пункт"),
     5, 43, "0.666667\n", 7, "partial 2/3\n", "2\n", "6"},
};

Case Base(std::string name, std::string program, std::vector<std::string> args,
          std::vector<File> files, int exit, std::string out, std::optional<std::string> err) {
  Case c{std::move(name), std::move(program), std::move(args), std::move(files), exit, std::move(out)};
  c.Stderr = std::move(err);
  c.Utf8Texts = true;
  return c;
}

// ejudge: input, output, correct answer; the verdict line on standard output.
Case EjudgeCall(const Verdicts& v) {
  const Test& t = v.Run;
  return Base("ejudge " + t.Name, t.Checker + "-ejudge", {"input", "output", "correct"},
              {Utf8("input", t.Input), Utf8("output", t.Output), Utf8("correct", t.Answer)},
              v.Ejudge, t.Line + "\n", "");
}

// ejudge's scoring checker, as ejudge calls it with the test's maximum in the environment: the
// score on standard output, the verdict line on standard error; a failure's line on both.
Case EjudgeScoringCall(const Verdicts& v, std::string maximum = "10") {
  Case c = EjudgeCall(v);
  c.Name = "ejudge scoring " + v.Run.Name;
  c.Env = {{"EJUDGE_SCORING_CHECKER", "1"}, {"EJUDGE_MAX_SCORE", std::move(maximum)}};
  bool failed = v.EjudgeScore.empty();
  c.Stdout = failed ? v.Run.Line + "\n" : v.EjudgeScore;
  c.Stderr = v.Run.Line + "\n";
  return c;
}

// kattis: input, answer, the feedback folder with its separator, the output on standard input.
Case KattisCall(const Verdicts& v, std::vector<std::string> flags = {}) {
  const Test& t = v.Run;
  std::vector<std::string> args = {"testdata.in", "testdata.ans", "feedback/"};
  args.insert(args.end(), flags.begin(), flags.end());
  bool failed = v.Kattis == 1;
  Case c = Base("kattis " + t.Name, t.Checker + "-kattis", std::move(args),
                {Utf8("testdata.in", t.Input), Utf8("testdata.ans", t.Answer), FeedbackFolder},
                v.Kattis, "", failed ? t.Line + "\n" : "");
  c.Stdin = t.Output;
  c.Written = {{"feedback/judgemessage.txt", t.Line + "\n"}, {"feedback/score.txt", None}};
  return c;
}

// cms: input, correct output, contestant's output; the score on standard output, the verdict
// line on standard error.
Case CmsCall(const Verdicts& v, std::vector<std::string> extra = {}) {
  const Test& t = v.Run;
  std::vector<std::string> args = {"input.txt", "correct_output.txt", "user_output.txt"};
  args.insert(args.end(), extra.begin(), extra.end());
  return Base("cms " + t.Name, t.Checker + "-cms", std::move(args),
              {Utf8("input.txt", t.Input), Utf8("correct_output.txt", t.Answer),
               Utf8("user_output.txt", t.Output)},
              v.CmsScore.empty() ? 1 : 0, v.CmsScore, t.Line + "\n");
}

// dmoj, as its args_format_string gives the call: the verdict line on standard output, partial
// points on standard error.
Case DmojCall(const Verdicts& v) {
  const Test& t = v.Run;
  return Base("dmoj " + t.Name, t.Checker,
              {"--judge=dmoj", "--encoding=utf-8", "input", "output", "answer"},
              {Utf8("input", t.Input), Utf8("output", t.Output), Utf8("answer", t.Answer)},
              v.Dmoj, t.Line + "\n", v.DmojStderr);
}

// Kattis's scoring: with --score, after the folder as validator_flags put it or before the files.
Case Scored(const Verdicts& v, std::vector<std::string> flags = {"--score"}) {
  Case c = KattisCall(v, std::move(flags));
  c.Name += " scored";
  if (v.KattisScore) c.ExitCode = 42;
  c.Written[1].second = v.KattisScore;
  return c;
}

std::vector<Case> SystemCalls() {
  std::vector<Case> cases;
  for (const Verdicts& v : EveryVerdict) {
    cases.push_back(EjudgeCall(v));
    cases.push_back(EjudgeScoringCall(v));
    cases.push_back(KattisCall(v));
    cases.push_back(Scored(v));
    cases.push_back(CmsCall(v));
    cases.push_back(DmojCall(v));
  }
  // The task type that also takes output-only submissions adds a fourth argument.
  for (std::string task : {"batch", "outputonly"}) {
    Case c = CmsCall(EveryVerdict[8], {task});
    c.Name += " with " + task;
    cases.push_back(c);
  }
  return cases;
}

E2E_TABLE(SystemCalls_, SystemCalls());

const std::string Usage = "Тестирующая программа должна вызываться со следующими параметрами:";

std::vector<Case> Options() {
  std::vector<Case> cases = {Scored(EveryVerdict[7], {"--encoding=utf-8", "--score"})};
  Case leading = Scored(EveryVerdict[9], {});
  leading.Name = "kattis --score before the files";
  leading.Args.insert(leading.Args.begin(), "--score");
  cases.push_back(leading);

  // ejudge's maximum scales the points, rounded down; without EJUDGE_SCORING_CHECKER (or with
  // it 0) the environment is not read, and a maximum missing or of another form fails the check.
  cases.push_back(EjudgeScoringCall(EveryVerdict[7], "1"));
  cases.back().Name += " of 1 point";
  cases.back().Stdout = "0";
  cases.push_back(EjudgeScoringCall(EveryVerdict[8], "999999999"));
  cases.back().Name += " of 999999999 points";
  cases.back().Stdout = "666666666";
  Case off = EjudgeCall(EveryVerdict[8]);
  off.Name = "ejudge: EJUDGE_SCORING_CHECKER=0 is no scoring";
  off.Env = {{"EJUDGE_SCORING_CHECKER", "0"}, {"EJUDGE_MAX_SCORE", "x"}};
  cases.push_back(off);
  auto badMaximum = [](std::string name, std::vector<std::pair<std::string, std::string>> env,
                       std::string line) {
    Case c = EjudgeCall(EveryVerdict[5]);
    c.Name = "ejudge scoring: " + std::move(name);
    c.Env = std::move(env);
    c.ExitCode = 6;
    c.Stdout = line + "\n";
    c.Stderr = line + "\n";
    return c;
  };
  const std::string malformed = "ОШИБКА Неверное значение переменной окружения EJUDGE_MAX_SCORE";
  cases.push_back(badMaximum("no maximum", {{"EJUDGE_SCORING_CHECKER", "1"}},
                             "ОШИБКА Не задана переменная окружения EJUDGE_MAX_SCORE"));
  for (std::string value : {"", "-1", "+5", "1e3", " 5", "5\t", "1000000000"})
    cases.push_back(badMaximum("maximum \"" + (value.empty() || value[0] != ' ' ? value : "blank5") + "\"",
                               {{"EJUDGE_SCORING_CHECKER", "1"}, {"EJUDGE_MAX_SCORE", value}},
                               malformed));
  // The classic program called as ejudge reads the environment too.
  Case classic = EjudgeScoringCall(EveryVerdict[8]);
  classic.Name = "ejudge scoring through --judge=ejudge";
  classic.Program = "formulacheck";
  classic.Args.insert(classic.Args.begin(), {"--judge=ejudge", "--encoding=utf-8"});
  cases.push_back(classic);

  // A file name the kattis program reads is still no option; flags of other forms are ignored.
  Case ignored = KattisCall(EveryVerdict[0], {"--judge=cms", "float_tolerance", "1e-6", "--help"});
  ignored.Name = "kattis ignores other flags after the folder";
  cases.push_back(ignored);

  // An option given where kattis puts the flags replaces the built-in one.
  Case cp866 = KattisCall(EveryVerdict[8], {"--encoding=cp866"});
  cp866.Name = "kattis --encoding after the folder replaces the built-in one";
  cp866.Files = {{"testdata.in", Weather}, {"testdata.ans", AndAnswer}, FeedbackFolder};
  cp866.Stdin = e2e::ToCp866(*cp866.Stdin);
  cases.push_back(cp866);

  // The usage failure that names the option and why, also in judgemessage.txt once the three file
  // arguments were read.
  auto kattisUsage = [](std::string fault) {
    return "ОШИБКА " + fault + ". " + Usage +
           "\n\rformulacheck-kattis <input file> <answer file> <feedback dir> < <output file>\n\r"
           "по умолчанию --judge=kattis --encoding=utf-8\n";
  };
  auto refused = [&](std::string name, std::vector<std::string> before, std::vector<std::string> after,
                     std::string fault) {
    Case c = KattisCall(EveryVerdict[5], std::move(after));
    c.Name = std::move(name);
    c.Args.insert(c.Args.begin(), before.begin(), before.end());
    c.ExitCode = 1;
    c.Stderr = kattisUsage(fault);
    c.Written = {{"feedback/judgemessage.txt", kattisUsage(fault)}, {"feedback/score.txt", None}};
    c.Argv0 = c.Program;
    return c;
  };
  cases.push_back(refused("kattis: a bad value after the folder", {}, {"--encoding=latin1"},
                          "--encoding=latin1: неверное значение"));
  cases.push_back(refused("kattis: an option before and after the folder", {"--encoding=utf-8"},
                          {"--encoding=utf-8"}, "--encoding=utf-8: дан дважды"));
  cases.push_back(refused("kattis: --score twice after the folder", {}, {"--score", "--score"},
                          "--score: дан дважды"));
  cases.push_back(refused("kattis: --score before and after", {"--score"}, {"--score"},
                          "--score: дан дважды"));
  cases.push_back(refused("kattis: --score in the folder's place", {}, {}, "--score: после имён файлов"));
  cases.back().Args = {"testdata.in", "testdata.ans", "--score"};
  cases.back().Written[0].second = None;

  // Leading options replace the built-in ones: the cms program judges CP866 files so.
  Case cms866 = CmsCall(EveryVerdict[8]);
  cms866.Name = "cms program with --encoding=cp866 before the files";
  cms866.Args.insert(cms866.Args.begin(), "--encoding=cp866");
  cms866.Files = {{"input.txt", Weather}, {"correct_output.txt", AndAnswer},
                  {"user_output.txt", EveryVerdict[8].Run.Output}};
  cases.push_back(cms866);

  Case otherSystem = EjudgeCall(EveryVerdict[1]);
  otherSystem.Name = "the ejudge program called as a dmoj checker";
  otherSystem.Args.insert(otherSystem.Args.begin(), "--judge=dmoj");
  otherSystem.ExitCode = 1;
  cases.push_back(otherSystem);

  cases.push_back(Base("--score under cms is the usage failure", "formulacheck-cms",
                       {"--score", "input.txt", "correct_output.txt", "user_output.txt"}, {}, 1, "",
                       "ОШИБКА --score: не для этой системы. " + Usage +
                           "??formulacheck-cms <input file> <answer file> <output file>??"
                           "по умолчанию --judge=cms --encoding=utf-8\n"));
  cases.back().Argv0 = "formulacheck-cms";
  cases.push_back(Base("--score under classic is the usage failure", "formulacheck",
                       {"--score", "in.txt", "out.txt", "ans.txt"}, {}, 5, "", ""));
  cases.back().Stdout = "ОШИБКА --score: не для этой системы. " + Usage +
                        "\n\rformulacheck <input file> <output file> <answer file> [<result file>]\n\r"
                        "--judge=classic|ejudge|kattis|cms|dmoj --exit-codes=OK,WA,PE,PC,FAIL "
                        "--encoding=cp866";
  cases.back().Utf8Texts = false;
  cases.back().Argv0 = "formulacheck";
  cases.push_back(Base("a fourth cms argument of another word is the usage failure", "factorcheck-cms",
                       {"input.txt", "correct_output.txt", "user_output.txt", "interactive"}, {}, 1,
                       "", "ОШИБКА " + Usage +
                               "??factorcheck-cms <input file> <answer file> <output file>??"
                               "по умолчанию --judge=cms --encoding=utf-8\n"));
  cases.back().Argv0 = "factorcheck-cms";
  cases.push_back(Base("exit codes are not for dmoj", "factorcheck",
                       {"--judge=dmoj", "--exit-codes=0,1,2,3,4", "input", "output", "answer"}, {}, 3,
                       "ОШИБКА --exit-codes=0,1,2,3,4: не для этой системы. " + Usage +
                           "\n\rfactorcheck --judge=dmoj <input file> <output file> <answer file>\n\r"
                           "--judge=classic|ejudge|kattis|cms|dmoj --encoding=cp866|utf-8 --help\n",
                       ""));
  cases.back().Argv0 = "factorcheck";
  return cases;
}

E2E_TABLE(SystemOptions_, Options());

// cms's rule for the message, as its code applies it: standard error's first line, without the LF
// that ends it, decoded as strict UTF-8, holds no character in U+0000..U+0008, U+000A..U+001F or
// U+007F..U+00BF.
bool CmsTakesMessage(std::string_view err) {
  std::string_view line = err.substr(0, err.find('\n'));
  for (std::size_t i = 0; i < line.size();) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(line[k]); };
    unsigned char lead = byte(i);
    int more = lead < 0x80 ? 0 : lead >= 0xC2 && lead < 0xE0 ? 1 : lead >= 0xE0 && lead < 0xF0 ? 2
             : lead >= 0xF0 && lead < 0xF5 ? 3 : -1;
    if (more < 0 || (more > 0 && i + static_cast<std::size_t>(more) >= line.size())) return false;
    char32_t c = more == 0 ? lead : lead & (0x3F >> more);
    for (int k = 1; k <= more; ++k) {
      if ((byte(i + k) & 0xC0) != 0x80) return false;
      c = c << 6 | (byte(i + k) & 0x3F);
    }
    constexpr char32_t Least[] = {0, 0x80, 0x800, 0x10000};
    if (c < Least[more] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return false;
    if (c <= 0x08 || (c >= 0x0A && c <= 0x1F) || (c >= 0x7F && c <= 0xBF)) return false;
    i += static_cast<std::size_t>(more) + 1;
  }
  return true;
}

// The contestant's character after "12*3", in a UTF-8 output: the message shows it, or "?".
Case CmsCharacter(std::string name, std::string character, std::string shown) {
  Verdicts v = {Factor(name, "12*3" + character + "4=408\n",
                       "PE Неверный формат вывода Неизвестный символ в числе: 3" + shown + "4"),
                0, 0, "0.0\n", 0, ""};
  Case c = CmsCall(v);
  c.Name = "cms shows " + std::move(name);
  return c;
}

// The name of the contestant's output, missing: the message shows it, or "?" for a character cms
// refuses.
Case CmsName(std::string name, std::string file, std::string shown) {
  Verdicts v = {Factor(name, "", "PE Неверный формат вывода Отсутствует файл " + shown), 0, 0,
                "0.0\n", 0, ""};
  Case c = CmsCall(v);
  c.Name = "cms shows the name with " + std::move(name);
  c.Args[2] = file;
  c.Files.pop_back();
  return c;
}

const std::vector<Case> CmsCharacters = {
    CmsCharacter("U+0000", std::string(1, '\0'), "?"),
    CmsCharacter("U+0001", "\x01", "?"),
    CmsCharacter("U+0008", "\x08", "?"),
    CmsCharacter("U+000B", "\x0B", "?"),
    CmsCharacter("U+001F", "\x1F", "?"),
    CmsCharacter("U+007E, taken", "~", "~"),
    CmsCharacter("U+007F", "\x7F", "?"),
    CmsCharacter("U+00A0", "\xC2\xA0", "?"),
    CmsCharacter("U+00A4", "\xC2\xA4", "?"),
    CmsCharacter("U+00B0", "\xC2\xB0", "?"),
    CmsCharacter("U+00B7", "\xC2\xB7", "?"),
    CmsCharacter("U+00C0, read as the CP866 square", "\xC3\x80", "■"),
    [] {
      // CP866 files: the byte 0xF8 is the degree sign.
      Case c = CmsCharacter("CP866 0xF8", "\xF8", "?");
      c.Args.insert(c.Args.begin(), "--encoding=cp866");
      return c;
    }(),
};
E2E_TABLE(CmsCharacters_, CmsCharacters);

// Names reach the line as the command line gives them only where it is UTF-8 (not under wine).
const std::vector<Case> CmsNames = {
    CmsName("U+0001", "u\x01.txt", "u?.txt"),
    CmsName("U+007F", "u\x7F.txt", "u?.txt"),
    CmsName("U+0085", "u\xC2\x85.txt", "u?.txt"),
    CmsName("U+00A9", "u\xC2\xA9.txt", "u?.txt"),
    CmsName("U+00C0, taken", "u\xC3\x80.txt", "u\xC3\x80.txt"),
    CmsName("a byte that is not UTF-8", "u\xFF.txt", "u?.txt"),
};
E2E_DIRECT_TABLE(CmsNames_, CmsNames, "the command line is no UTF-8 there");

// Every message of the cms rows is one that cms takes; the rule refuses what they replaced.
TEST(CmsRule, EveryExpectedMessageIsTaken) {
  for (const std::vector<Case>* table : {&CmsCharacters, &CmsNames})
    for (const Case& c : *table) EXPECT_TRUE(CmsTakesMessage(*c.Stderr)) << c.Name;
  for (std::string refused : {std::string(1, '\0'), std::string("\x08"), std::string("\r"),
                              std::string("\x1F"), std::string("\x7F"), std::string("\xC2\x80"),
                              std::string("\xC2\xBF"), std::string("\xFF"), std::string("\xC0\x80")})
    EXPECT_FALSE(CmsTakesMessage("PE 3" + refused + "4\n")) << refused;
  EXPECT_TRUE(CmsTakesMessage("PE\t3\xC3\x80\xE2\x96\xA0 4\n"));
}

// score.txt is never written over a file read, whatever name it is reached by.
const std::vector<Case> ScoreOverInput = {[] {
  Case c = KattisCall(EveryVerdict[8], {"--score"});
  c.Name = "kattis: score.txt is a link to the input";
  c.Files.push_back({"feedback/score.txt", "../testdata.in", false, false, e2e::Node::Link});
  c.ExitCode = 1;
  c.Stderr = "ОШИБКА Файл с результатом проверки совпадает с читаемым файлом feedback/score.txt\n";
  c.Written = {{"feedback/judgemessage.txt", None}};
  return c;
}()};
E2E_DIRECT_TABLE(ScoreOverInput_, ScoreOverInput, "links are no links under wine");

// The --help of a program built for one system shows its own call and its built-in options first.
TEST(SystemHelp, ShowsTheOwnCallAndTheBuiltInOptions) {
  const char* suffix = std::getenv("E2E_PROGRAM_SUFFIX");
  std::string name = "factorcheck-cms" + std::string(suffix != nullptr ? suffix : "");
  FILE* pipe = popen((e2e::ShellCommand("factorcheck-cms") + " --help").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string text;
  for (char buffer[4096]; std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe);)
    text.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0);
  std::string head = name + " [<options>] <input file> <answer file> <output file>\n"
                     "по умолчанию --judge=cms --encoding=utf-8\n" +
                     name + " [<options>] --judge=classic <input file> <output file> <answer file> "
                            "[<result file>]\n";
  EXPECT_EQ(text.substr(0, head.size()), head);
}

}  // namespace
