// formulajury end to end: the answer file and the reference output it writes, the @FILE arguments,
// the statement lines as the checker counts them, each refusal with its message, the library's
// own failures turned into messages, and a round trip of many random tests through formulacheck.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "checkers_version.h"
#include "harness.h"

namespace {

namespace fs = std::filesystem;
using e2e::Case;
using e2e::File;

// Three statements; C has a mark where its negation reads "не".
const std::string Weather =
    "Утверждения\r\nA идет дождь\r\nB дует ветер\r\nC Вася () пойдет в кино\r\n";

// Both the formula and the short answer come from files here, so a case that uses this list must
// give in.txt, f.txt and s.txt under exactly these names. The CP866 tests of the round trip at the
// end pass the same list.
const std::vector<std::string> Five = {"in.txt", "@f.txt", "@s.txt", "ans.txt", "out.txt"};

// The warning of a negated A whose wording has no mark, as A's of Weather.
const std::string NoMarkA =
    "formulajury: Предупреждение: В формуле есть !A, но в формулировке утверждения A нет знака "
    "\"(\", где ставится НЕ: !A читается так же, как A\n";

// Builds the inputs that sit at a limit, where the count matters: "A" + Repeat("&A", 25000) is 1 +
// 2 * 25000 = 50001 characters, a formula still accepted, and one blank more is refused. Zero or
// negative times give an empty string. Calls can be nested, as for the value lines of a
// six-statement answer.
std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// A run that writes the made files and says nothing but the warnings; an answer file named by the
// fourth argument is the case's result file.
Case Made(std::string name, std::vector<std::string> args, std::vector<File> files,
          const std::vector<File>& made, std::string warnings = "") {
  // The parameters are moved into the case here, so the code below must read c.Args and not args,
  // which may be empty by now. The 0 is the expected exit code, which a run with warnings shares.
  Case c{std::move(name), "formulajury", std::move(args), std::move(files), 0, ""};
  c.Stderr = std::move(warnings);
  for (const File& f : made) {
    // The choice depends on the number of arguments. With {"in.txt", "A", "1", "ans.txt"} the
    // fourth names the answer, and its bytes become c.Result; with an output file named there are
    // five, and both files go to Written. An option in front also makes five, so the answer is
    // then expected through Written as well.
    if (c.Args.size() == 4 && f.Name == c.Args[3])
      c.Result = f.Bytes;
    else
      c.Written.push_back({f.Name, f.Bytes});
  }
  return c;
}

// A run that gives the message on standard error and writes neither ans.txt nor out.txt; one
// given beforehand stays as it was.
Case Refused(std::string name, std::vector<std::string> args, std::vector<File> files,
             const std::string& message, int exitCode = 1) {
  // Exit code 1, the default, is for a test that is rejected or a file that cannot be written;
  // rows about a wrong command line pass 2 and put Usage after their message.
  Case c{std::move(name), "formulajury", std::move(args), std::move(files), exitCode, ""};
  // The program's prefix and the final line end are added once, around the whole message. A row
  // that expects two lines on standard error must therefore write the second prefix itself, as the
  // row with the formula A&«B» does.
  c.Stderr = "formulajury: " + message + "\n";
  // Both names are checked whatever the arguments say, so a run with four operands is also held to
  // making no out.txt. The copy into a std::string is what allows the comparison with f.Name by
  // value.
  for (const std::string made : {"ans.txt", "out.txt"}) {
    auto given = std::find_if(c.Files.begin(), c.Files.end(),
                              [&made](const File& f) { return f.Name == made; });
    // Three outcomes. A file that was not given must still be absent, shown by nullopt. One that
    // was given must keep its bytes: with ans.txt given as "old", the row about a blank in the
    // short answer expects "old" again. A target given as a directory has no bytes to compare and
    // gets no entry.
    if (given == c.Files.end())
      c.Written.push_back({made, std::nullopt});
    else if (!given->Directory)
      c.Written.push_back({made, given->Bytes});
  }
  return c;
}

// The value lines count through the statements in binary with the first one changing fastest:
// value number i, from 0, takes statement k from bit k of i. For A&B=>!C only number 7 has all
// three true, so only the eighth value is 0. With ten statements J is bit 9, which gives 512 zeros
// and then 512 ones, 32 lines of 16 each. C=>A=>B groups from the left: number 0 is (0=>0)=>0,
// which is 0, where grouping from the right would give 1.
const std::vector<Case> Making = {
    Made("answer and output of the weather test",
         {"in.txt", "A&B=>!C", "@s.txt", "ans.txt", "out.txt"},
         {{"in.txt", Weather}, {"s.txt", "Да"}},
         {{"ans.txt", "3\r\nДа\r\n1 1 1 1 1 1 1 0\r\n"},
          {"out.txt",
           "Да\r\nA&B=>!C\r\nЕСЛИ ИДЕТ ДОЖДЬ И ДУЕТ ВЕТЕР, ТО ВАСЯ НЕ ПОЙДЕТ В КИНО\r\n"}}),
    Made("answer alone, over an old answer file", {"in.txt", "A<=>B|C", "x", "ans.txt"},
         {{"in.txt", Weather}, {"ans.txt", "old"}}, {{"ans.txt", "3\r\nx\r\n1 0 0 1 0 1 0 1\r\n"}}),
    Made(
        "formula and short answer from files, blanks after their line", Five,
        {{"in.txt", Weather}, {"f.txt", "!A | (B & C)\r\n \r\n\t"}, {"s.txt", "Нет\n"}},
        {{"ans.txt", "3\r\nНет\r\n1 0 1 0 1 0 1 1\r\n"},
         {"out.txt", "Нет\r\n!A | (B & C)\r\nИДЕТ ДОЖДЬ ИЛИ ДУЕТ ВЕТЕР И ВАСЯ ПОЙДЕТ В КИНО\r\n"}},
        NoMarkA),
    Made("empty short answer, from an empty file", Five,
         {{"in.txt", Weather}, {"f.txt", "C=>A=>B"}, {"s.txt", ""}},
         {{"ans.txt", "3\r\n\r\n0 0 1 1 1 0 1 1\r\n"},
          {"out.txt",
           "\r\nC=>A=>B\r\nЕСЛИ ЕСЛИ ВАСЯ ПОЙДЕТ В КИНО, ТО ИДЕТ ДОЖДЬ, ТО ДУЕТ ВЕТЕР\r\n"}}),
    Made("statements up to the first empty line, wordings collapsed and upper-cased, LF lines",
         {"in.txt", "!!B&A", "1", "ans.txt", "out.txt"},
         {{"in.txt", "заголовок\nA  Мама   мыла\tраму\nB:ok\n\nC не утверждение\n"}},
         {{"ans.txt", "2\r\n1\r\n0 0 0 1\r\n"},
          {"out.txt", "1\r\n!!B&A\r\nOK И МАМА МЫЛА РАМУ\r\n"}}),
    Made("a statement with an empty wording and a lone comma",
         {"in.txt", "A=>B", "1", "ans.txt", "out.txt"},
         {{"in.txt", "\r\nA\r\nB идет дождь , сильный\r\n"}},
         {{"ans.txt", "2\r\n1\r\n1 0 1 1\r\n"},
          {"out.txt", "1\r\nA=>B\r\nЕСЛИ, ТО ИДЕТ ДОЖДЬ, СИЛЬНЫЙ\r\n"}}),
    Made("a comma joined to a word of a statement the formula does not use",
         {"in.txt", "A", "1", "ans.txt"}, {{"in.txt", "\r\nA да\r\nB дует, ветер\r\n"}},
         {{"ans.txt", "2\r\n1\r\n0 1 0 1\r\n"}}),
    Made("a later statement line with the same letter names it, with a warning",
         {"in.txt", "A", "1", "ans.txt", "out.txt"}, {{"in.txt", "\r\nA раз\r\nA два\r\n"}},
         {{"ans.txt", "2\r\n1\r\n0 0 1 1\r\n"}, {"out.txt", "1\r\nA\r\nДВА\r\n"}},
         "formulajury: Предупреждение: В файле in.txt буквой A названы утверждения строк 2 и 3: "
         "формула обозначает ею только утверждение строки 3\n"),
    Made("ten statements, 1024 values 16 to a line", {"in.txt", "J", "1", "ans.txt"},
         {{"in.txt", "\r\nA a\r\nB b\r\nC c\r\nD d\r\nE e\r\nF f\r\nG g\r\nH h\r\nI i\r\nJ j\r\n"}},
         {{"ans.txt", "10\r\n1\r\n" + Repeat("0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n", 32) +
                          Repeat("1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n", 32)}}),
    Made("a formula of 50001 characters, the most the checker reads",
         {"in.txt", "@f.txt", "1", "ans.txt"},
         {{"in.txt", "\r\nA a\r\n"}, {"f.txt", "A" + Repeat("&A", 25000)}},
         {{"ans.txt", "1\r\n1\r\n0 1\r\n"}}),
};
E2E_TABLE(FormulaJuryMaking, Making);

// Has no line end of its own, because Refused adds one after it and Help continues it with "\n".
// An edit here changes what the usage refusals and the help rows expect at once.
const std::string Usage =
    "Вызов: formulajury [--encoding=cp866|utf-8] INPUT FORMULA SHORT-ANSWER ANSWER [OUTPUT]\n"
    "       formulajury [--encoding=cp866|utf-8] validate < INPUT\n"
    "FORMULA и SHORT-ANSWER - сам текст или @FILE, файл с ним в первой строке;\n"
    "текст, который начинается с @, дается только в файле";

// Positions count from 1 and include blanks: in "A & D" the D is at 5, and "(A|B", four characters
// long, ends at 5. The limits are met from just outside: "A " and 254 letters make a line of 256
// bytes against 255 allowed, and 49999 characters of short answer with CR LF take up all 50001
// places before the formula's A. The comma row differs from its counterpart in Making only in that
// the formula uses B, whose wording has the joined comma.
const std::vector<Case> Refusals = {
    Refused("three operands", {"in.txt", "A", "1"}, {{"in.txt", Weather}},
            "Нужно 4 или 5 параметров, а дано 3\n" + Usage, 2),
    Refused("six operands", {"in.txt", "A", "1", "a", "b", "c"}, {{"in.txt", Weather}},
            "Нужно 4 или 5 параметров, а дано 6\n" + Usage, 2),
    Refused("an unknown option", {"--fast", "in.txt", "A", "1", "ans.txt"}, {{"in.txt", Weather}},
            "--fast: неизвестный параметр\n" + Usage, 2),
    Refused(
        "a blank inside the short answer", {"in.txt", "A", "Д а", "ans.txt", "out.txt"},
        {{"in.txt", Weather}, {"ans.txt", "old"}},
        "В кратком ответе есть пробел или табуляция: первую строку вывода проверяющая программа "
        "сравнивает только до них, и такой ответ не совпадет никогда"),
    Refused("a formula over two lines", {"in.txt", "A&\nB", "1", "ans.txt"}, {{"in.txt", Weather}},
            "Формула занимает больше одной строки"),
    Refused("a formula file with a second line", Five,
            {{"in.txt", Weather}, {"f.txt", "A&\r\nB\r\n"}, {"s.txt", "1"}},
            "В файле f.txt после первой строки есть еще текст, а взять можно только одну строку"),
    Refused("a missing formula file", Five, {{"in.txt", Weather}, {"s.txt", "1"}},
            "Отсутствует файл f.txt"),
    Refused("a missing input file", {"in.txt", "A", "1", "ans.txt"}, {},
            "Отсутствует файл in.txt"),
    Refused("no statements: an empty input", {"in.txt", "A", "1", "ans.txt"}, {{"in.txt", ""}},
            "В файле in.txt нет утверждений: его вторая строка пуста или ее нет"),
    Refused("no statements: an empty second line", {"in.txt", "A", "1", "ans.txt"},
            {{"in.txt", "x\r\n\r\nA a\r\n"}},
            "В файле in.txt нет утверждений: его вторая строка пуста или ее нет"),
    Refused("eleven statements", {"in.txt", "A", "1", "ans.txt"},
            {{"in.txt", "\r\n" + Repeat("A a\r\n", 11)}},
            "В файле in.txt больше 10 утверждений: после первой строки до пустой строки или конца "
            "файла должно стоять от 1 до 10 строк"),
    Refused("a statement line that does not begin with A to J, named by its number",
            {"in.txt", "A", "1", "ans.txt"}, {{"in.txt", "\r\nA a\r\nK k\r\n"}},
            "В файле in.txt строка 3 не начинается с буквы от A до J: утверждения идут со второй "
            "строки до пустой строки или конца файла, и заметка после них должна стоять после "
            "пустой строки"),
    Refused("a statement line over 255 bytes, as the library's reader says",
            {"in.txt", "A", "1", "ans.txt"},
            {{"in.txt", "\r\nA " + std::string(254, 'x') + "\r\n"}},
            "Слишком длинная строка во входном файле (in.txt)"),
    Refused("a letter that names no statement", {"in.txt", "A & D", "1", "ans.txt"},
            {{"in.txt", Weather}}, "Буква D в позиции 5 не обозначает ни одного утверждения"),
    Refused("a formula that ends too early", {"in.txt", "(A|B", "1", "ans.txt"},
            {{"in.txt", Weather}}, "Формула не закончена: в позиции 5 кончается строка"),
    Refused("a second operand with no operator, after blanks", {"in.txt", "A\t B", "1", "ans.txt"},
            {{"in.txt", Weather}}, "В позиции 4 формулы не может стоять \"B\""),
    Refused("a broken implication after blanks", {"in.txt", "A  = >B", "1", "ans.txt"},
            {{"in.txt", Weather}}, "В позиции 4 формулы не может стоять \"= \""),
    Refused("a closing parenthesis left over", {"in.txt", "(A))", "1", "ans.txt"},
            {{"in.txt", Weather}}, "В позиции 4 формулы не может стоять \")\""),
    Refused("a negated group", {"in.txt", "A & !(B)", "1", "ans.txt"}, {{"in.txt", Weather}},
            "В позиции 6 формулы не может стоять \"(\""),
    Refused("a comma joined to a word of a statement the formula uses",
            {"in.txt", "A|B", "1", "ans.txt", "out.txt"},
            {{"in.txt", "\r\nA да\r\nB дует, ветер\r\n"}},
            "В чтении формулы есть слово \"ДУЕТ,\": запятую в нем проверяющая программа читает "
            "отдельным словом, и такое чтение не совпадет никогда"),
    Refused(
        "a formula of 50002 characters", {"in.txt", "@f.txt", "1", "ans.txt"},
        {{"in.txt", "\r\nA a\r\n"}, {"f.txt", "A" + Repeat("&A", 25000) + " "}},
        "Формула слишком длинная: проверяющая программа читает после ее первой лексемы не больше "
        "50001 символов"),
    Refused("a short answer so long that the formula's first token is past the limit",
            {"in.txt", "A", "@s.txt", "ans.txt"},
            {{"in.txt", "\r\nA a\r\n"}, {"s.txt", std::string(49999, 'x')}},
            "Краткий ответ слишком длинный: проверяющая программа читает до первой лексемы формулы "
            "не больше 50001 символов вывода"),
    Refused("an answer file in a folder that does not exist", {"in.txt", "A", "1", "no/ans.txt"},
            {{"in.txt", Weather}}, "Невозможно записать файл no/ans.txt"),
    Refused("an output file that cannot be replaced", {"in.txt", "A", "1", "ans.txt", "out.txt"},
            {{"in.txt", Weather}, {"out.txt", "", false, true}},
            "Невозможно записать файл out.txt"),
    Refused("an answer file that cannot be replaced", {"in.txt", "A", "1", "ans.txt"},
            {{"in.txt", Weather}, {"ans.txt", "", false, true}},
            "Невозможно записать файл ans.txt"),
};
E2E_TABLE(FormulaJuryRefusals, Refusals);

// The case with its texts compared as UTF-8, and its files written so unless they are to be CP866.
Case InUtf8(Case c, bool cp866Files = false) {
  // The case is taken by value, so the caller's own copy keeps its settings; InBothEncodings
  // relies on this to run the same row both ways.
  c.Utf8Texts = true;
  // This sets Raw on every file of the case, whatever a row had put there. Passing true for
  // cp866Files is for the row that gives CP866 bytes under --encoding=utf-8 and expects them to be
  // refused.
  for (File& f : c.Files) f.Raw = !cp866Files;
  return c;
}

// The case with the warning, for each file named, that characters outside CP866 were read.
Case Warned(Case c, const std::vector<std::string>& files) {
  // The assignment comes first for two reasons: it drops the text that Made had put there, and it
  // makes sure the optional holds a string before *c.Stderr is appended to. The expected text has
  // one line for each file and not for each character: the input row with «, », — and … in several
  // places still expects a single warning.
  c.Stderr = "";
  for (const std::string& f : files)
    *c.Stderr += "formulajury: Предупреждение: В файле " + f +
                 " есть символы вне CP866: каждый прочтен как ■, как его прочтет и проверяющая "
                 "программа\n";
  return c;
}

// The UTF-8 byte-order mark. The row that puts it before the input, the formula and the short
// answer expects none of it in ans.txt or out.txt, so the mark must not count as part of the text
// that follows it.
const std::string Bom = "\xEF\xBB\xBF";
// Five with the encoding named first. That makes six arguments, so Made expects both the answer
// and the output through Written.
const std::vector<std::string> Utf8Five = {"--encoding=utf-8", "in.txt", "@f.txt", "@s.txt",
                                           "ans.txt", "out.txt"};

// The character ■ is the single byte FE in CP866, which is why the rows run in CP866 write \xFE
// where the UTF-8 rows write ■. Replacement comes before parsing: in A&«B» the mark « turns into ■
// and is then refused at position 3 as any other stray character. In "A & ж" the position is 5 and
// the whole letter is quoted, though it takes two bytes.
const std::vector<Case> Encodings = {
    InUtf8(Made("utf-8 input, arguments, answer and output",
                {"--encoding=utf-8", "in.txt", "A&B=>!C", "Да", "ans.txt", "out.txt"},
                {{"in.txt", Weather}},
                {{"ans.txt", "3\r\nДа\r\n1 1 1 1 1 1 1 0\r\n"},
                 {"out.txt",
                  "Да\r\nA&B=>!C\r\nЕСЛИ ИДЕТ ДОЖДЬ И ДУЕТ ВЕТЕР, ТО ВАСЯ НЕ ПОЙДЕТ В КИНО\r\n"}})),
    InUtf8(Made("utf-8 files with byte-order marks", Utf8Five,
                {{"in.txt", Bom + Weather}, {"f.txt", Bom + "!C | A"}, {"s.txt", Bom + "Нет"}},
                {{"ans.txt", "3\r\nНет\r\n1 1 1 1 0 1 0 1\r\n"},
                 {"out.txt", "Нет\r\n!C | A\r\nВАСЯ НЕ ПОЙДЕТ В КИНО ИЛИ ИДЕТ ДОЖДЬ\r\n"}})),
    Made("cp866 named", {"--encoding=cp866", "in.txt", "A", "@s.txt", "ans.txt"},
         {{"in.txt", Weather}, {"s.txt", "Да"}}, {{"ans.txt", "3\r\nДа\r\n0 1 0 1 0 1 0 1\r\n"}}),
    Refused("an unknown encoding", {"--encoding=koi8-r", "in.txt", "A", "1", "ans.txt"},
            {{"in.txt", Weather}},
            "--encoding=koi8-r: неверное значение\n" + Usage,
            2),
    // The message is in the encoding read before the fault.
    InUtf8(Refused("the encoding given twice",
                   {"--encoding=utf-8", "--encoding=utf-8", "in.txt", "A", "1", "ans.txt"},
                   {{"in.txt", Weather}}, "--encoding=utf-8: дан дважды\n" + Usage, 2)),
    InUtf8(Made("utf-8: a character of the short answer that CP866 lacks is ■, with a warning",
                {"--encoding=utf-8", "in.txt", "A", "5€", "ans.txt"}, {{"in.txt", Weather}},
                {{"ans.txt", "3\r\n5■\r\n0 1 0 1 0 1 0 1\r\n"}},
                "formulajury: Предупреждение: Краткий ответ: вместо символов, которых нет в "
                "CP866, стоит ■, так их сравнит и проверяющая программа\n")),
    Made("cp866: a character of the short answer that CP866 lacks is ■, with a warning",
         {"in.txt", "A", "5€", "ans.txt"}, {{"in.txt", Weather}},
         {{"ans.txt", "3\r\n5\xFE\r\n0 1 0 1 0 1 0 1\r\n"}},
         "formulajury: Предупреждение: Краткий ответ: вместо символов, которых нет в CP866, стоит "
         "\xFE, так их сравнит и проверяющая программа\n"),
    Refused("cp866: a character of the formula that CP866 lacks is ■ too, and then placed",
            {"in.txt", "A&«B»", "x", "ans.txt"}, {{"in.txt", Weather}},
            "Предупреждение: Формула: вместо символов, которых нет в CP866, стоит \xFE, так их "
            "сравнит и проверяющая программа\n"
            "formulajury: В позиции 3 формулы не может стоять \"\xFE\""),
    InUtf8(Refused("utf-8: a formula position counts characters",
                   {"--encoding=utf-8", "in.txt", "A & ж", "1", "ans.txt"}, {{"in.txt", Weather}},
                   "В позиции 5 формулы не может стоять \"ж\"")),
    InUtf8(Refused("utf-8: a missing input named in letters, as given",
                   {"--encoding=utf-8", "входные.txt", "A", "1", "ans.txt"}, {},
                   "Отсутствует файл входные.txt")),
    InUtf8(Refused("utf-8: an input in CP866 is refused, with the library's message in UTF-8",
                   {"--encoding=utf-8", "in.txt", "A", "1", "ans.txt"}, {{"in.txt", Weather}},
                   "Символ UTF-8 неверен (in.txt)"),
           true),
    InUtf8(Warned(Made("utf-8: characters outside CP866 in the input, read as ■",
                       {"--encoding=utf-8", "in.txt", "A&B", "Да", "ans.txt", "out.txt"},
                       {{"in.txt", "Вопрос «о погоде» — да или нет…\r\nA идет «дождь»\r\n"
                                   "B дует ветер\r\nC Вася () пойдет в кино\r\n"}},
                       {{"ans.txt", "3\r\nДа\r\n0 0 0 1 0 0 0 1\r\n"},
                        {"out.txt", "Да\r\nA&B\r\nИДЕТ ■ДОЖДЬ■ И ДУЕТ ВЕТЕР\r\n"}}),
                  {"in.txt"})),
    InUtf8(Warned(Made("utf-8: a short answer from a file with a character outside CP866", Utf8Five,
                       {{"in.txt", Weather}, {"f.txt", "A"}, {"s.txt", "«Да»"}},
                       {{"ans.txt", "3\r\n■Да■\r\n0 1 0 1 0 1 0 1\r\n"},
                        {"out.txt", "■Да■\r\nA\r\nИДЕТ ДОЖДЬ\r\n"}}),
                  {"s.txt"})),
};
E2E_TABLE(FormulaJuryEncodings, Encodings);

// The case as it is, and again under --encoding=utf-8 with its files and texts in UTF-8.
std::vector<Case> InBothEncodings(const std::vector<Case>& cases) {
  // The result is twice as long as the input, each row followed directly by its UTF-8 twin. The
  // expected texts are shared, so a row given to this function must hold nothing that is right in
  // one encoding only, such as a bare \xFE.
  std::vector<Case> both;
  for (const Case& c : cases) {
    both.push_back(c);
    Case utf8 = InUtf8(c);
    // Gives the twin a name of its own, so that a failure tells which of the two encodings it came
    // from.
    utf8.Name = "utf-8: " + c.Name;
    // The option has to go in front, since options are read only before the operands. It is added
    // after Made has already sorted the files, so for a row with four arguments the answer stays
    // in Result although the twin now has five.
    utf8.Args.insert(utf8.Args.begin(), "--encoding=utf-8");
    both.push_back(std::move(utf8));
  }
  return both;
}

// What a jury typing a test needs told: the short answer typed in letters, every letter that
// names no statement where it stands, and the warnings of a test that is made but reads oddly.
const std::vector<Case> JuryMessages = InBothEncodings({
    Made("a short answer typed in letters is written in the files' encoding",
         {"in.txt", "A&B", "Да", "ans.txt", "out.txt"}, {{"in.txt", Weather}},
         {{"ans.txt", "3\r\nДа\r\n0 0 0 1 0 0 0 1\r\n"},
          {"out.txt", "Да\r\nA&B\r\nИДЕТ ДОЖДЬ И ДУЕТ ВЕТЕР\r\n"}}),
    Refused("a letter after an operator", {"in.txt", "A&D", "1", "ans.txt"}, {{"in.txt", Weather}},
            "Буква D в позиции 3 не обозначает ни одного утверждения"),
    Refused("a letter after or", {"in.txt", "A|D", "1", "ans.txt"}, {{"in.txt", Weather}},
            "Буква D в позиции 3 не обозначает ни одного утверждения"),
    Refused("a letter after a negation", {"in.txt", "!D", "1", "ans.txt"}, {{"in.txt", Weather}},
            "Буква D в позиции 2 не обозначает ни одного утверждения"),
    Refused("a letter after an implication", {"in.txt", "A&B=>D", "1", "ans.txt"},
            {{"in.txt", Weather}}, "Буква D в позиции 6 не обозначает ни одного утверждения"),
    Refused("a letter past J", {"in.txt", "A&Z", "1", "ans.txt"}, {{"in.txt", Weather}},
            "Буква Z в позиции 3 не обозначает ни одного утверждения"),
    Refused("a small letter", {"in.txt", "A&b", "1", "ans.txt"}, {{"in.txt", Weather}},
            "Буква b в позиции 3 не обозначает ни одного утверждения: буквы утверждений - "
            "заглавные латинские"),
    Refused("a letter right after a letter", {"in.txt", "AD", "1", "ans.txt"},
            {{"in.txt", Weather}}, "Буква D в позиции 2 не обозначает ни одного утверждения"),
    // The first fault is named, also when such a letter follows it at once.
    Refused("an operator where an operand goes, before a letter", {"in.txt", "A&&D", "1", "ans.txt"},
            {{"in.txt", Weather}}, "В позиции 3 формулы не может стоять \"&\""),
    Refused("a parenthesis left over, before a letter", {"in.txt", "(A)&)D", "1", "ans.txt"},
            {{"in.txt", Weather}}, "В позиции 5 формулы не может стоять \")\""),
    Refused("a second operand in a group, before a letter", {"in.txt", "(A BD", "1", "ans.txt"},
            {{"in.txt", Weather}}, "В позиции 4 формулы не может стоять \"B\""),
    Refused("a digit after an operator", {"in.txt", "A&1", "1", "ans.txt"}, {{"in.txt", Weather}},
            "В позиции 3 формулы не может стоять \"1\""),
    Made("a negation of a statement with no mark is made, with a warning",
         {"in.txt", "!A", "x", "ans.txt", "out.txt"}, {{"in.txt", Weather}},
         {{"ans.txt", "3\r\nx\r\n1 0 1 0 1 0 1 0\r\n"}, {"out.txt", "x\r\n!A\r\nИДЕТ ДОЖДЬ\r\n"}},
         NoMarkA),
    Made("a warning once a letter, none for an even run of negations or a marked statement",
         {"in.txt", "!A&!A|!!B|!C", "x", "ans.txt"}, {{"in.txt", Weather}},
         {{"ans.txt", "3\r\nx\r\n1 1 1 1 1 0 1 1\r\n"}}, NoMarkA),
    Made("three statement lines with one letter", {"in.txt", "B", "x", "ans.txt"},
         {{"in.txt", "\r\nA раз\r\nB b\r\nA два\r\nA три\r\nC c\r\nC d\r\n"}},
         {{"ans.txt", "6\r\nx\r\n" + Repeat("0 0 1 1 ", 3) + "0 0 1 1\r\n" +
                          Repeat(Repeat("0 0 1 1 ", 3) + "0 0 1 1\r\n", 3)}},
         "formulajury: Предупреждение: В файле in.txt буквой A названы утверждения строк 2, 4 и "
         "5: формула обозначает ею только утверждение строки 5\n"
         "formulajury: Предупреждение: В файле in.txt буквой C названы утверждения строк 6 и 7: "
         "формула обозначает ею только утверждение строки 7\n"),
});
// Three of the formulas worked out. In !A&!A|!!B|!C the only 0 is value number 5, where A and C
// are true and B is false; the warning is expected for A alone, once. In the row with three lines
// for A there are six statements and so 64 values; B is the second statement, which gives the
// pattern 0 0 1 1 over four lines of 16. In (A)&)D the fault reported is the parenthesis at 5 and
// not the D after it.
E2E_TABLE(FormulaJuryMessages, JuryMessages);

// The byte \xFE in this text is ■ in CP866, so the constant fits the default encoding as it
// stands; the UTF-8 row has to pass it through InUtf8Bytes first.
const std::string Help =
    Usage +
    "\nЧитает утверждения из файла INPUT, как их читает проверяющая программа, и пишет\n"
    "в файл ANSWER число утверждений, краткий ответ и значения формулы, а в файл\n"
    "OUTPUT, если он назван, эталонный вывод: краткий ответ, формулу и ее чтение.\n"
    "validate: строгая проверка входного файла теста из стандартного ввода: код 42,\n"
    "если он в формате задачи (от 1 до 10 утверждений) и каждую формулировку может\n"
    "совпасть чтение, иначе 43, причина и место.\n"
    "Параметры, только перед файлами:\n"
    "  --encoding=cp866|utf-8  кодировка читаемых и записываемых файлов и сообщений\n"
    "                          (cp866); проверять такой тест с тем же --encoding\n"
    "  --help                  эта справка\n"
    "  --version               версия программы\n"
    "Тексты командной строки читаются в UTF-8 (в Windows это ее символы) и пишутся\n"
    "в кодировке файлов; символ, которого нет в CP866, становится символом \xFE,\n"
    "как его прочтет и проверяющая программа, с предупреждением.\n"
    "Предупреждения (код 0, файлы записаны): два утверждения с одной буквой, отрицание\n"
    "утверждения без знака \"(\" в формулировке. Сообщения идут в стандартный поток\n"
    "ошибок. Коды завершения: 0 готово, 1 тест отвергнут или файл не записан,\n"
    "2 неверная командная строка; у validate 42 и 43.\n";

// Help, on standard output; the test's files are not touched.
Case Helped(std::string name, std::vector<std::string> args, std::string help = Help) {
  // Refused is borrowed for its check that neither ans.txt nor out.txt appears, here with exit
  // code 0. It also fills Stderr with the prefix and an empty message, so the two assignments
  // below must come after it: help goes to standard output and standard error stays empty.
  Case c = Refused(std::move(name), std::move(args), {{"in.txt", Weather}}, "", 0);
  c.Stdout = std::move(help);
  c.Stderr = "";
  return c;
}

// Swaps each CP866 ■ for its UTF-8 form. The byte FE does not occur in valid UTF-8, so no part of
// a Russian letter can be hit, and the replacement itself has no such byte, so the search comes to
// an end.
std::string InUtf8Bytes(std::string text) {
  for (std::size_t at; (at = text.find('\xFE')) != std::string::npos;) text.replace(at, 1, "■");
  return text;
}

// Options are read from the left up to the first operand. In "--fast --help" the unknown option is
// met first and ends the run with code 2, while --help directly after an accepted start wins over
// whatever follows. Behind in.txt the same word is simply the second operand, the formula, and
// fails at position 1 on its "-".
const std::vector<Case> HelpCases = {
    Helped("help", {"--help"}),
    Helped("help wins over the operands", {"--help", "in.txt", "A", "1", "ans.txt", "out.txt"}),
    Helped("version wins over the operands",
           {"--encoding=utf-8", "--version", "in.txt", "A", "1", "ans.txt", "out.txt"},
           "formulajury " CHECKERS_VERSION "\n"),
    InUtf8(Helped("utf-8: help", {"--encoding=utf-8", "--help"}, InUtf8Bytes(Help))),
    Refused("help after a bad option is the usage failure", {"--fast", "--help", "in.txt"},
            {{"in.txt", Weather}}, "--fast: неизвестный параметр\n" + Usage, 2),
    Refused("help among the operands is one of them", {"in.txt", "--help", "1", "ans.txt"},
            {{"in.txt", Weather}}, "В позиции 1 формулы не может стоять \"-\""),
};
E2E_TABLE(FormulaJuryHelp, HelpCases);

// validate with the options on the input given on standard input, a file unless through a pipe:
// the exit code and standard error (the reason, or warnings).
Case Validated(std::string name, std::vector<std::string> options, std::string input, int exit,
               std::string stderrText = "", bool pipe = false) {
  // Goes in last, because options are accepted only before it. The case has no files: the input
  // comes by standard input, and the expected listing is empty, as validate writes nothing to the
  // directory.
  options.push_back("validate");
  Case c{std::move(name), "formulajury", std::move(options), {}, exit, ""};
  c.Stderr = std::move(stderrText);
  c.Stdin = std::move(input);
  c.StdinPipe = pipe;
  c.Listing = std::vector<std::string>{};
  return c;
}

// In CP866 the second line is 2 + 200 = 202 bytes, under the limit of 255; in UTF-8 the same line
// is 402 bytes. Both rows expect 42, so the length that counts is the one after conversion.
const std::string LongWording = "Утверждения\nA " + Repeat("я", 200) + "\n";

const std::vector<Case> ValidateCases = {
    Validated("statements", {}, Weather, 42),
    // The lines are read twice, to count them and to load them: a pipe's bytes are kept.
    Validated("statements through a pipe", {}, Weather, 42, "", true),
    Validated("ten statements, then what the checker never reads", {},
              "У\nA a\nB b\nC c\nD d\nE e\nF f\nG g\nH h\nI i\nJ j\n\nне утверждение\n", 42),
    Validated("a letter for two statements is a warning", {}, "У\nA a\nA b\n", 42,
              "formulajury: Предупреждение: В файле /dev/stdin буквой A названы утверждения строк 2 "
              "и 3: формула обозначает ею только утверждение строки 3\n"),
    Validated("statements ended by CR LF, as the jury tools write them", {},
              "У\r\nA a\r\nB b\r\n\r\nзаметка\r\n", 42),
    Validated("an empty input", {}, "", 43, "formulajury: Входной файл пуст (строка 1, столбец 1)\n"),
    Validated("an empty second line", {}, "У\n\nA a\n", 43,
              "formulajury: Нет утверждений: вторая строка пуста или ее нет (строка 2, столбец 1)\n"),
    Validated("eleven statements", {}, "У\nA a\nB b\nC c\nD d\nE e\nF f\nG g\nH h\nI i\nJ j\nA k\n",
              43,
              "formulajury: Больше 10 утверждений: после первой строки до пустой строки или конца "
              "файла должно стоять от 1 до 10 строк (строка 12, столбец 1)\n", true),
    Validated("a statement with no letter from A to J names its line", {}, "У\nA a\nK k\n", 43,
              "formulajury: Строка не начинается с буквы от A до J: утверждения идут со второй "
              "строки до пустой строки или конца файла, и заметка после них должна стоять после "
              "пустой строки (строка 3, столбец 1)\n"),
    Validated("a jury's note after an empty line", {}, "У\nA a\n\nK заметка жюри\n", 42),
    Validated("a wording with a word that holds a comma", {}, "У\nA a\nB один,два\n", 43,
              "formulajury: Формулировка утверждения: В чтении формулы есть слово \"ОДИН,ДВА\": "
              "запятую в нем проверяющая программа читает отдельным словом, и такое чтение не "
              "совпадет никогда (строка 3, столбец 3)\n"),
    Validated("a line over 255 bytes", {}, "У\nA " + Repeat("a", 254) + "\n", 43,
              "formulajury: Строка утверждения длиннее 255 символов (строка 2, столбец 1)\n"),
    // 200 letters, one byte each in CP866 and two in UTF-8: read as CP866 the UTF-8 line would
    // be too long.
    Validated("cp866: a line of 200 letters", {"--encoding=cp866"}, LongWording, 42),
    InUtf8(Validated("utf-8: a line of 200 letters", {"--encoding=utf-8"}, LongWording, 42)),
    InUtf8(Validated("utf-8: a character CP866 lacks", {"--encoding=utf-8"}, "У\nA a€\n", 43,
                     "formulajury: Во входных данных символ вне CP866 или искажённая "
                     "последовательность UTF-8\n")),
};
E2E_TABLE(FormulaJuryValidate, ValidateCases);

// Every byte of the input is accounted for: each row is an input the checker's own readers would
// take, refused with the rule it breaks and its place.
Case Strict(std::string name, std::string input, std::string reason) {
  // No option is passed, so these rows run in the default CP866. The reason is given without its
  // prefix and line end, which are added here.
  return Validated(std::move(name), {}, std::move(input), 43, "formulajury: " + reason + "\n");
}

// The column is that of the first character that breaks the rule. In "A  a" the first blank is the
// separator, so the second, at 3, is the fault; in "A a  b" it is the pair that starts at 4. The
// end of the first line sets the style for the rest: after an LF a CR LF is refused, and after a
// CR LF a bare LF, both at column 4, right behind the three characters of "A a".
const std::vector<Case> StrictCases = {
    Strict("a blank before the question", " У\nA a\n",
           "Первая строка (вопрос): пробел в начале или в конце (строка 1, столбец 1)"),
    Strict("an empty question", "\nA a\n", "Первая строка (вопрос) пуста (строка 1, столбец 1)"),
    Strict("two blanks after the letter", "У\nA  a\n",
           "Формулировка утверждения: пробел в начале или в конце (строка 2, столбец 3)"),
    Strict("two blanks inside a wording", "У\nA a  b\n",
           "Формулировка утверждения: два пробела подряд (строка 2, столбец 4)"),
    Strict("a blank at a wording's end", "У\nA a \n",
           "Формулировка утверждения: пробел в начале или в конце (строка 2, столбец 4)"),
    Strict("a TAB inside a wording", "У\nA a\tb\n",
           "Формулировка утверждения: табуляция (строка 2, столбец 4)"),
    Strict("no blank after the letter", "У\nAa\n",
           "После буквы утверждения нужен один пробел (строка 2, столбец 2)"),
    Strict("a TAB as the separator", "У\nA\ta\n",
           "После буквы утверждения нужен один пробел (строка 2, столбец 2)"),
    Strict("a note right after the statements", "У\nA a\nK заметка жюри\n",
           "Строка не начинается с буквы от A до J: утверждения идут со второй строки до пустой "
           "строки или конца файла, и заметка после них должна стоять после пустой строки "
           "(строка 3, столбец 1)"),
    Strict("an empty line with no note after it", "У\nA a\n\n",
           "После пустой строки нет заметки: лишний конец строки (строка 4, столбец 1)"),
    Strict("an empty line at the note's end", "У\nA a\n\nзаметка\n\n",
           "Лишний конец строки в конце файла (строка 5, столбец 1)"),
    Strict("no line end after the last statement", "У\nA a",
           "Ожидался конец строки (строка 2, столбец 4)"),
    Strict("CR LF after LF", "У\nA a\r\n", "Ожидался конец строки (строка 2, столбец 4)"),
    Strict("LF after CR LF", "У\r\nA a\n", "Ожидался конец строки CR LF (строка 2, столбец 4)"),
    Strict("a lone CR", "У\rA a\r", "Ожидался конец строки (строка 2, столбец 1)"),
};
E2E_TABLE(FormulaJuryStrict, StrictCases);

// A POSIX command line is bytes as given, which need not be UTF-8.
const std::vector<Case> NotUtf8Cases = {
    Refused("cp866: a short answer in CP866 bytes", {"in.txt", "A", "\x84\xA0", "ans.txt"},
            {{"in.txt", Weather}},
            "Краткий ответ: текст не в UTF-8, а тексты командной строки читаются в UTF-8"),
    InUtf8(Refused("utf-8: a formula cut inside a character",
                   {"--encoding=utf-8", "in.txt", "A&\xD0", "1", "ans.txt"}, {{"in.txt", Weather}},
                   "Формула: текст не в UTF-8, а тексты командной строки читаются в UTF-8")),
};
// Both rows fail while the argument is decoded, before a formula is parsed, and the message names
// the argument at fault. The byte D0 opens a two-byte character in UTF-8, so a formula that ends
// with it is incomplete. The exit code is 1, not the 2 of a wrong command line.
E2E_DIRECT_TABLE(FormulaJuryNotUtf8, NotUtf8Cases,
                 "a Windows command line is characters, never bytes");

// ---------------------------------------------------------------------------------------------
// The round trip: random tests made with the tool and judged by the checker

constexpr std::size_t FormulaLimit = 50001;  // the longest formula line the checker reads whole

// A random test of the formula problem, its texts in UTF-8.
struct RandomTest {
  std::string Input;
  // Holds ASCII characters only, so its bytes are the same in CP866 and UTF-8, and the round trip
  // can write f.txt without converting it.
  std::string Formula;
  // Up to 12 characters, possibly none. It must not contain a blank, which the tool refuses, nor a
  // single quote, because RunIn puts the text between single quotes for the shell.
  std::string ShortAnswer;
  bool Remark = false;  // a run of two or more "!" stands before a letter
};

// Makes one random test at each call of Make, meant to be accepted by the tool: oddities that only
// bring a warning or a remark are mixed in, those that bring a refusal are kept out. All choices
// draw on the one generator, so an added, removed or reordered draw changes every test after it.
class TestMaker {
 public:
  explicit TestMaker(unsigned seed) : random_(seed) {}

  RandomTest Make() {
    RandomTest test;
    // Chosen once and used for the whole input, so the line ends within one test do not differ.
    std::string lineEnd = Chance(0.3) ? "\n" : "\r\n";
    test.Input = Pick({"Утверждения", "", "Задача 2"}) + lineEnd;
    std::string letters = "ABCDEFGHIJ";
    std::shuffle(letters.begin(), letters.end(), random_);
    // Cutting a shuffled alphabet gives between 1 and 10 different letters in random order, so
    // statements need not begin with A nor follow the alphabet.
    letters.resize(static_cast<std::size_t>(Between(1, 10)));
    // For example CAF becomes CAC: three statements, of which the first can no longer be named, as
    // C now means the third. The tool warns and still exits with 0. With one letter there would be
    // nothing to repeat, hence the size check.
    if (letters.size() > 1 && Chance(0.1)) letters.back() = letters.front();  // named twice
    for (char letter : letters)
      test.Input +=
          std::string(1, letter) + Pick({" ", " ", " ", ":", "\t", "  "}) + Wording() + lineEnd;
    // The line after the empty one begins with A on purpose. A reader that went on past the empty
    // line would take it for one more statement, and the number of values would no longer agree.
    if (Chance(0.3)) test.Input += lineEnd + "A не утверждение" + lineEnd;
    // Letters are passed on with a possible duplicate, and Remark is set through the reference
    // when a run of negations is put in.
    test.Formula = Formula(letters, test.Remark);
    int length = Between(0, 12);
    for (int i = 0; i < length; ++i)
      test.ShortAnswer +=
          Pick({"Д", "а", "Н", "е", "т", "x", "Y", "7", "(", ")", "-", ".", ",", "ё"});
    return test;
  }

 private:
  // Both ends can come up, and low must not be greater than high.
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
  // The list must not be empty. An entry repeated in it is drawn more often: of the six separators
  // after a letter three are a single blank, so that one comes up half the time.
  std::string Pick(const std::vector<std::string>& choices) {
    return choices[static_cast<std::size_t>(Between(0, static_cast<int>(choices.size()) - 1))];
  }

  // Words in any case, runs of blanks, negation marks, lone commas; now and then empty or long.
  std::string Wording() {
    // One wording in ten is empty. Of the others one in twenty has 20 to 30 words, and the rest
    // have 1 to 6.
    int words = Chance(0.1) ? 0 : Chance(0.05) ? Between(20, 30) : Between(1, 6);
    std::string text;
    for (int i = 0; i < words; ++i) {
      if (i > 0) text += Pick({" ", " ", " ", "   ", "\t"});
      // The comma is a word by itself here, and the separators above keep it apart from its
      // neighbours. A comma joined to a word would make the tool refuse the test whenever the
      // formula uses that statement.
      text += Pick({"идет", "ДОЖДЬ", "Вася", "пойдет", "в", "кино", "Ветер", "дУет", "ok", "ёлка",
                    "()", "(", ")", ",", "не", "x1", "(не)", "мама(", ")мыла"});
    }
    return text;
  }

  // A formula over the letters: operands and operators of every level in random order, "!" runs
  // before letters, groups nested to a random depth, blanks between tokens; at most FormulaLimit
  // characters, now and then near that.
  std::string Formula(const std::string& letters, bool& remark) {
    // The length aimed at, not an exact one: about 4 formulas in 100 aim at 40000 to 50001
    // characters, 15 in 100 of the rest at 200 to 5000, and the others at 120 or less. A very
    // small target can be exceeded by a few characters, since one operand is always written.
    std::size_t target = Chance(0.04)   ? static_cast<std::size_t>(Between(40000, FormulaLimit))
                         : Chance(0.15) ? static_cast<std::size_t>(Between(200, 5000))
                                        : static_cast<std::size_t>(Between(1, 120));
    // Chance gives a bool that multiplies as 0 or 1, so the result is 0.25 four times in five and
    // otherwise 0, which makes a formula with no groups at all unless the deep nesting below is
    // chosen. With 0.9 the groups open in long series.
    double open = Chance(0.1) ? 0.9 : 0.25 * Chance(0.8);
    double close = Chance(0.5) ? 0.3 : 0.7;
    double blank = Chance(0.5) ? 0.0 : 0.3;
    double runs = Chance(0.3) ? 0.1 : 0.0;  // of "!" runs before a letter
    std::string text;
    std::size_t depth = 0;
    if (Chance(0.03)) {  // one group nested as deep as the length allows
      depth = static_cast<std::size_t>(Between(1000, 24000));
      text.assign(depth, '(');
      // Every "(" placed in advance needs its ")" too, so the target is raised to leave room for
      // both and for an operand. At the deepest this is 2 * 24000 + 20 = 48020, still under
      // FormulaLimit.
      target = std::max(target, 2 * depth + 20);
    }
    // Here and below, text.size() + depth is the length the formula would have if all open groups
    // were closed now. Blanks are added only while that is more than 12 short of the target, so
    // they cannot use up the room kept for operators and letters.
    auto blanks = [&] {
      if (text.size() + depth + 12 < target && Chance(blank))
        text += Pick({" ", "\t", "  ", " \t"});
    };
    for (;;) {
      // An operand: groups opened, then a letter with its "!" run.
      while (Chance(open) && text.size() + depth + 20 < target) {
        text += '(';
        ++depth;
        blanks();
      }
      // A run of two or three "!" is possible only in a formula for which runs is not 0. In the
      // others a letter has one negation at most, and the checker is expected to give no remark.
      int nots = Chance(runs) ? Between(2, 3) : Chance(0.3) ? 1 : 0;
      // Once true it stays true, since one run anywhere in the formula is enough for the remark.
      // It must come in as false, which RandomTest's default provides.
      remark = remark || nots >= 2;
      text += std::string(static_cast<std::size_t>(nots), '!');
      text += letters[static_cast<std::size_t>(Between(0, static_cast<int>(letters.size()) - 1))];
      blanks();
      // Closing moves one character from depth to text and leaves their sum as it was, so it needs
      // no check of length. The test of depth comes first and keeps a ")" from being written with
      // no group open.
      while (depth > 0 && Chance(close)) {
        text += ')';
        --depth;
        blanks();
      }
      // This margin keeps the length in bounds. With a target of 50001 another round starts only
      // at 49990 or less; the longest operator adds 3, three negations and a letter add 4, and
      // 49997 is still under the limit. Opened groups and blanks ask for more room than that
      // before they are added.
      if (text.size() + depth + 10 >= target) break;
      text += Pick({"&", "|", "=>", "<=>"});
      blanks();
    }
    // Closes what is still open. These characters have been counted through depth all along, so
    // the formula does not grow beyond what was checked.
    text += std::string(depth, ')');
    return text;
  }

  // The only state kept from one test to the next.
  std::mt19937 random_;
};

// Runs a program of bin/ in the directory with the arguments, none of which holds a single quote;
// its standard error goes to the file stderr beside the directory. Returns the exit code.
int RunIn(const fs::path& dir, const std::string& program,
          const std::vector<std::string>& arguments) {
  // Changing into the directory first lets the arguments be plain relative names such as in.txt.
  // With && the program is not started if that fails, and the exit code is then not 0.
  std::string line = "cd '" + dir.string() + "' && " + e2e::ShellCommand(program);
  // Single quotes keep the shell from acting on the characters a formula is made of, such as &, |,
  // ( and !. They also pass an empty short answer as an argument of its own instead of losing it.
  for (const std::string& argument : arguments) line += " '" + argument + "'";
  // One level up, so that the file does not show in Listing of the directory. Each run overwrites
  // it.
  line += " >/dev/null 2>../stderr";
  int status = std::system(line.c_str());
  // std::system returns a wait status, not an exit code, so it has to be taken apart. If the shell
  // did not end normally the result is -1, which equals no exit code a test expects.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Binary mode keeps CR LF and every other byte as written, which matters because these bytes go on
// to the checker. A file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces a file that is already there. The stream is a temporary, so it is flushed and closed at
// the end of the statement, before any program is run on the file.
void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The names in the directory, sorted.
std::vector<std::string> Listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  // A directory is read in no particular order, so without sorting two equal listings could
  // compare as different. Lists written by hand for comparison must be in sorted order too.
  std::sort(names.begin(), names.end());
  return names;
}

// A fresh directory work inside a temporary one, removed at the end.
class WorkDirectory {
 public:
  WorkDirectory() {
    // mkdtemp replaces the six X in place, so the name has to be a writable array and not a
    // pointer to a literal.
    char name[] = "/tmp/formulajury-XXXXXX";
    if (mkdtemp(name) != nullptr) root_ = name;
    fs::create_directory(Path());
  }
  ~WorkDirectory() {
    // With an error code the removal does not throw on a file system error, which a destructor
    // must not let out.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  fs::path Path() const { return root_ / "work"; }
  // What the last RunIn left, provided it was run in Path(): its ../stderr is then this very file.
  std::string Stderr() const { return ReadAll(root_ / "stderr"); }

 private:
  fs::path root_;
};

// Every third test is made and judged in UTF-8, its short answer given as an argument.
TEST(FormulaJuryRoundTrip, EveryTestMadeIsJudgedOk) {
  // The seed is fixed, so the number in a failure's trace names the same test on the next run with
  // the same build.
  TestMaker maker(20261223);
  WorkDirectory work;
  const fs::path dir = work.Path();
  // One directory serves all the tests, so from the second on the tool has to replace an ans.txt
  // and out.txt that already exist. Exactly these five names must be there after each run, which
  // also shows that no temporary file is left.
  const std::vector<std::string> files = {"ans.txt", "f.txt", "in.txt", "out.txt", "s.txt"};
  for (int i = 0; i < 300; ++i) {
    RandomTest test = maker.Make();
    const bool utf8 = i % 3 == 0;
    SCOPED_TRACE("test " + std::to_string(i) + (utf8 ? " in UTF-8" : "") + ", formula " +
                 test.Formula.substr(0, 200) + "\ninput:\n" + test.Input);
    // Checks the maker, not the tool: a longer formula would be refused, and the failure would
    // then look like one of formulajury.
    ASSERT_LE(test.Formula.size(), FormulaLimit);
    auto encoded = [utf8](const std::string& text) { return utf8 ? text : e2e::ToCp866(text); };
    WriteAll(dir / "in.txt", encoded(test.Input));
    WriteAll(dir / "f.txt", test.Formula);
    // Written in the UTF-8 tests as well, although they pass the short answer as an argument, so
    // that the listing is the same for both kinds.
    WriteAll(dir / "s.txt", encoded(test.ShortAnswer));
    const std::vector<std::string> arguments =
        utf8 ? std::vector<std::string>{"--encoding=utf-8", "in.txt", "@f.txt", test.ShortAnswer,
                                        "ans.txt", "out.txt"}
             : Five;
    // ASSERT and not EXPECT, because the steps below read the files this run makes. The first
    // failure ends the whole test.
    ASSERT_EQ(RunIn(dir, "formulajury", arguments), 0) << work.Stderr();
    ASSERT_EQ(Listing(dir), files);
    // The reference output takes the place of a contestant's, next to the answer made in the same
    // run, so the checker must accept it. The files hold bytes that are already encoded, which the
    // true marks as not to be converted. A formula with a run of negations is still accepted, but
    // with the remark in the verdict.
    Case check{"check",
               "formulacheck",
               e2e::Three,
               {{"in.txt", encoded(test.Input), true},
                {"out.txt", ReadAll(dir / "out.txt"), true},
                {"ans.txt", ReadAll(dir / "ans.txt"), true}},
               0,
               test.Remark ? "ok Группа отрицаний перед переменной \r\n" : "ok  \r\n"};
    if (utf8) {
      check.Args.insert(check.Args.begin(), "--encoding=utf-8");
      check.Utf8Texts = true;
    }
    // RunCase gives back an empty string when the run was as expected; any other text is shown
    // with the failure.
    ASSERT_EQ(e2e::RunCase(check), "");
  }
}

// Refusals met after a file of the tool's own was made beside a target: nothing is left of it.
TEST(FormulaJuryRoundTrip, RefusalsLeaveOnlyTheGivenFiles) {
  struct Row {
    std::vector<std::string> Arguments;
    std::string Input;
    bool OutputIsFolder;
  };
  // The rows fail at successively later stages. In the second the formula parses, but the wording
  // of B has a comma joined to "b", so its reading cannot match. In the third nothing is wrong
  // with the test itself, and the folder that stands where the output file should go stops it.
  const Row rows[] = {
      {{"in.txt", "A&", "1", "ans.txt", "out.txt"}, Weather, false},  // after the parse
      {{"in.txt", "A|B", "1", "ans.txt", "out.txt"},
       "\r\nA a\r\nB b, c\r\n",
       false},                                                      // the reading
      {{"in.txt", "A", "1", "ans.txt", "out.txt"}, Weather, true},  // writing the output
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Arguments[1]);
    // A new directory for each row, so that a file left by one cannot hide in the listing of the
    // next.
    WorkDirectory work;
    const fs::path dir = work.Path();
    WriteAll(dir / "in.txt", e2e::ToCp866(row.Input));
    if (row.OutputIsFolder) fs::create_directory(dir / "out.txt");
    // Taken after the input and the folder are in place and before the run, so the comparison
    // below finds both a file left behind and a given one removed.
    std::vector<std::string> given = Listing(dir);
    EXPECT_EQ(RunIn(dir, "formulajury", row.Arguments), 1) << work.Stderr();
    EXPECT_EQ(Listing(dir), given);
  }
}

}  // namespace
