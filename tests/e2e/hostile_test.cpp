// Hostile input for both programs end to end: binary bytes in every file, lines of a million bytes
// with no line end, a million blank lines, formulas nested up to the length limit and one step
// past it, result paths and checked files that cannot be used, a lone CR as the last byte, and
// every malformed integer in the jury files.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "formula_fixtures.h"

// Each table is built by a function of its own, so that no one function builds them all.
namespace {

using namespace std::string_literals;
using namespace e2e::fixtures;
using e2e::Case;

const std::string TooLong = "Слишком длинная строка во входном файле";

// A million copies of the byte: a line with no line end of its own.
std::string MillionBytes(char c) { return std::string(1000000, c); }

// The line end, a million times: a million blank lines.
std::string MillionBlankLines(const std::string& lineEnd) {
  std::string s;
  s.reserve(lineEnd.size() * 1000000);
  for (int i = 0; i < 1000000; ++i) s += lineEnd;
  return s;
}

const std::string Cp866Weather = e2e::ToCp866(Weather);
const std::string Cp866AndAnswer = e2e::ToCp866(AndAnswer);
const std::string Cp866AllPassed = e2e::ToCp866(AllPassed);

// Bytes 0 and above 127 are data like any other: compared, quoted in messages, never an end.
const std::vector<Case> Binary = [] {
  return std::vector<Case>{
    FactorRaw("factor: an output line of binary bytes", SampleInput, "\0\x01\xff\x80\xd0\x9f \x7f\r\n"s,
              SampleAnswer, Pe("Нет знака умножения в строке")),
    FactorRaw("factor: NUL and high bytes inside a factor", SampleInput, "12\0\xff*34=408\r\n"s,
              SampleAnswer, Pe("Неизвестный символ в числе: 12\0\xff"s)),
    FactorRaw("factor: binary bytes after a valid solution", SampleInput,
              "12*34=408\r\n\x80\0\xfe\r\n"s, SampleAnswer, Pe("Нет знака умножения в строке")),
    FactorRaw("factor: binary bytes after a byte 26 are never read", SampleInput,
              "12*34=408\r\n\x1a\0\xff*=\x80"s, SampleAnswer, Ok),
    FactorRaw("factor: a column sum of binary bytes", "8 \0\xff 3\r\n"s, "12*34=408\r\n", SampleAnswer,
              Failure("Вместо \"\0\xff\" ожидалось целое число (in.txt)"s)),
    FactorRaw("factor: a count of binary bytes", SampleInput, "12*34=408\r\n", "\x80\0\r\n408\r\n"s,
              Failure("Вместо \"\x80\0\" ожидалось целое число (ans.txt)"s)),
    FactorRaw("factor: binary bytes after the count are ignored", SampleInput, "12*34=408\r\n",
              "1 \0\xff\x80\xd0\x9f\r\n408\r\n"s, Ok),
    FactorRaw("factor: a product line with binary bytes matches no solution", SampleInput,
              "12*34=408\r\n", "1\r\n408\0\xff\r\n"s, Wa("Неверное значение произведения")),
    FormulaRaw("formula: a binary first line equal to the jury's", Cp866Weather,
               "\x80\0\xff\r\n"s + e2e::ToCp866("A&B\r\n" + AndReading + "\r\n"),
               "3\r\n\x80\0\xff\r\n0 0 0 1 0 0 0 1\r\n"s, Ok),
    FormulaRaw("formula: a binary first line that differs after its NUL", Cp866Weather,
               "\x80\0\xfe\r\n"s + e2e::ToCp866("A&B\r\n" + AndReading + "\r\n"),
               "3\r\n\x80\0\xff\r\n0 0 0 1 0 0 0 1\r\n"s, SecondAndThird),
    FormulaRaw("formula: a NUL in the formula", Cp866Weather,
               e2e::ToCp866("Ответ\r\n") + "A&\0B\r\n"s + e2e::ToCp866(AndReading + "\r\n"),
               Cp866AndAnswer, OnlyFirst),
    FormulaRaw("formula: binary bytes in the reading", Cp866Weather,
               e2e::ToCp866("Ответ\r\nA&B\r\nидет дождь и дует ") + "\0\xff\r\n"s, Cp866AndAnswer,
               FirstAndSecond),
    // The wording's NUL, pseudo-graphics and Ё compare exactly; its small а (160) folds to А (128).
    FormulaRaw("formula: a binary wording read back",
               "\xff\r\nA \xb0\0\xdb  \xf0\x80\r\n"s, e2e::ToCp866("Ответ\r\nA\r\n") + "\xb0\0\xdb \xf0\xa0\r\n"s,
               e2e::ToCp866("1\r\nОтвет\r\n0 1\r\n"), Ok),
    FormulaRaw("formula: a NUL as a statement letter", "\r\n\0 x\r\n"s, e2e::ToCp866("Ответ\r\nA\r\n\r\n"),
               e2e::ToCp866("1\r\nОтвет\r\n0 1\r\n"),
               Failure("Утверждение должно начинаться с буквы от A до J (in.txt)")),
    FormulaRaw("formula: a byte above 127 as a statement letter", "\r\n\xc1 x\r\n"s,
               e2e::ToCp866("Ответ\r\nA\r\n\r\n"), e2e::ToCp866("1\r\nОтвет\r\n0 1\r\n"),
               Failure("Утверждение должно начинаться с буквы от A до J (in.txt)")),
    FormulaRaw("formula: a statement count of binary bytes", Cp866Weather, Cp866AllPassed,
               "\xff\0\r\n"s + e2e::ToCp866("Ответ\r\n0 0 0 1 0 0 0 1\r\n"),
               Failure("Вместо \"\xff\0\" ожидалось целое число (ans.txt)"s)),
    FormulaRaw("formula: a truth value of binary bytes", Cp866Weather, Cp866AllPassed,
               e2e::ToCp866("3\r\nОтвет\r\n0 0 0 ") + "\x80\0\r\n"s,
               Failure("Вместо \"\x80\0\" ожидалось целое число (ans.txt)"s)),
  };
}();
E2E_TABLE(Binary_, Binary);

const std::vector<Case> LongLines = [] {
  return std::vector<Case>{
    Factor("factor: an output line of a million digits", SampleInput, MillionBytes('1'), SampleAnswer,
           Pe(TooLong)),
    Factor("factor: a solution with a million spaces after it on its line", SampleInput,
           "12*34=408" + MillionBytes(' '), SampleAnswer, Pe(TooLong)),
    Factor("factor: an output of a million spaces", SampleInput, MillionBytes(' '), SampleAnswer,
           Wa("Найдены не все решения")),
    Factor("factor: a column sum of a million digits", MillionBytes('1'), "12*34=408\r\n", SampleAnswer,
           Failure(TooLong + " (in.txt)")),
    Factor("factor: a million bytes after the count", SampleInput, "12*34=408\r\n",
           "1" + MillionBytes(' '), Failure(TooLong + " (ans.txt)")),
    Factor("factor: a product line of a million digits", SampleInput, "12*34=408\r\n",
           "1\r\n" + MillionBytes('4'), Failure(TooLong + " (ans.txt)")),
    Formula("formula: a first line of a million bytes", Weather, MillionBytes('x'), AndAnswer, NonePassed),
    // The first line passes, but by the formula's first token far more than the limit is consumed.
    Formula("formula: a first line of a million bytes equal to the jury's", Weather,
            Output(MillionBytes('x'), "A&B", AndReading), "3\r\n" + MillionBytes('x') + "\r\n0 0 0 1 0 0 0 1\r\n",
            OnlyFirst),
    Formula("formula: a million bytes after a complete reading", Weather,
            "Ответ\r\nA&B\r\n" + AndReading + " " + MillionBytes('x'), AndAnswer, Ok),
    Formula("formula: a first input line of a million bytes is skipped",
            MillionBytes('x') + "\r\nA идет дождь\r\nB дует ветер\r\nC Вася () пойдет в кино\r\n", AllPassed,
            AndAnswer, Ok),
    Formula("formula: a statement line of a million bytes", "Утверждения\r\nA " + MillionBytes('x'),
            AllPassed, AndAnswer, Failure(TooLong + " (in.txt)")),
    Formula("formula: a million bytes after the count, first variant", Weather, AllPassed,
            "3" + MillionBytes(' ') + "\r\nОтвет\r\n0 0 0 1 0 0 0 1\r\n", Ok),
    // The second variant reads the answer's first line with the line reader, whose limit applies.
    Formula("formula: a million bytes after the count, second variant", Weather,
            Output("Нет", "A&B", AndReading), "3" + MillionBytes(' ') + "\r\nОтвет\r\n0 0 0 1 0 0 0 1\r\n",
            Failure(TooLong + " (ans.txt)")),
    Formula("formula: a truth value of a million digits", Weather, AllPassed,
            "3\r\nОтвет\r\n" + MillionBytes('0'), Failure(TooLong + " (ans.txt)")),
  };
}();
E2E_TABLE(LongLines_, LongLines);

const std::vector<Case> BlankLines = [] {
  return std::vector<Case>{
    Factor("factor: a million blank lines before and after the solution", SampleInput,
           MillionBlankLines("\r\n") + "12*34=408" + MillionBlankLines("\n"), SampleAnswer, Ok),
    Factor("factor: a million blank lines in the jury files", "8" + MillionBlankLines("\r\n") + "10 3",
           "12*34=408\r\n", MillionBlankLines("\n") + SampleAnswer, Ok),
    // The product is the answer's whole second line, however blank.
    Factor("factor: a million blank lines between the count and the product", SampleInput,
           "12*34=408\r\n", "1\r\n" + MillionBlankLines("\r\n") + "408\r\n",
           Wa("Неверное значение произведения")),
    Formula("formula: a million blank lines after an all-passed output",
            Weather + MillionBlankLines("\r\n"), AllPassed + MillionBlankLines("\r\n"), AndAnswer, Ok),
    Formula("formula: a million blank lines before the output", Weather,
            MillionBlankLines("\r\n") + AllPassed, AndAnswer, NonePassed),
    Formula("formula: a million blank lines before the count and among the values", Weather, AllPassed,
            MillionBlankLines("\r\n") + "3\r\nОтвет\r\n0 0 0 1" + MillionBlankLines("\n") + "0 0 0 1\r\n", Ok),
  };
}();
E2E_TABLE(BlankLines_, BlankLines);

// Nesting as deep as the length limit allows over one statement; the limit counts what the
// formula line consumes after its first token, its line end included.

const std::vector<Case> Nesting = [] {
  return std::vector<Case>{
    Formula("24999 brackets around a negated letter, 50000 consumed", Yes,
            Output("Ответ", std::string(24999, '(') + "!A" + std::string(24999, ')'), "да"),
            "1\r\nОтвет\r\n1 0\r\n", Ok),
    Formula("25000 brackets and one blank, 50002 consumed", Yes,
            Output("Ответ", std::string(25000, '(') + "A" + std::string(25000, ')') + " ", "да"), YesAnswer,
            OnlyFirst),
    Formula("25001 brackets, 50003 consumed", Yes,
            Output("Ответ", std::string(25001, '(') + "A" + std::string(25001, ')'), "да"), YesAnswer,
            OnlyFirst),
    Formula("10001 implications nested to the right, 50006 consumed", Yes,
            Output("Ответ", Repeated("A=>(", 10001) + "A" + std::string(10001, ')'),
                   Repeated("если да, то ", 10001) + "да"),
            "1\r\nОтвет\r\n1 1\r\n", OnlyFirst),
  };
}();
E2E_TABLE(Nesting_, Nesting);

// A result file that cannot be created turns the verdict into a failure on the console.
const std::string NoResult = "Невозможно создать файл с результатом проверки ";

const std::vector<Case> ResultPaths = [] {
  return std::vector<Case>{
    Run("factor: the result path is a directory", "factorcheck",
        {{"in.txt", SampleInput}, {"out.txt", "12*34=408\r\n"}, {"ans.txt", SampleAnswer}, Directory("res")},
        Failure(NoResult + "res"), {"in.txt", "out.txt", "ans.txt", "res"}),
    Run("factor: the result path is in a missing folder", "factorcheck",
        {{"in.txt", SampleInput}, {"out.txt", "12*34=408\r\n"}, {"ans.txt", SampleAnswer}},
        Failure(NoResult + "missing/res.txt"), {"in.txt", "out.txt", "ans.txt", "missing/res.txt"}),
    Run("factor: a failure with a result path that is a directory", "factorcheck",
        {{"in.txt", SampleInput}, {"out.txt", "12*34=408\r\n"}, {"ans.txt", "0\r\n408\r\n"}, Directory("res")},
        Failure("Участник нашел больше решений, чем жюри"), {"in.txt", "out.txt", "ans.txt", "res"}),
    Run("formula: the result path is a directory", "formulacheck",
        {{"in.txt", Weather}, {"out.txt", AllPassed}, {"ans.txt", AndAnswer}, Directory("res")},
        Failure(NoResult + "res"), {"in.txt", "out.txt", "ans.txt", "res"}),
    Run("formula: the result path is in a missing folder", "formulacheck",
        {{"in.txt", Weather}, {"out.txt", AllPassed}, {"ans.txt", AndAnswer}},
        Failure(NoResult + "missing/res.txt"), {"in.txt", "out.txt", "ans.txt", "missing/res.txt"}),
  };
}();
E2E_TABLE(ResultPaths_, ResultPaths);

// A checked file that is a directory counts as a file that did not open.
const std::vector<Case> Directories = [] {
  return std::vector<Case>{
    Run("factor: the output is a directory", "factorcheck",
        {{"in.txt", SampleInput}, Directory("out.txt"), {"ans.txt", SampleAnswer}},
        Pe("Отсутствует файл out.txt")),
    Run("factor: the input is a directory", "factorcheck",
        {Directory("in.txt"), {"out.txt", "12*34=408\r\n"}, {"ans.txt", SampleAnswer}},
        Failure("Отсутствует файл in.txt")),
    Run("factor: the answer is a directory", "factorcheck",
        {{"in.txt", SampleInput}, {"out.txt", "12*34=408\r\n"}, Directory("ans.txt")},
        Failure("Отсутствует файл ans.txt")),
    Run("formula: the output is a directory", "formulacheck",
        {{"in.txt", Weather}, Directory("out.txt"), {"ans.txt", AndAnswer}}, Pe("Отсутствует файл out.txt")),
    Run("formula: the input is a directory", "formulacheck",
        {Directory("in.txt"), {"out.txt", AllPassed}, {"ans.txt", AndAnswer}},
        Failure("Отсутствует файл in.txt")),
    Run("formula: the answer is a directory", "formulacheck",
        {{"in.txt", Weather}, {"out.txt", AllPassed}, Directory("ans.txt")},
        Failure("Отсутствует файл ans.txt")),
  };
}();
E2E_TABLE(Directories_, Directories);

// A CR as the very last byte ends its line like CR LF.
const std::vector<Case> LoneCrAtEnd = [] {
  return std::vector<Case>{
    Factor("factor: output", SampleInput, "12*34=408\r", SampleAnswer, Ok),
    Factor("factor: input", "8 10 3\r", "12*34=408\r\n", SampleAnswer, Ok),
    Factor("factor: answer", SampleInput, "12*34=408\r\n", "1\r408\r", Ok),
    Formula("formula: output", Weather, "Ответ\r\nA&B\r\n" + AndReading + "\r", AndAnswer, Ok),
    Formula("formula: output ending at the formula", Weather, "Ответ\r\nA&B\r", AndAnswer, FirstAndSecond),
    Formula("formula: input", "Утверждения\rA идет дождь\rB дует ветер\rC Вася () пойдет в кино\r",
            AllPassed, AndAnswer, Ok),
    Formula("formula: answer", Weather, AllPassed, "3\rОтвет\r0 0 0 1 0 0 0 1\r", Ok),
    Formula("formula: answer ending at the first line's CR", Weather, Output("Ответ", "A", ""),
            "0\r\nОтвет\r", OnlyFirst),
  };
}();
E2E_TABLE(LoneCrAtEnd_, LoneCrAtEnd);

// Tokens that the integer reader rejects. Range: a valid 32-bit value outside 16 bits, which the
// 16-bit reader rejects with its own message.
struct BadInteger {
  std::string Token;
  bool Range = false;
};

const std::vector<BadInteger> BadIntegers = {
    {"+"}, {"-"},                                        // a sign with no digits
    {"$"}, {"+$"}, {"-$"},                               // "$" with no hexadecimal digit
    {"+-1"}, {"--1"}, {"-+1"}, {"1-"}, {"$-1"},          // a second sign, or one out of place
    {"1.5"}, {"3."}, {".5"},                             // a decimal point
    {"1e3"}, {"1E3"},                                    // an exponent
    {"1,2"}, {"1,"},                                     // a comma
    {"12a"}, {"a"}, {"x1"}, {"0x10"}, {"$G"}, {"$1g"},   // a letter outside a hexadecimal number
    {"2147483648"}, {"-2147483649"}, {"99999999999"},    // beyond 32 bits
    {"0000000000002147483648"}, {"$100000000"}, {"-$1FFFFFFFF"},
    {"32768", true}, {"-32769", true}, {"$8000", true}, {"$FFFF", true},  // beyond 16 bits
    {"2147483647", true}, {"-2147483648", true}, {"$80000000", true}, {"-$80000000", true},
    {"-$7FFFFFFF", true},
};

std::string Rejection(const BadInteger& b, const std::string& file) {
  if (b.Range) return "Слишком большое число (ожидалось Integer) (" + file + ")";
  return "Вместо \"" + b.Token + "\" ожидалось целое число (" + file + ")";
}

// The token with its signs and points spelled out, for a case name that differs for every token.
std::string Spelled(const std::string& token) {
  std::string s;
  for (char c : token) {
    switch (c) {
      case '+': s += " plus "; break;
      case '-': s += " minus "; break;
      case '$': s += " dollar "; break;
      case '.': s += " point "; break;
      case ',': s += " comma "; break;
      default: s += c;
    }
  }
  return s;
}

std::vector<Case> BadIntegerCases() {
  std::vector<Case> cases;
  for (const BadInteger& b : BadIntegers) {
    std::string token = Spelled(b.Token);
    cases.push_back(Factor("factor: column sum " + token, "8 " + b.Token + " 3\r\n", "12*34=408\r\n",
                           SampleAnswer, Failure(Rejection(b, "in.txt"))));
    cases.push_back(Factor("factor: count " + token, SampleInput, "12*34=408\r\n", b.Token + "\r\n408\r\n",
                           Failure(Rejection(b, "ans.txt"))));
    cases.push_back(Formula("formula: truth value " + token, Weather, AllPassed,
                            "3\r\nОтвет\r\n0 0 0 " + b.Token + " 0 0 0 1\r\n", Failure(Rejection(b, "ans.txt"))));
  }
  return cases;
}

const std::vector<Case> BadIntegersTable = BadIntegerCases();
E2E_TABLE(BadIntegers_, BadIntegersTable);

// The same places accept every form of the syntax, at the edges of both ranges.
const std::vector<Case> GoodIntegers = [] {
  return std::vector<Case>{
    Factor("factor: column sums in hexadecimal, signed and with leading zeros", "$8 +00010 $03\r\n",
           "12*34=408\r\n", SampleAnswer, Ok),
    Factor("factor: a count of -$FFFFFFFF is 1", SampleInput, "12*34=408\r\n", "-$FFFFFFFF\r\n408\r\n", Ok),
    Factor("factor: a count of 254 zeros and 1, a 255-byte token", SampleInput, "12*34=408\r\n",
           std::string(254, '0') + "1\r\n408\r\n", Ok),
    Factor("factor: a count of $FFFFFFFF is -1", SampleInput, "", "$FFFFFFFF\r\n408\r\n",
           Failure("Участник нашел больше решений, чем жюри")),
    Formula("formula: truth values in every form", Weather, AllPassed,
            "+$3\r\nОтвет\r\n$0 -0 +000 $00000001 -32768 -$0 $100 -$FFFFFFFF\r\n", Ok),
  };
}();
E2E_TABLE(GoodIntegers_, GoodIntegers);

}  // namespace
