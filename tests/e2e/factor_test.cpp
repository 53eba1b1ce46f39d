// factorcheck end to end: the equation lines and their numbers, the per-line tests in their order,
// repeats and the one tolerated swap, the final count, the jury files' errors, factors of 100
// digits over 101 columns, and lists of many solutions.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "harness.h"
#include "reference.h"

namespace {

using e2e::Case;
using e2e::File;
using e2e::NoResultFile;
using e2e::Three;
using e2e::Four;

// A verdict line is the verdict, a space, the comment, a space and CR LF. Wa and its kin end with
// the first space and End starts with the second, so Ok, which has no comment, holds two spaces in
// a row.
const std::string Ok = "ok  \r\n";
const std::string Wa = "WA Неверный ответ ";
const std::string Pe = "PE Неверный формат вывода ";
const std::string Pc = "PC Частично верный ответ ";
// Goes with exit code 5 in the tables, against 0 for ok, 1 for WA, 2 for PE and 6 for PC. It
// stands for trouble with the jury's files, even when the contestant's line is right.
const std::string Fail = "ОШИБКА ";
const std::string End = " \r\n";

// The three file names are fixed because the expected messages quote them, as in "(ans.txt)". The
// strings come by value so that rows built from temporaries can move them on into the Case.
Case Factor(std::string name, std::string in, std::string out, std::string ans, int exit,
            std::string stdoutText) {
  return {std::move(name), "factorcheck", Three,
          {{"in.txt", std::move(in)}, {"out.txt", std::move(out)}, {"ans.txt", std::move(ans)}},
          exit, std::move(stdoutText)};
}

// The test whose column sums are 8 10 3: 12*34=408 and 34*12=408, the jury knowing one.
Case Sample(std::string name, std::string out, int exit, std::string stdoutText,
            std::string ans = "1\n408\n") {
  // The sums are listed units first: for 12*34 they are 2*4=8, 2*3+1*4=10 and 1*3=3. Three columns
  // mean that the digits of the two factors must number four.
  return Factor(std::move(name), "8 10 3\n", std::move(out), std::move(ans), exit,
                std::move(stdoutText));
}

// n must not be negative: the cast would turn it into a huge size.
std::string Repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

// n copies of the integer, separated by spaces.
std::string Integers(int n, const std::string& value) {
  // The first copy is written before the loop, so no space ends the text; n of 0 still gives one
  // copy.
  std::string s = value;
  for (int i = 1; i < n; ++i) s += " " + value;
  return s;
}

// The rows fix the order of the tests on one line. The star is looked for first, so 12x34 reports
// no star although it has no equals sign either. The first factor, the second and the product are
// judged next, in that order; within a number a leading 0 and a length over 100 come before a
// non-digit, so 0x is a leading zero and 100 ones with an x are too long. A factor's length is
// held against the columns only after the three texts pass: 12*3=3x on one column reports 3x.
const std::vector<Case> Lines = {
    Sample("one solution", "12*34=408\n", 0, Ok),
    Sample("the swapped pair alone", "34*12=408", 0, Ok),
    Sample("spaces around the numbers", "  12 * 34 = 408  \r\n", 0, Ok),
    Sample("blank lines and leading blanks", "\r\n\n \t12*34=408\r\n\r\n  \t\n", 0, Ok),
    Sample("no star", "1234=408", 2, Pe + "Нет знака умножения в строке" + End),
    Sample("neither star nor equals", "12x34", 2, Pe + "Нет знака умножения в строке" + End),
    Sample("no equals", "12*34 408", 2, Pe + "Нет знака равенства в строке" + End),
    Sample("equals before star", "1=2*3", 2,
           Pe + "Знак равенства предшествует знаку умножения" + End),
    Sample("empty product", "12*34=", 2, Pe + "Пустое число в выходном файле" + End),
    Sample("empty first factor", "*34=408", 2, Pe + "Пустое число в выходном файле" + End),
    Sample("empty second factor of spaces", "12*  =408", 2,
           Pe + "Пустое число в выходном файле" + End),
    Sample("lone zero", "0*5=0", 1, Wa + "Число начинается цифрой 0" + End),
    Sample("leading zero", "012*34=408", 1, Wa + "Число начинается цифрой 0" + End),
    Sample("leading zero before a non-digit", "0x*34=408", 1,
           Wa + "Число начинается цифрой 0" + End),
    Sample("leading zero in the product", "12*34=0408", 1, Wa + "Число начинается цифрой 0" + End),
    Sample("letter in a factor", "12a*34=408", 2, Pe + "Неизвестный символ в числе: 12a" + End),
    Sample("tab beside a number stays in it", "12\t*34=408", 2,
           Pe + "Неизвестный символ в числе: 12\t" + End),
    Sample("tab after the product", "12*34=408\t\n", 2,
           Pe + "Неизвестный символ в числе: 408\t" + End),
    Sample("second star stays in the second factor", "1*2*3=6", 2,
           Pe + "Неизвестный символ в числе: 2*3" + End),
    Sample("second equals stays in the product", "12*34=408=408", 2,
           Pe + "Неизвестный символ в числе: 408=408" + End),
    Sample("first factor judged before the second", "1x*=408", 2,
           Pe + "Неизвестный символ в числе: 1x" + End),
    Sample("second factor judged before the product", "12*0=", 1,
           Wa + "Число начинается цифрой 0" + End),
    Sample("101 digits", Repeat('1', 101) + "*3=408", 1,
           Wa + "Слишком большое число в выходном файле" + End),
    Sample("101 characters with a non-digit", Repeat('1', 100) + "x*3=408", 1,
           Wa + "Слишком большое число в выходном файле" + End),
    Sample("first factor longer than the columns", "1234*5=408", 1,
           Wa + "Первый сомножитель слишком большой" + End),
    Sample("second factor longer than the columns", "5*1234=408", 1,
           Wa + "Второй сомножитель слишком большой" + End),
    Factor("product text judged before the factor's size", "8", "12*3=3x", "1\n3x\n", 2,
           Pe + "Неизвестный символ в числе: 3x" + End),
    Factor("empty input: every factor is too long", "", "12*34=408", "1\n408\n", 1,
           Wa + "Первый сомножитель слишком большой" + End),
    Sample("line of 256 bytes", "12*34=408" + Repeat(' ', 247), 2,
           Pe + "Слишком длинная строка во входном файле" + End),
    Sample("bad line after a good one", "12*34=408\n12*34\n", 2,
           Pe + "Нет знака равенства в строке" + End),
    Sample("bad product after a good one", "12*34=408\n34*12=408x\n", 2,
           Pe + "Неизвестный символ в числе: 408x" + End),
    Sample("empty product after a good one", "12*34=408\n34*12= \n", 2,
           Pe + "Пустое число в выходном файле" + End),
};
// The long-line row is 9 characters and 247 spaces, 256 bytes in all, so trailing spaces count
// towards the length even though spaces around a number are dropped. A bad line decides the
// verdict whatever good lines stand before it.
E2E_TABLE(Lines_, Lines);
// The same rows go to both tables, so a row added to Lines is also run with FactorWithReference.
E2E_REFERENCE_TABLE(LinesReference_, Lines, FactorWithReference);

// A well-formed line is judged by product text, then digit count, then columns. 8*51=409 fails on
// its product although its 3 digits are also one short of the 4 needed; 24*17=408 is true
// arithmetic, but its units column is 4*7=28, not 8. Repeats come next: one swapped pair gives 6
// with a jury count of 0 or 1 and is a repeat with 2, and a second swap is a repeat in any case.
// The number of solutions is compared with the jury's last, which is why a swap can hide a
// surplus.
const std::vector<Case> Judging = {
    Sample("wrong product", "21*43=903", 1, Wa + "Неверное значение произведения" + End),
    Sample("product before the digit counts", "8*51=409", 1,
           Wa + "Неверное значение произведения" + End),
    Sample("product text never trimmed in the answer", "12*34=408", 1,
           Wa + "Неверное значение произведения" + End, "1\n408 \n"),
    Sample("too few digits", "8*51=408", 1,
           Wa + "Слишком малая сумма разрядностей сомножителей" + End),
    Sample("too many digits with the right product text", "12*340=408", 1,
           Wa + "Слишком большая сумма разрядностей сомножителей" + End),
    Sample("wrong units column", "24*17=408", 1, Wa + "Сомножители подобраны неверно" + End),
    Sample("wrong middle column", "408*1=408", 1, Wa + "Сомножители подобраны неверно" + End),
    Sample("reversed digits", "21*43=408", 1, Wa + "Сомножители подобраны неверно" + End),
    Sample("one swap", "12*34=408\n34*12=408\n", 6,
           Pc + "Допущена перестановка сомножителей" + End),
    Sample("one swap with lone CR line ends", "12*34=408\r34*12=408", 6,
           Pc + "Допущена перестановка сомножителей" + End),
    Sample("a swap is a repeat when the jury knows two", "12*34=408\n34*12=408\n", 1,
           Wa + "Решения повторились" + End, "2\n408\n"),
    Sample("a swap with a jury count of 0 is partial", "12*34=408\n34*12=408\n", 6,
           Pc + "Допущена перестановка сомножителей" + End, "0\n408\n"),
    Sample("the same line twice", "12*34=408\n12*34=408\n", 1, Wa + "Решения повторились" + End),
    Sample("the same order after a swap", "12*34=408\n34*12=408\n12*34=408\n", 1,
           Wa + "Решения повторились" + End),
    Sample("the swap written again", "12*34=408\n34*12=408\n34*12=408\n", 1,
           Wa + "Решения повторились" + End),
    Sample("empty output", "", 1, Wa + "Найдены не все решения" + End),
    Sample("blank lines only", " \r\n\t\n\n", 1, Wa + "Найдены не все решения" + End),
    Sample("empty output with a jury count of 0", "\n\n", 0, Ok, "0\n408\n"),
    Sample("more solutions than the jury", "12*34=408", 5,
           Fail + "Участник нашел больше решений, чем жюри" + End, "0\n408\n"),
    Sample("negative jury count and empty output", "", 5,
           Fail + "Участник нашел больше решений, чем жюри" + End, "-1\n408\n"),
    Sample("fewer solutions than the jury", "34*12=408", 1, Wa + "Найдены не все решения" + End,
           "3\n408\n"),
    Sample("text after the count is ignored", "12*34=408", 0, Ok, "1 solution, found by hand\n408"),
    Sample("count alone: no product matches", "12*34=408", 1,
           Wa + "Неверное значение произведения" + End, "1"),
    Sample("count alone and empty output", "", 1, Wa + "Найдены не все решения" + End, "1\n"),
    Factor("equal factors written twice", "1 2 1", "11*11=121\n11*11=121\n", "1\n121\n", 1,
           Wa + "Решения повторились" + End),
    Factor("equal factors once", "1 2 1", "11*11=121", "1\n121\n", 0, Ok),
    // 1111 has the factorizations 1*1111 and 11*101, each also swapped.
    Factor("two solutions", "1 1 1 1", "1*1111=1111\n101*11=1111\n", "2\n1111\n", 0, Ok),
    Factor("two solutions and a swap", "1 1 1 1", "1*1111=1111\n101*11=1111\n11*101=1111\n",
           "2\n1111\n", 1, Wa + "Решения повторились" + End),
    Factor("a swap before the count is looked at", "1 1 1 1",
           "11*101=1111\n1*1111=1111\n101*11=1111\n", "1\n1111\n", 6,
           Pc + "Допущена перестановка сомножителей" + End),
    Factor("a second swap of another pair", "1 1 1 1",
           "11*101=1111\n101*11=1111\n1*1111=1111\n1111*1=1111\n", "1\n1111\n", 1,
           Wa + "Решения повторились" + End),
    {"swap in the result file", "factorcheck", Four,
     {{"in.txt", "8 10 3"}, {"out.txt", "12*34=408\n34*12=408\n"}, {"ans.txt", "1\n408\n"}}, 0, "",
     ".Result Number = 6\r\n.Result Description = PC Частично верный ответ\r\n"
     ".Check Comments = Допущена перестановка сомножителей\r\n"},
    {"more solutions than the jury is shown, not written", "factorcheck", Four,
     {{"in.txt", "8 10 3"}, {"out.txt", "12*34=408"}, {"ans.txt", "0\n408\n"}}, 5,
     Fail + "Участник нашел больше решений, чем жюри" + End, NoResultFile},
};
// With the fourth argument a verdict goes to the result file, standard output stays empty and the
// process exits with 0, the 6 appearing only inside the file. A jury failure still goes to
// standard output with exit code 5, and no result file is left.
E2E_TABLE(Judging_, Judging);
E2E_REFERENCE_TABLE(JudgingReference_, Judging, FactorWithReference);

const std::vector<Case> JuryFiles = {
    Sample("empty answer file", "12*34=408", 5,
           Fail + "Неожиданный конец файла, ожидалось целое число (ans.txt)" + End, ""),
    {"missing answer file", "factorcheck", Three, {{"in.txt", "8 10 3"}, {"out.txt", "12*34=408"}},
     5, Fail + "Отсутствует файл ans.txt" + End},
    Sample("count out of 16 bits", "12*34=408", 5,
           Fail + "Слишком большое число (ожидалось Integer) (ans.txt)" + End, "40000\n408\n"),
    Sample("count that is no integer", "12*34=408", 5,
           Fail + "Вместо \"один\" ожидалось целое число (ans.txt)" + End, "один\n408\n"),
    Sample("product line over 255 bytes", "12*34=408", 5,
           Fail + "Слишком длинная строка во входном файле (ans.txt)" + End,
           "1\n" + Repeat('4', 256) + "\n"),
    Factor("column sum that is no integer", "8 ten 3", "12*34=408", "1\n408\n", 5,
           Fail + "Вместо \"ten\" ожидалось целое число (in.txt)" + End),
    Factor("column sum out of 16 bits", "8 10 32768", "12*34=408", "1\n408\n", 5,
           Fail + "Слишком большое число (ожидалось Integer) (in.txt)" + End),
    Factor("102 column sums", Integers(102, "1"), "12*34=408", "1\n408\n", 5,
           Fail + "Во входном файле больше 101 суммы столбцов (in.txt)" + End),
    {"missing input file fails before a missing output", "factorcheck", Three,
     {{"ans.txt", "0\n408\n"}}, 5, Fail + "Отсутствует файл in.txt" + End},
};
E2E_TABLE(JuryFiles_, JuryFiles);
E2E_REFERENCE_TABLE(JuryFilesReference_, JuryFiles, FactorWithReference);

// 100 ones times 12 over 101 columns: the sums 2, then 99 threes, then 1; the product is 1, 99
// threes and 2. These sums have 51 solutions and those of 100 nines times 99 have 18, but the rows
// give a jury count of 1: the checker trusts the answer file, so one right line is all it wants,
// and a single swapped line is the tolerated swap of a one-solution test.
const std::string Ones100 = Repeat('1', 100);
// Units first, column 0 is 1*2=2, each of the next 99 is 1*2+1*1=3, and the top one is 1*1=1. That
// makes 100+2-1=101 columns, the most an input may hold.
const std::string Ones100Sums = "2 " + Integers(99, "3") + " 1\n";
// No column reaches 10, so nothing carries and the product's digits are the sums read from the top
// down.
const std::string Ones100Product = "1" + Repeat('3', 99) + "2";

// 100 nines times 99: the sums 81, then 99 times 162, then 81; the product has 102 digits.
const std::string Nines100 = Repeat('9', 100);
// The end columns hold one product of nines, 81, and each column between holds two, 162. These are
// the largest sums a two-digit factor can give.
const std::string Nines100Sums = "81 " + Integers(99, "162") + " 81\n";
// The value is 99*10^100 - 99: taking 99 away turns the leading 99 into 98, leaves 98 nines and
// ends in 01. That is 2+98+2=102 digits, one more than the columns, because of the carries.
const std::string Nines100Product = "98" + Repeat('9', 98) + "01";

// Factors may have up to 100 digits and the product text up to 102: the row with 1 and 102 zeros
// has 103 and is refused for length before its value matters. The row with the leading 2 agrees
// with the sums in columns 0 to 98, so the columns must be compared up to the top to catch it. 100
// digits by 3 need 100+3-1=102 columns, one over.
const std::vector<Case> LongFactors = {
    Factor("100 digits by 2 over 101 columns, a jury count of 1", Ones100Sums,
           Ones100 + "*12=" + Ones100Product + "\n", "1\n" + Ones100Product + "\n", 0, Ok),
    Factor("2 digits by 100 over 101 columns, a jury count of 1", Ones100Sums,
           "12*" + Ones100 + "=" + Ones100Product + "\n", "1\n" + Ones100Product + "\n", 0, Ok),
    Factor("100 digits by 2 and swapped, a jury count of 1", Ones100Sums,
           Ones100 + "*12=" + Ones100Product + "\n12*" + Ones100 + "=" + Ones100Product + "\n",
           "1\n" + Ones100Product + "\n", 6, Pc + "Допущена перестановка сомножителей" + End),
    Factor("a product of 102 digits", Nines100Sums, "99*" + Nines100 + "=" + Nines100Product,
           "1\n" + Nines100Product + "\n", 0, Ok),
    Factor("a product text of 103 digits", Nines100Sums, "99*" + Nines100 + "=1" + Repeat('0', 102),
           "1\n" + Nines100Product + "\n", 1, Wa + "Слишком большое число в выходном файле" + End),
    Factor("a wrong digit in the highest column", Ones100Sums,
           "2" + Repeat('1', 99) + "*12=" + Ones100Product, "1\n" + Ones100Product + "\n", 1,
           Wa + "Сомножители подобраны неверно" + End),
    Factor("100 digits by 3 is one column too many", Ones100Sums,
           Ones100 + "*123=" + Ones100Product, "1\n" + Ones100Product + "\n", 1,
           Wa + "Слишком большая сумма разрядностей сомножителей" + End),
};
E2E_TABLE(LongFactors_, LongFactors);
E2E_REFERENCE_TABLE(LongFactorsReference_, LongFactors, FactorWithReference);

// ---------------------------------------------------------------------------------------------
// A test with many solutions. Its column sums are the coefficients of the product of the
// polynomials 1 + x + ... + x^35 and 1 + x + ... + x^59, read with x = 10 and no carries. Every
// tiling of each interval splits it into two 0/1 polynomials; the products of a split of each,
// taken when their digits stay below 10, are factor pairs of the test, each kept in one order:
// 1534 pairs. The test has 2249 solutions in all, the others not made so; the rows give the jury's
// count as 1534 (or 1), which the checker trusts, so the 1534 pairs are a complete list for it.

using Poly = std::vector<int>;  // coefficients, x^0 first: a number's digits, units first

// This is multiplication without carries, the same operation that gives a test its column sums:
// {2, 1} times {4, 3}, or 12*34, gives {8, 10, 3}. Both operands must have at least one
// coefficient, since the result's size is their sizes added less one.
Poly Multiply(const Poly& p, const Poly& q) {
  Poly r(p.size() + q.size() - 1, 0);
  for (std::size_t i = 0; i < p.size(); ++i)
    for (std::size_t j = 0; j < q.size(); ++j) r[i + j] += p[i] * q[j];
  return r;
}

// The splits 1 + x + ... + x^(n-1) = A * B laid out by an ordered factorization n = m1 * m2 * ...:
// factor i is 1 + x^s + ... + x^((mi - 1) s), s the product of the earlier ones, and the factors
// go to A and B in turn, starting with either.
std::vector<std::pair<Poly, Poly>> IntervalSplits(int n) {
  // A factorization in progress. Rest times Step stays equal to n, and A*B is 1 + x + ... +
  // x^(Step-1), so A and B are a full split once Rest is 1. ToA tells which side takes the next
  // factor.
  struct Partial {
    int Rest, Step;
    Poly A, B;
    bool ToA;
  };
  // Both start from the polynomial 1, and the two entries differ only in the side that gets the
  // first factor, so every split turns up in both orders. Sides must alternate: two neighbouring
  // factors on one side merge into a single larger one, as (1+x)(1+x^2) is the factor for m = 4,
  // and would repeat a split.
  std::vector<Partial> open = {{n, 1, {1}, {1}, true}, {n, 1, {1}, {1}, false}};
  std::vector<std::pair<Poly, Poly>> splits;
  while (!open.empty()) {
    Partial p = std::move(open.back());
    open.pop_back();
    if (p.Rest == 1) {
      splits.emplace_back(p.A, p.B);
      continue;
    }
    // m starts at 2 because a factor of 1 would leave Rest as it was and the search would never
    // end. m equal to Rest is allowed and finishes the split.
    for (int m = 2; m <= p.Rest; ++m) {
      if (p.Rest % m != 0) continue;
      // The highest exponent is (m-1)*Step, hence one more coefficient than that. With m = 3 and
      // Step = 2 the factor is 1 0 1 0 1.
      Poly f(static_cast<std::size_t>(p.Step * (m - 1) + 1), 0);
      for (int i = 0; i < m; ++i) f[static_cast<std::size_t>(i * p.Step)] = 1;
      // A and B are copied, not moved, because p is still needed for the larger values of m. The
      // side that takes f is replaced just below.
      Partial next{p.Rest / m, p.Step * m, p.A, p.B, !p.ToA};
      (p.ToA ? next.A : next.B) = Multiply(p.ToA ? p.A : p.B, f);
      open.push_back(std::move(next));
    }
  }
  return splits;
}

// Coefficients are stored units first and a number is written from the top, hence the reverse
// walk: {2, 1} becomes "12". Each coefficient must lie between 0 and 9, or the character is no
// digit.
std::string DigitsText(const Poly& p) {
  std::string s;
  for (auto it = p.rbegin(); it != p.rend(); ++it) s += static_cast<char>('0' + *it);
  return s;
}

struct ManyTest {
  std::string Input, Product;
  std::vector<std::string> Lines;  // "A*B=C" for every pair, in a fixed order
  std::vector<std::string> Swapped;  // the same lines with the factors swapped
};

ManyTest MakeManyTest() {
  ManyTest t;
  // Parentheses matter here: Poly(36, 1) is 36 ones, where braces would give the two coefficients
  // 36 and 1. The result has 36+60-1=95 columns and peaks at 36.
  Poly sums = Multiply(Poly(36, 1), Poly(60, 1));
  for (int s : sums) t.Input += std::to_string(s) + " ";
  std::vector<int> decimal;  // the product with carries, units first
  long long carry = 0;
  // The loop runs past the last sum until the carry is used up. For 8 10 3 it writes 8, then 0
  // with 1 carried, then 3+1=4, which reads 408 from the top.
  for (std::size_t j = 0; j < sums.size() || carry != 0; ++j) {
    carry += j < sums.size() ? sums[j] : 0;
    decimal.push_back(static_cast<int>(carry % 10));
    carry /= 10;
  }
  t.Product = DigitsText(decimal);
  // The set drops pairs reached by several splits and sorts the rest, so that line numbers such as
  // 1100 name the same pair on every run.
  std::set<std::pair<Poly, Poly>> pairs;
  // Multiplying the A parts together and the B parts together keeps a*b equal to the sums, as only
  // the order of the four polynomials changes.
  for (const auto& [a1, b1] : IntervalSplits(36))
    for (const auto& [a2, b2] : IntervalSplits(60)) {
      Poly a = Multiply(a1, a2), b = Multiply(b1, b2);
      // Only coefficients up to 9 can be decimal digits. The smaller vector goes first, so a pair
      // and its swap become one entry.
      if (*std::max_element(a.begin(), a.end()) <= 9 && *std::max_element(b.begin(), b.end()) <= 9)
        pairs.emplace(std::min(a, b), std::max(a, b));
    }
  for (const auto& [a, b] : pairs) {
    t.Lines.push_back(DigitsText(a) + "*" + DigitsText(b) + "=" + t.Product);
    t.Swapped.push_back(DigitsText(b) + "*" + DigitsText(a) + "=" + t.Product);
  }
  return t;
}

// Objects in one source file are initialized in the order they are defined, so this must stay
// above ManyCases, which reads it.
const ManyTest Many = MakeManyTest();

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

// The count is a parameter rather than Many.Lines.size() so that a row can state a jury count of 1
// for the same product.
std::string ManyAnswer(std::size_t count) {
  return std::to_string(count) + "\r\n" + Many.Product + "\r\n";
}

// The row names below quote this number, so a change in how the pairs are made shows up here
// first.
TEST(ManySolutions, MoreThanAThousandPairs) { EXPECT_EQ(Many.Lines.size(), 1534u); }

const std::vector<Case> ManyCases = {
    Factor("1534 solutions, the jury's count", Many.Input, Joined(Many.Lines),
           ManyAnswer(Many.Lines.size()), 0, Ok),
    Factor("the last of 1534 solutions missing", Many.Input,
           Joined({Many.Lines.begin(), Many.Lines.end() - 1}), ManyAnswer(Many.Lines.size()), 1,
           Wa + "Найдены не все решения" + End),
    Factor("line 1100 repeated after all of them", Many.Input,
           Joined(Many.Lines) + Many.Lines[1099] + "\r\n", ManyAnswer(Many.Lines.size()), 1,
           Wa + "Решения повторились" + End),
    Factor("1534 solutions, factors swapped", Many.Input, Joined(Many.Swapped),
           ManyAnswer(Many.Lines.size()), 0, Ok),
    Factor("line 1200 swapped after all of them", Many.Input,
           Joined(Many.Lines) + Many.Swapped[1199] + "\r\n", ManyAnswer(Many.Lines.size()), 1,
           Wa + "Решения повторились" + End),
    Factor("line 1200 swapped with a jury count of 1", Many.Input,
           Joined(Many.Lines) + Many.Swapped[1199] + "\r\n", ManyAnswer(1), 6,
           Pc + "Допущена перестановка сомножителей" + End),
    Factor("blank lines after 1534 solutions", Many.Input,
           Joined(Many.Lines) + std::string(1 << 16, '\n'), ManyAnswer(Many.Lines.size()), 0, Ok),
};
E2E_TABLE(Many_, ManyCases);
E2E_REFERENCE_TABLE(ManyReference_, ManyCases, FactorWithReference);

}  // namespace
