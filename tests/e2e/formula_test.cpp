// formulacheck end to end: the scoring of the three items, the first line in both variants, the
// lexer and parser through the truth table, the reading check, the statement table, the line ends
// between the formula and its reading, the length limit and formulas as deep as it allows.
#include <gtest/gtest.h>

#include <string>

#include "formula_fixtures.h"
#include "reference.h"

// Each table is built by a function of its own, so that no one function builds them all.
namespace {

using namespace std::string_literals;
using namespace e2e::fixtures;
using e2e::Case;
using e2e::Four;
using e2e::Three;

// The items form a chain. The reading counts only after the formula has passed, so A|B with a
// faultless reading of A|B still scores as none passed. The remark about grouped negations belongs
// to the formula item: !!A&B earns it even when the reading fails, while !!A|B, whose truth table
// is wrong, earns none. AndAnswer lists the eight rows with A changing fastest, so its ones stand
// in rows 3 (A and B) and 7 (A, B and C).
const std::vector<Case> Scoring = [] {
  // The two cases run with Four expect exit code 0 and nothing on stdout. The verdict moves into
  // the result file, so the 9 that would be the exit code of PC3 becomes its Result Number, and
  // the remark becomes the Check Comments. They are written out in full because Formula passes
  // Three and has no parameter for the result text.
  return std::vector<Case>{
    Formula("all three passed", Weather, Output("Ответ", "A&B", "идет дождь и дует ветер"), AndAnswer, Ok),
    Formula("all three passed, extra lines ignored", Weather,
        Output("Ответ", "A&B", "идет дождь и дует ветер") + "сверх\r\n того\r\n", AndAnswer, Ok),
    Formula("all three passed with the remark", Weather,
        Output("Ответ", "!!A&B", "идет дождь и дует ветер"), AndAnswer, OkWithRemark),
    Formula("none passed", Weather, Output("Нет", "A|B", "идет дождь и дует ветер"), AndAnswer,
        NonePassed),
    Formula("none passed carries no remark", Weather, Output("Нет", "!!A|B", ""), AndAnswer, NonePassed),
    Formula("only the first", Weather, Output("Ответ", "A|B", "идет дождь или дует ветер"), AndAnswer,
        OnlyFirst),
    Formula("only the first carries no remark", Weather, Output("Ответ", "!!A|B", ""), AndAnswer,
        OnlyFirst),
    Formula("only the second", Weather, Output("Нет", "A&B", "идет дождь"), AndAnswer, OnlySecond),
    Formula("only the second with the remark", Weather, Output("Нет", "A&!!B", "идет дождь"), AndAnswer,
        OnlySecondWithRemark),
    Formula("first and second", Weather, Output("Ответ", "A&B", "идет дождь или дует ветер"), AndAnswer,
        FirstAndSecond),
    Formula("first and second with the remark", Weather, Output("Ответ", "!!!!A&B", ""), AndAnswer,
        FirstAndSecondWithRemark),
    Formula("second and third", Weather, Output("Нет", "A&B", "идет дождь и дует ветер"), AndAnswer,
        SecondAndThird),
    Formula("a failed second item leaves the third unread", Weather,
        Output("Нет", "A|B", "идет дождь или дует ветер"), AndAnswer, NonePassed),
    {"ok in the result file", "formulacheck", Four,
     {{"in.txt", Weather}, {"out.txt", Output("Ответ", "!!A&B", "идет дождь и дует ветер")},
      {"ans.txt", AndAnswer}},
     0, "",
     ".Result Number = 0\r\n.Result Description = ok\r\n"
     ".Check Comments = Группа отрицаний перед переменной\r\n"},
    {"partial in the result file", "formulacheck", Four,
     {{"in.txt", Weather}, {"out.txt", Output("Нет", "A&B", "идет дождь и дует ветер")},
      {"ans.txt", AndAnswer}},
     0, "",
     ".Result Number = 9\r\n.Result Description = PC3 Частично верный ответ\r\n"
     ".Check Comments = Прошли только второй и третий пункт\r\n"},
  };
}();
E2E_TABLE(Scoring_, Scoring);
// The same vector is handed over a second time, under its own name and with FormulaWithReference,
// so a case added to the table is taken up by both and has to suit both.
E2E_REFERENCE_TABLE(ScoringReference_, Scoring, FormulaWithReference);

// The first line against AndAnswer-like answers; the formula and reading always pass, so a passed
// first line is ok and a failed one PC3.
Case FirstLine(std::string name, std::string answerLine, std::string first, bool passes) {
  // The count 3 matches the three statements of Weather, and the eight values are the table of
  // A&B, so the two later items cannot spoil the verdict. answerLine must hold no line end:
  // anything after one would stand where the truth table is expected. Cases that end in a failure
  // or need another layout of ans.txt call Formula directly.
  return Formula(std::move(name), Weather, Output(first, "A&B", "идет дождь и дует ветер"),
             "3\r\n" + answerLine + "\r\n0 0 0 1 0 0 0 1\r\n", passes ? Ok : SecondAndThird);
}

// Two comparisons are tried. The first sets the output line, less its trailing blanks, against the
// whole answer line; the second sets it against the answer line less its first character, and a
// closing bracket may then be absent too. For (42) this admits (42), 42) and 42, but not (42,
// which matches none of them. Dropping one character from Ж leaves an empty line, so an empty
// output passes there.
const std::vector<Case> FirstLines = [] {
  // In the case without a final line end, n is 0, so no letter names a statement and the formula
  // cannot parse either; that is why it shows none passed and not PC3. The line of n with 300
  // spaces is 301 characters long, and it matters only if the second comparison has to go back to
  // it, hence a failure for the output Нет and ok for the output Ответ.
  return std::vector<Case>{
    FirstLine("equal line", "Ответ", "Ответ", true),
    FirstLine("trailing spaces and TABs pass", "Ответ", "Ответ \t  \t", true),
    FirstLine("a leading space fails", "Ответ", " Ответ", false),
    FirstLine("letter case counts", "Ответ", "ответ", false),
    FirstLine("a longer line fails", "Ответ", "Ответы", false),
    FirstLine("a shorter line fails", "Ответ", "Отве", false),
    FirstLine("empty against empty", "", "", true),
    FirstLine("empty against one character, second variant", "Ж", "", true),
    FirstLine("an answer line with a space never passes", "два слова", "два слова", false),
    FirstLine("nor its first word", "два слова", "два", false),
    FirstLine("an answer line with a TAB never passes", "два\tслова", "два\tслова", false),
    FirstLine("bracketed answer in full", "(42)", "(42)", true),
    FirstLine("bracketed answer without the opening bracket", "(42)", "42)", true),
    FirstLine("bracketed answer bare", "(42)", "42", true),
    FirstLine("bracketed answer bare with trailing blanks", "(42)", "42  ", true),
    FirstLine("bracketed answer without the closing bracket fails", "(42)", "(42", false),
    FirstLine("second variant drops any first character", "*42", "42", true),
    Formula("the answer line must end with a line end", Weather,
        Output("Ответ", "A&B", "идет дождь и дует ветер"), "0\r\nОтвет", NonePassed),
    Formula("a long line of n is read again only by the second variant", Weather,
        Output("Нет", "A&B", "идет дождь и дует ветер"),
        "3" + std::string(300, ' ') + "\r\nОтвет\r\n0 0 0 1 0 0 0 1\r\n",
        Failure("Слишком длинная строка во входном файле (ans.txt)")),
    Formula("a long line of n does not matter when the first variant passes", Weather,
        Output("Ответ", "A&B", "идет дождь и дует ветер"),
        "3" + std::string(300, ' ') + "\r\nОтвет\r\n0 0 0 1 0 0 0 1\r\n", Ok),
    // The first variant finds line 2 by the integer; the second takes the first physical line, so
    // here it compares the line of n less its first character, and the truth table then starts on
    // the jury's text line.
    Formula("second variant counts physical lines", Weather, Output("", "A&B", ""),
        "\r\n3\r\n(Ответ)\r\n0 0 0 1 0 0 0 1\r\n",
        Failure("Вместо \"(Ответ)\" ожидалось целое число (ans.txt)")),
  };
}();
E2E_TABLE(FirstLines_, FirstLines);
E2E_REFERENCE_TABLE(FirstLinesReference_, FirstLines, FormulaWithReference);

// Statements A, B, C with plain wordings; the reading is left empty, so a formula whose truth
// table passes gives PC2 and one that fails gives PC.
const std::string Letters = "Утверждения\r\nA первое\r\nB второе\r\nC третье\r\n";

// values must hold 2^n rows, where row i gives statement 1 the lowest bit of i. Only the first n
// lines of Letters are statements, so with n = 2 the letter C names nothing and a formula using it
// fails. Neither expected outcome carries the remark about grouped negations, so a passing formula
// with !! has to go through Formula with FirstAndSecondWithRemark, as the double negation case
// does.
Case Table(std::string name, int n, std::string formula, std::string values, bool passes) {
  return Formula(std::move(name), Letters, Output("Ответ", formula, ""),
             std::to_string(n) + "\r\nОтвет\r\n" + values + "\r\n", passes ? FirstAndSecond : OnlyFirst);
}

// Ten is the largest number of statements accepted, which makes 1024 rows. Each wording is a
// single letter, so the reading of J is к. StatementTable appends an eleventh line to this string
// to go past the bound. Objects at namespace scope are initialized in the order of their
// definitions, so this string and Letters have to stay above the tables whose lambdas read them.
const std::string TenLetters =
    "Утверждения\r\nA а\r\nB б\r\nC в\r\nD г\r\nE д\r\nF е\r\nG ж\r\nH з\r\nI и\r\nJ к\r\n";

// Grouping is pinned down by rows where the two groupings differ. For A=>B=>C, row 0 has all three
// false: (A=>B)=>C gives 1=>0, which is 0, while A=>(B=>C) gives 1. So the table starting 0 1 0 0
// passes and the one starting 1 1 1 0 fails. In the same way A<=>B=>C is read as A<=>(B=>C): in
// row 2 only B is true, B=>C is false, and it equals the false A, giving 1.
const std::vector<Case> TruthTables = [] {
  // Values are 16-bit integers compared by their low byte: 256 and -512 count as 0, 257 and -255
  // as 1, and 2 equals neither truth value, whereas 65537 does not fit and is a failure. Rows are
  // read one at a time up to the first difference. With A&B, a leading 1 already differs from row
  // 0 and the words after it do no harm, but in 0 x the first row agrees, so x is read and
  // reported. Ten statements with 511 good pairs go wrong at row 1022, where A is 0.
  return std::vector<Case>{
    Table("and", 2, "A&B", "0 0 0 1", true),
    Table("and, a wrong last row", 2, "A&B", "0 0 0 0", false),
    Table("implication", 2, "A=>B", "1 0 1 1", true),
    Table("implication reversed", 2, "B=>A", "1 1 0 1", true),
    Table("implication is not its reverse", 2, "A=>B", "1 1 0 1", false),
    Table("equivalence", 2, "A<=>B", "1 0 0 1", true),
    Table("or", 2, "A|B", "0 1 1 1", true),
    Table("statement 1 changes fastest", 3, "A", "0 1 0 1 0 1 0 1", true),
    Table("statement 3 changes slowest", 3, "C", "0 0 0 0 1 1 1 1", true),
    Table("negation", 1, "!A", "1 0", true),
    Formula("double negation", Letters, Output("Ответ", "!!A", ""), "1\r\nОтвет\r\n0 1\r\n",
        FirstAndSecondWithRemark),
    Table("implication groups to the left", 3, "A=>B=>C", "0 1 0 0 1 1 1 1", true),
    Table("not to the right", 3, "A=>B=>C", "1 1 1 0 1 1 1 1", false),
    Table("and binds tighter than or", 3, "A|B&C", "0 1 0 1 0 1 1 1", true),
    Table("and binds tighter than or, left", 3, "A&B|C", "0 0 0 1 1 1 1 1", true),
    Table("brackets", 3, "(A|B)&C", "0 0 0 0 0 1 1 1", true),
    Table("and inside brackets", 3, "C|(A&B)", "0 0 0 1 1 1 1 1", true),
    Table("or inside brackets", 3, "A&(B|C)", "0 0 0 1 0 1 0 1", true),
    Table("implication inside brackets", 3, "A=>(B=>C)", "1 1 1 0 1 1 1 1", true),
    Table("equivalence inside brackets", 3, "A<=>(B<=>C)", "0 1 1 0 1 0 0 1", true),
    Table("implication binds tighter than equivalence", 3, "A<=>B=>C", "0 1 1 0 0 1 0 1", true),
    Table("negated leaves in brackets", 2, "(!A)&(!B)", "1 0 0 0", true),
    Table("values over several lines", 2, "A&B", "0\r\n0\n\t0   \r\n1", true),
    Table("only the low byte of a value counts", 2, "A&B", "256 -512 0 257", true),
    Table("-255 has a low byte of 1", 2, "A|B", "0 -255 1 1", true),
    Table("a low byte of 2 matches no row", 2, "A|B", "0 1 1 2", false),
    Table("a difference in the first row reads no more", 2, "A&B", "1 and then no numbers", false),
    Formula("values are read up to the difference", Letters, Output("Ответ", "A&B", ""),
        "2\r\nОтвет\r\n0 x\r\n", Failure("Вместо \"x\" ожидалось целое число (ans.txt)")),
    Formula("too few values", Letters, Output("Ответ", "A&B", ""), "2\r\nОтвет\r\n0 0 0\r\n",
        Failure("Неожиданный конец файла, ожидалось целое число (ans.txt)")),
    Formula("a value out of 16 bits", Letters, Output("Ответ", "A&B", ""), "2\r\nОтвет\r\n0 0 0 65537\r\n",
        Failure("Слишком большое число (ожидалось Integer) (ans.txt)")),
    Formula("statements that the formula does not name still count", Letters, Output("Ответ", "A", ""),
        "3\r\nОтвет\r\n0 1\r\n", Failure("Неожиданный конец файла, ожидалось целое число (ans.txt)")),
    Formula("ten statements, the slowest one", TenLetters, Output("Ответ", "J", "к"),
        "10\r\nОтвет\r\n" + Repeated("0 ", 512) + "\r\n" + Repeated("1\r\n", 512), Ok),
    Formula("ten statements, the fastest one", TenLetters, Output("Ответ", "A", "а"),
        "10\r\nОтвет\r\n" + Repeated("0 1 ", 512), Ok),
    Formula("ten statements, one row wrong", TenLetters, Output("Ответ", "A", "а"),
        "10\r\nОтвет\r\n" + Repeated("0 1 ", 511) + "1 1", OnlyFirst),
    Table("no statements: no formula parses", 0, "A", "0 1", false),
    Table("a bracket after a complete formula fails", 2, "A&B)", "0 0 0 1", false),
  };
}();
E2E_TABLE(TruthTables_, TruthTables);
E2E_REFERENCE_TABLE(TruthTablesReference_, TruthTables, FormulaWithReference);

// Formulas over A and B whose truth table would be that of A&B, or that do not parse at all.
Case Lexed(std::string name, std::string formula, bool passes) {
  // A formula that does not parse is no failure of the checker. It scores as a second item not
  // passed, just like a wrong truth table, so passes = false stands for OnlyFirst in both
  // situations. A formula that should pass with another table than that of A&B has to call Table
  // itself, as the two operator token cases do.
  return Table(std::move(name), 2, std::move(formula), "0 0 0 1", passes);
}

// Spaces and TABs may stand between tokens but not inside <=> or =>, and a form feed is not among
// them. A negation is accepted only in front of a letter, so one before a bracket, after a letter
// or at the end of the formula makes the whole formula fail. The last case has no line end after
// the formula: the formula still counts, and the absent reading alone costs the third item.
const std::vector<Case> Lexer = [] {
  return std::vector<Case>{
    Lexed("blanks before tokens and before the line end", "\t A \t&  B\t ", true),
    Table("equivalence token", 2, "A<=>B", "1 0 0 1", true),
    Table("implication token", 2, "A => B", "1 0 1 1", true),
    Lexed("<> is no token", "A<>B", false),
    Lexed("<= before a letter is no token", "A<=B", false),
    Lexed("a blank inside <=>", "A< =>B", false),
    Lexed("a blank inside =>", "A= >B", false),
    Lexed("==> is no token", "A==>B", false),
    Lexed("a form feed is no blank", "A&\fB", false),
    Lexed("a defined letter in lower case", "A&b", false),
    Lexed("a letter that names no statement", "A&B&C", false),
    Lexed("a digit", "A&1", false),
    Lexed("a second letter", "A B", false),
    Lexed("a negation after a letter", "A!&B", false),
    Lexed("a negation before a bracket", "!(A)&B", false),
    Lexed("a negation at the end", "A&B!", false),
    Lexed("empty brackets", "()&A&B", false),
    Lexed("an unclosed bracket", "(A&B", false),
    Lexed("a missing operand", "A&", false),
    Lexed("an empty formula line", "", false),
    Lexed("nested brackets", "((A))&(((B)))", true),
    Formula("a formula at the very end of the output", Letters, "Ответ\r\nA&B", "2\r\nОтвет\r\n0 0 0 1",
        FirstAndSecond),
  };
}();
E2E_TABLE(Lexer_, Lexer);
E2E_REFERENCE_TABLE(LexerReference_, Lexer, FormulaWithReference);

// The lexer's count: after the formula's first token, a line may consume 50001 characters
// (its line end included), and up to its first token, the output may consume 50001 since the
// first line began.
const std::vector<Case> Limits = [] {
  // In the first case the first token is A; after it come 49998 spaces, the two characters &B and
  // the line end counted as one, 50001 in all. One more space turns the verdict into OnlyFirst.
  // For the limit up to the first token, the count is 5 for Ответ, 2 for its CR LF, 49993 spaces
  // and 1 for A, again 50001. Passing a limit costs the second item and, with it, the third, but
  // the first item is kept.
  return std::vector<Case>{
    Formula("the formula consumes exactly 50001", Weather,
        Output("Ответ", "A" + std::string(49998, ' ') + "&B", "идет дождь и дует ветер"), AndAnswer, Ok),
    Formula("the formula consumes 50002", Weather,
        Output("Ответ", "A" + std::string(49999, ' ') + "&B", "идет дождь и дует ветер"), AndAnswer,
        OnlyFirst),
    Formula("the first token ends at 50001", Weather,
        Output("Ответ", std::string(49993, ' ') + "A&B", "идет дождь и дует ветер"), AndAnswer, Ok),
    Formula("the first token ends at 50002", Weather,
        Output("Ответ", std::string(49994, ' ') + "A&B", "идет дождь и дует ветер"), AndAnswer,
        OnlyFirst),
    Formula("a first line so long that the first token is past the limit", Weather,
        Output("Ответ" + std::string(60000, ' '), "A&B", "идет дождь и дует ветер"), AndAnswer,
        OnlyFirst),
    Formula("a formula line of 2 MB stops at the limit", Weather,
        Output("Ответ", Repeated("A&", 1000000) + "B", "идет дождь и дует ветер"), AndAnswer,
        OnlyFirst),
  };
}();
E2E_TABLE(Limits_, Limits);
E2E_REFERENCE_TABLE(LimitsReference_, Limits, FormulaWithReference);

// Readings of formulas over Weather, each with its truth table; a reading that fails gives PC2.
Case Reading(std::string name, std::string formula, std::string values, std::string reading,
             bool passes) {
  // values has to be the true table of the formula, all eight rows, since the reading is looked at
  // only after the formula has passed. With a wrong table the case would show OnlyFirst whatever
  // the reading says.
  return Formula(std::move(name), Weather, Output("Ответ", formula, reading),
             "3\r\nОтвет\r\n" + values + "\r\n", passes ? Ok : FirstAndSecond);
}

// C is the third statement and changes slowest, so it is false in rows 0 to 3 and true in rows 4
// to 7.
const std::string NotC = "1 1 1 1 0 0 0 0";
// An implication is false only when its left side holds and its right side does not. Here that
// needs A, B and C all true, which is row 1 + 2 + 4 = 7.
const std::string IfAbThenNotC = "1 1 1 1 1 1 1 0";
// A and B agree in rows 0 and 3; C plays no part, so the same four values come twice.
const std::string AEquivB = "1 0 0 1 1 0 0 1";

// The reading is compared word by word without regard to case, whatever the number of blanks
// between words. The mark () in a wording asks for не when the statement is negated and for
// nothing when it is not; a wording without a mark reads the same both ways. Brackets add no
// words, so A&(B|C) reads like A&B|C, while nested implications still differ by where если stands:
// A=>(B=>C) has the second если after the first то.
const std::vector<Case> Readings = [] {
  // In the output a comma is separated from the word it touches, so the commas of an implication
  // or equivalence may lean either way or stand alone. A wording, though, keeps its comma inside
  // the word, so если так, то так does not match even its own text. The comparison ends with the
  // last expected word: anything after a complete reading is ignored, but a missing word or a line
  // end in the middle fails it.
  return std::vector<Case>{
    Reading("a negated statement reads НЕ at its mark", "!C", NotC, "Вася не пойдет в кино", true),
    Reading("a negated statement without НЕ fails", "!C", NotC, "Вася пойдет в кино", false),
    Reading("НЕ for a statement that is not negated fails", "C", "0 0 0 0 1 1 1 1",
            "Вася не пойдет в кино", false),
    Reading("a negated statement with no mark reads plain", "!A", "1 0 1 0 1 0 1 0", "идет дождь", true),
    Reading("implication, comma touching the word before", "A&B=>!C", IfAbThenNotC,
            "если идет дождь и дует ветер, то Вася не пойдет в кино", true),
    Reading("implication, comma touching the word after", "A&B=>!C", IfAbThenNotC,
            "ЕСЛИ ИДЕТ ДОЖДЬ И ДУЕТ ВЕТЕР ,ТО ВАСЯ НЕ ПОЙДЕТ В КИНО", true),
    Reading("implication, comma alone, mixed case and TABs", "A&B=>!C", IfAbThenNotC,
            "\t Если  идет дождь\tИ дует ветер , тО Вася нЕ пойдет\t\tв кино", true),
    Reading("implication without its comma fails", "A&B=>!C", IfAbThenNotC,
            "если идет дождь и дует ветер то вася не пойдет в кино", false),
    Reading("implication, left grouping", "A=>B=>C", "0 1 0 0 1 1 1 1",
            "если если идет дождь, то дует ветер, то вася пойдет в кино", true),
    Reading("equivalence, comma touching the word before", "A<=>B", AEquivB,
            "идет дождь тогда и только тогда, когда дует ветер", true),
    Reading("equivalence, comma touching the word after", "A<=>B", AEquivB,
            "идет дождь тогда и только тогда ,когда дует ветер", true),
    Reading("equivalence, comma touching both", "A<=>B", AEquivB,
            "идет дождь тогда и только тогда,когда дует ветер", true),
    Reading("brackets leave no words", "A&(B|C)", "0 0 0 1 0 1 0 1",
            "идет дождь и дует ветер или вася пойдет в кино", true),
    Reading("and inside brackets", "C|(A&B)", "0 0 0 1 1 1 1 1",
            "вася пойдет в кино или идет дождь и дует ветер", true),
    Reading("implication inside brackets", "A=>(B=>C)", "1 1 1 0 1 1 1 1",
            "если идет дождь, то если дует ветер, то вася пойдет в кино", true),
    Reading("implication inside brackets read as if grouped to the left fails", "A=>(B=>C)",
            "1 1 1 0 1 1 1 1", "если если идет дождь, то дует ветер, то вася пойдет в кино", false),
    Reading("equivalence inside brackets", "A<=>(B<=>C)", "0 1 1 0 1 0 0 1",
            "идет дождь тогда и только тогда, когда дует ветер тогда и только тогда, когда вася пойдет в кино",
            true),
    Reading("a reading broken over two lines fails", "A&B", "0 0 0 1 0 0 0 1",
            "идет дождь и\r\nдует ветер", false),
    Reading("words after a complete reading are not read", "A&B", "0 0 0 1 0 0 0 1",
            "идет дождь и дует ветер, и что-то еще", true),
    Reading("a run of more than 255 characters fails", "A", "0 1 0 1 0 1 0 1",
            "идет " + std::string(300, 'x'), false),
    Reading("a missing reading fails", "A", "0 1 0 1 0 1 0 1", "", false),
    Formula("a statement with an empty wording reads as nothing",
        "Утверждения\r\nA идет дождь\r\nB\r\n", Output("Ответ", "A&B", "идет дождь и"),
        "2\r\nОтвет\r\n0 0 0 1\r\n", Ok),
    Formula("a TAB in a wording separates words", "Утверждения\r\nA идет\tдождь \tсильный\r\n",
        Output("Ответ", "A", "идет дождь сильный"), "1\r\nОтвет\r\n0 1\r\n", Ok),
    Formula("each mark asks for its own НЕ", "Утверждения\r\nA () холодно и () ветрено\r\n",
        Output("Ответ", "!A", "не холодно и не ветрено"), "1\r\nОтвет\r\n1 0\r\n", Ok),
    Formula("one НЕ for two marks fails", "Утверждения\r\nA () холодно и () ветрено\r\n",
        Output("Ответ", "!A", "не холодно и ветрено"), "1\r\nОтвет\r\n1 0\r\n", FirstAndSecond),
    Formula("a comma inside a wording's word never matches", "Утверждения\r\nA если так, то так\r\n",
        Output("Ответ", "A", "если так, то так"), "1\r\nОтвет\r\n0 1\r\n", FirstAndSecond),
    // A phrase cut at 255 characters is known by a flag, not by the byte 0 that stands for it.
    Formula("an overlong phrase does not match a word of byte 0", "Утверждения\r\nA \0\r\n"s,
        Output("Ответ", "A", std::string(300, 'x')), "1\r\nОтвет\r\n0 1\r\n", FirstAndSecond),
    Formula("a byte 0 matches a byte 0", "Утверждения\r\nA \0\r\n"s, Output("Ответ", "A", "\0"s),
        "1\r\nОтвет\r\n0 1\r\n", Ok),
  };
}();
E2E_TABLE(Readings_, Readings);
E2E_REFERENCE_TABLE(ReadingsReference_, Readings, FormulaWithReference);

// Where the reading starts after the formula line's end.
const std::vector<Case> LineEnds = [] {
  // The four verdicts agree with one rule: the first CR or LF ends the formula line, and one LF
  // directly after it belongs to that end. After CR LF the next CR LF is therefore an empty
  // reading, which fails. After a lone LF the following LF is taken as part of the end, and the
  // reading starts on the line after it.
  return std::vector<Case>{
    Formula("formula line ended by a lone LF", Weather, "Ответ\nA&B\nидет дождь и дует ветер\n",
        AndAnswer, Ok),
    Formula("formula line ended by a lone CR", Weather, "Ответ\rA&B\rидет дождь и дует ветер", AndAnswer,
        Ok),
    Formula("an empty line after CR LF is the reading", Weather,
        "Ответ\r\nA&B\r\n\r\nидет дождь и дует ветер\r\n", AndAnswer, FirstAndSecond),
    Formula("a lone LF and an empty line: the empty line is passed over", Weather,
        "Ответ\r\nA&B\n\nидет дождь и дует ветер\r\n", AndAnswer, Ok),
  };
}();
E2E_TABLE(LineEnds_, LineEnds);
E2E_REFERENCE_TABLE(LineEndsReference_, LineEnds, FormulaWithReference);

// The count n comes from ans.txt, so too many statements is reported against that file, while
// faults in the statement lines are reported against in.txt. Exactly n lines after the heading are
// looked at: a negative n skips even a malformed line, and then no letter is defined, so the
// formula fails without an error.
const std::vector<Case> StatementTable = [] {
  // The overlong line is A, a space and 254 letters, 256 bytes, one more than allowed. The case
  // without in.txt lists its files by hand because Formula supplies all three. With the letter A
  // given twice, n is still 2 and there are four rows; A stands for the second statement, the
  // slower one, which gives 0 0 1 1 and the reading второе. Case folding leaves out ё: ёЛКА
  // matches ёлка, but ЁЛКА does not.
  return std::vector<Case>{
    Formula("more than 10 statements", TenLetters + "A л\r\n", Output("Ответ", "A", ""),
        "11\r\nОтвет\r\n0 1\r\n", Failure("Слишком много утверждений, допустимо не больше 10 (ans.txt)")),
    Formula("a statement letter past J", "Утверждения\r\nK первое\r\n", Output("Ответ", "K", ""),
        "1\r\nОтвет\r\n0 1\r\n", Failure("Утверждение должно начинаться с буквы от A до J (in.txt)")),
    Formula("a statement letter in lower case", "Утверждения\r\na первое\r\n", Output("Ответ", "A", ""),
        "1\r\nОтвет\r\n0 1\r\n", Failure("Утверждение должно начинаться с буквы от A до J (in.txt)")),
    Formula("an empty statement line", "Утверждения\r\n\r\nA первое\r\n", Output("Ответ", "A", ""),
        "1\r\nОтвет\r\n0 1\r\n", Failure("Пустая строка утверждения (in.txt)")),
    Formula("a missing statement line", "Утверждения\r\nA первое\r\n", Output("Ответ", "A", ""),
        "2\r\nОтвет\r\n0 1 0 1\r\n", Failure("Не хватает строк с утверждениями (in.txt)")),
    {"a missing input file", "formulacheck", Three,
     {{"out.txt", Output("Ответ", "A", "")}, {"ans.txt", "1\r\nОтвет\r\n0 1\r\n"}}, 5,
     "ОШИБКА Отсутствует файл in.txt \r\n"},
    Formula("a statement line over 255 bytes", "Утверждения\r\nA " + std::string(254, 'x') + "\r\n",
        Output("Ответ", "A", ""), "1\r\nОтвет\r\n0 1\r\n",
        Failure("Слишком длинная строка во входном файле (in.txt)")),
    Formula("an empty answer file", Weather, Output("Ответ", "A", ""), "",
        Failure("Неожиданный конец файла, ожидалось целое число (ans.txt)")),
    Formula("a negative count reads no statement", "Утверждения\r\nне то\r\n", Output("Ответ", "A", ""),
        "-3\r\nОтвет\r\n0 1\r\n", OnlyFirst),
    Formula("lines after n are not read", "Утверждения\r\nA первое\r\nнечто\r\n",
        Output("Ответ", "A", "первое"), "1\r\nОтвет\r\n0 1\r\n", Ok),
    Formula("runs of spaces count as one", "Утверждения\r\nA    идет   дождь  \r\n",
        Output("Ответ", "A", "идет дождь"), "1\r\nОтвет\r\n0 1\r\n", Ok),
    Formula("a repeated letter names the later statement", "Утверждения\r\nA первое\r\nA второе\r\n",
        Output("Ответ", "A", "второе"), "2\r\nОтвет\r\n0 0 1 1\r\n", Ok),
    Formula("small yo is not folded into capital yo", "Утверждения\r\nA ёлка\r\n", Output("Ответ", "A", "ЁЛКА"),
        "1\r\nОтвет\r\n0 1\r\n", FirstAndSecond),
    Formula("small yo matches only small yo", "Утверждения\r\nA ёлка\r\n", Output("Ответ", "A", "ёЛКА"),
        "1\r\nОтвет\r\n0 1\r\n", Ok),
  };
}();
E2E_TABLE(StatementTable_, StatementTable);
E2E_REFERENCE_TABLE(StatementTableReference_, StatementTable, FormulaWithReference);

// Formulas as deep as the length limit allows, over one statement "да".
const std::vector<Case> Deep = [] {
  // The sizes fill the limit exactly. 25000 brackets on each side and the letter make 50001
  // characters; less the first token and plus the line end, that is 50001 again. The chain of
  // 25000 operators and the 10000 nested implications come to the same length, so parsing,
  // evaluation and the reading all have to cope with this depth. With 24999 unclosed brackets the
  // line is well inside the limit, and only the missing brackets make it fail.
  return std::vector<Case>{
    Formula("25000 nested brackets", Yes,
        Output("Ответ", std::string(25000, '(') + "A" + std::string(25000, ')'), "да"),
        "1\r\nОтвет\r\n0 1\r\n", Ok),
    Formula("a chain of 25000 operators", Yes,
        Output("Ответ", Repeated("A&", 25000) + "A", Repeated("да и ", 25000) + "да"),
        "1\r\nОтвет\r\n0 1\r\n", Ok),
    Formula("a chain of 25000 operators, its reading wrong at the end", Yes,
        Output("Ответ", Repeated("A&", 25000) + "A", Repeated("да и ", 25000) + "нет"),
        "1\r\nОтвет\r\n0 1\r\n", FirstAndSecond),
    Formula("a chain one operator past the limit", Yes,
        Output("Ответ", Repeated("A&", 25001) + "A", Repeated("да и ", 25001) + "да"),
        "1\r\nОтвет\r\n0 1\r\n", OnlyFirst),
    Formula("10000 implications nested to the right", Yes,
        Output("Ответ", Repeated("A=>(", 10000) + "A" + std::string(10000, ')'),
               Repeated("если да, то ", 10000) + "да"),
        "1\r\nОтвет\r\n1 1\r\n", Ok),
    Formula("10000 conjunctions nested to the right, negated leaves", Yes,
        Output("Ответ", Repeated("!A&(", 10000) + "A" + std::string(10000, ')'),
               Repeated("да и ", 10000) + "да"),
        "1\r\nОтвет\r\n0 0\r\n", Ok),
    Formula("24999 unclosed brackets", Yes, Output("Ответ", std::string(24999, '(') + "A", "да"),
        "1\r\nОтвет\r\n0 1\r\n", OnlyFirst),
    Formula("brackets nested past the limit", Yes,
        Output("Ответ", std::string(40000, '(') + "A" + std::string(40000, ')'), "да"),
        "1\r\nОтвет\r\n0 1\r\n", OnlyFirst),
  };
}();
// All formulas here use the single statement A, so two values suffice. Nested implications of A to
// itself hold in both rows, giving 1 1, and !A&(... A) holds in neither, giving 0 0. The wording
// да has no mark, which is why the negated leaves read да as well.
E2E_TABLE(Deep_, Deep);
E2E_REFERENCE_TABLE(DeepReference_, Deep, FormulaWithReference);

// The reference output as the answer: its first line is the short answer, read by the output's own
// rule for that line (trailing blanks allowed); one that no output line can equal is a failure.
const std::vector<Case> ReferenceShortAnswers = [] {
  // A reference output carries no count of statements, so here the statement lines of in.txt run
  // until an empty line or the end of the file. The wording has a mark, which disappears in the
  // reading because A is not negated.
  const std::string in = "Вопрос\r\nA Петя () пойдет\r\n";
  // The output comes before the reference, in the order of out.txt and ans.txt; swapping the two
  // strings would still compile.
  auto judged = [&](std::string name, std::string out, std::string reference, e2e::Outcome outcome) {
    Case c = Formula(std::move(name), in, std::move(out), std::move(reference), std::move(outcome));
    // The option goes in front of the file names that Formula took from Three.
    c.Args.insert(c.Args.begin(), "--answer=reference");
    return c;
  };
  // The output and the reference share this formula and reading, so the second and third items
  // pass and the verdict turns on the first line alone: Ok or SecondAndThird.
  const std::string rest = "A\r\nПетя пойдет\r\n";
  // Trailing blanks are dropped from the reference's line as well as from the output's, and only
  // then is the first character dropped for the second try, so (Да) with a TAB after it still
  // admits Да. A blank left at the front or inside is a failure of ans.txt, whereas in a jury
  // answer, as in FirstLines, it merely costs the first item.
  return std::vector<Case>{
    judged("a reference with a trailing space judged against itself", "(Да) \r\n" + rest,
           "(Да) \r\n" + rest, Ok),
    judged("a reference with trailing blanks passes the output without them", "(Да)\r\n" + rest,
           "(Да) \t \r\n" + rest, Ok),
    judged("a trailing blank after the closing parenthesis on the second try", "Да\r\n" + rest,
           "(Да)\t\r\n" + rest, Ok),
    judged("an output's other first line still fails", "Нет\r\n" + rest, "(Да) \r\n" + rest,
           SecondAndThird),
    judged("a blank inside the reference's short answer", "Да\r\n" + rest, "Да нет\r\n" + rest,
           Failure("В кратком ответе эталонного вывода есть пробел или табуляция, с которой не "
                   "совпадет ни один вывод (ans.txt)")),
    judged("a blank before the reference's short answer", "Да\r\n" + rest, "\tДа\r\n" + rest,
           Failure("В кратком ответе эталонного вывода есть пробел или табуляция, с которой не "
                   "совпадет ни один вывод (ans.txt)")),
    [&] {
      Case c = judged("a jury's note after an empty line is not a statement", "Да\r\n" + rest,
                      "Да\r\n" + rest, Ok);
      // Formula lists in.txt first, so Files[0] is the input. in already ends with CR LF, so the
      // added CR LF forms the empty line that closes the statements, and the note with its letter
      // K is not reached.
      c.Files[0].Bytes = in + "\r\nK заметка жюри\r\n";
      return c;
    }(),
    [&] {
      Case c = judged("a jury's note right after the statements is taken for one",
                      "Да\r\n" + rest, "Да\r\n" + rest,
                      Failure("Утверждение должно начинаться с буквы от A до J (in.txt)"));
      // Without the empty line the note counts as the next statement, and K lies outside A to J.
      c.Files[0].Bytes = in + "K заметка жюри\r\n";
      return c;
    }(),
    [&] {
      Case c = judged("dmoj: a reference with a trailing space judged against itself",
                      "(Да) \r\n" + rest, "(Да) \r\n" + rest, {0, "ok\n"});
      // Inserted last, this option stands before --answer=reference on the command line. In this
      // mode the verdict is a bare ok ended by LF alone, so the case brings its own Outcome
      // instead of Ok.
      c.Args.insert(c.Args.begin(), "--judge=dmoj");
      c.Stderr = "";
      return c;
    }(),
  };
}();
// Unlike the tables above, this one is not passed to E2E_REFERENCE_TABLE: its cases already hold a
// reference output in ans.txt and set the option themselves.
E2E_TABLE(ReferenceShortAnswers_, ReferenceShortAnswers);

}  // namespace
