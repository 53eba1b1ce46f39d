// factorjury's pure parts: the solutions of a test against an exhaustive search, the product of
// the sums and the progress line.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "checklib/checklib.h"
#include "factorcheck/longnumber.h"
#include "factorjury/progress.h"
#include "factorjury/search.h"
#include "factorjury/testfiles.h"

using checklib::Cp866;
using factorcheck::LongNumber;
using factorjury::FindSolutions;
using factorjury::SumList;

namespace {

// Fills the record directly, without TextToNumber: the last character goes to cell 0, so "408"
// becomes 8, 0, 4. The text must hold digits only.
LongNumber Number(const std::string& text) {
  LongNumber n;
  for (std::size_t i = 0; i < text.size(); ++i)
    n.Digits[i] = static_cast<std::int16_t>(text[text.size() - 1 - i] - '0');
  n.Length = static_cast<std::int16_t>(text.size());
  return n;
}

SumList SumsOf(const std::string& a, const std::string& b) {
  // Cuts the unused cells off, since the length of a SumList tells how many columns the product
  // has: 12 and 34 give exactly 8 10 3.
  factorcheck::Columns c = factorcheck::ColumnSumsOf(Number(a), Number(b));
  return SumList(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(a.size() + b.size() - 1));
}

// The solutions as "A*B" texts, in the order found.
std::vector<std::string> Texts(const SumList& sums) {
  std::vector<std::string> texts;
  for (const auto& p : FindSolutions(sums))
    texts.push_back(factorjury::NumberText(p.First) + "*" + factorjury::NumberText(p.Second));
  return texts;
}

// Every unordered pair of factors with the given number of columns, by their sums: the whole
// space, for the tests that are small enough.
std::map<SumList, std::set<std::pair<std::string, std::string>>> AllPairs(int columns) {
  std::map<SumList, std::set<std::pair<std::string, std::string>>> all;
  // The lengths a and b satisfy a + b - 1 = columns, and the bound keeps a no longer than b. For 3
  // columns that is 1 with 3 digits and 2 with 2.
  for (int a = 1; 2 * a <= columns + 1; ++a) {
    int b = columns + 1 - a;
    int lowA = 1, lowB = 1;
    for (int i = 1; i < a; ++i) lowA *= 10;
    for (int i = 1; i < b; ++i) lowB *= 10;
    // Starting y no lower than x lists a pair of equal length once, smaller factor first, the
    // order in which the found solutions are compared.
    for (int x = lowA; x < lowA * 10; ++x)
      for (int y = std::max(lowB, x); y < lowB * 10; ++y) {
        std::string sx = std::to_string(x), sy = std::to_string(y);
        all[SumsOf(sx, sy)].emplace(sx, sy);
      }
  }
  return all;
}

// Whether x is shorter than y, or as long and smaller: the order of numbers.
bool NumberOrder(const std::string& x, const std::string& y) {
  // Comparing texts of equal length as strings gives the numeric order; this relies on there being
  // no leading zeros.
  return x.size() != y.size() ? x.size() < y.size() : x < y;
}

// The solutions found by trying every shorter factor x: with t zeros at its end, the t lowest
// sums must be 0, and the other factor follows from the rest by division, digit by digit from
// the units. For up to 9 columns, shorter factors of up to 5 digits.
std::set<std::pair<std::string, std::string>> TriedPairs(const SumList& sums) {
  std::set<std::pair<std::string, std::string>> found;
  const int n = static_cast<int>(sums.size());
  for (int a = 1; 2 * a <= n + 1; ++a) {
    const int b = n + 1 - a;
    int low = 1;
    for (int i = 1; i < a; ++i) low *= 10;
    for (int x = low; x < low * 10; ++x) {
      std::string sx = std::to_string(x);
      std::vector<int> digitsA;  // without the zeros at the end, units first
      // The count stops at the leading digit at the latest, as x never starts with 0. Dropping
      // these zeros leaves digitsA[0] non-zero, which the division below needs.
      int t = 0;
      while (sx[sx.size() - 1 - static_cast<std::size_t>(t)] == '0') ++t;
      for (std::size_t i = static_cast<std::size_t>(t); i < sx.size(); ++i)
        digitsA.push_back(sx[sx.size() - 1 - i] - '0');
      bool ok = true;
      for (int j = 0; j < t; ++j) ok = ok && sums[static_cast<std::size_t>(j)] == 0;
      std::vector<int> digitsB(static_cast<std::size_t>(b));
      const int shorter = a - t;
      for (int j = 0; j < b && ok; ++j) {
        // Column j + t holds digitsA[0] * digitsB[j] plus products of digits already known; taking
        // those off leaves one division. For sums 8 10 3 and x = 12: 8 / 2 = 4, then (10 - 1*4) /
        // 2 = 3, so y = 34. A negative rest, a remainder or a quotient above 9 rules x out.
        int r = sums[static_cast<std::size_t>(j + t)];
        for (int k = 1; k <= std::min(j, shorter - 1); ++k)
          r -= digitsA[static_cast<std::size_t>(k)] * digitsB[static_cast<std::size_t>(j - k)];
        ok = r >= 0 && r % digitsA[0] == 0 && r / digitsA[0] <= 9;
        if (ok) digitsB[static_cast<std::size_t>(j)] = r / digitsA[0];
      }
      // A factor of b digits can't start with 0; such a y belongs to a shorter length.
      if (!ok || digitsB.back() == 0) continue;
      std::string sy;
      for (auto it = digitsB.rbegin(); it != digitsB.rend(); ++it)
        sy += static_cast<char>('0' + *it);
      // The divisions used only the columns up to b - 1 + t, so the ones above them are checked
      // here.
      if (SumsOf(sx, sy) != sums) continue;
      // With equal lengths a pair is met from both sides, as x = 12 and as x = 34; ordering it
      // lets the set keep one.
      found.insert(NumberOrder(sy, sx) ? std::make_pair(sy, sx) : std::make_pair(sx, sy));
    }
  }
  return found;
}

// A second, independent search for tests of any size whose search tree stays small: the shorter
// factor's digits are tried from both ends inwards, each fixing the other factor's digit at the
// same end by division; once the shorter factor is whole, the other follows from the units and
// every column is compared. Zero sums at the bottom are shared out between the two factors.
class DigitSearch {
 public:
  explicit DigitSearch(const SumList& sums) {
    std::size_t z = 0;
    while (z < sums.size() && sums[z] == 0) ++z;
    // The top sum is the product of two non-zero leading digits, so it must be positive. An empty
    // list leaves here too, before back() is called, and Pairs stays empty.
    if (z == sums.size() || sums.back() <= 0) return;
    // From here the lowest sum is not 0, so neither stripped factor ends in 0. Low depends on that
    // when it divides by the units digit.
    S.assign(sums.begin() + static_cast<std::ptrdiff_t>(z), sums.end());
    N = static_cast<int>(S.size());
    for (La = 1; 2 * La <= N + 1; ++La) {
      Lb = N + 1 - La;
      // A digit of -1 is one not fixed yet.
      A.assign(static_cast<std::size_t>(La), -1);
      B.assign(static_cast<std::size_t>(Lb), -1);
      Step(0);
    }
    for (const auto& [x, y] : Stripped)
      for (std::size_t p = 0; p <= z; ++p) {
        // Of the z zeros removed, p go to one factor and z - p to the other. For 12*34 and z = 2
        // this gives 12*3400, 120*340 and 1200*34.
        std::string u = x + std::string(p, '0'), v = y + std::string(z - p, '0');
        // Factors have at most 100 digits. For 1 followed by 99 zeros times 10, the stripped pair
        // is 1*1 with z = 100, and giving all 100 zeros to one factor would make 101 digits.
        if (u.size() > 100 || v.size() > 100) continue;
        Pairs.insert(NumberOrder(v, u) ? std::make_pair(v, u) : std::make_pair(u, v));
        u = y + std::string(p, '0'), v = x + std::string(z - p, '0');
        if (u.size() > 100 || v.size() > 100) continue;
        Pairs.insert(NumberOrder(v, u) ? std::make_pair(v, u) : std::make_pair(u, v));
      }
  }

  // The result, complete once the constructor returns, with the smaller number first in each pair.
  std::set<std::pair<std::string, std::string>> Pairs;

 private:
  // Gives the digit q with q * d = r, or -1 when there is none. The divisor must not be 0.
  int Quotient(int r, int d) const { return r < 0 || r % d != 0 || r / d > 9 ? -1 : r / d; }
  int& At(std::vector<int>& v, int i) { return v[static_cast<std::size_t>(i)]; }
  // The digit of B at place j from column j, counted from the units. Needs the digits of B below j
  // and those of A up to j, or all of A if it is shorter.
  int Low(int j) {
    int r = S[static_cast<std::size_t>(j)];
    for (int k = 1; k <= std::min(j, La - 1); ++k) r -= At(A, k) * At(B, j - k);
    return Quotient(r, At(A, 0));
  }
  // The mirror of Low: column N - 1 - t gives the digit of B that is t places below its top, from
  // the leading digits already fixed.
  int High(int t) {
    int r = S[static_cast<std::size_t>(N - 1 - t)];
    for (int k = 1; k <= std::min(t, La - 1); ++k) r -= At(A, La - 1 - k) * At(B, Lb - 1 - t + k);
    return Quotient(r, At(A, La - 1));
  }
  // Puts digit d at i of B unless another is there; false when it does not fit.
  bool Put(int i, int d, std::vector<int>& saved) {
    // Saved before the test, so the caller can restore B whether or not the digit went in.
    saved = B;
    // The two ends can reach the same cell of B, and then they must agree on its digit.
    if (d < 0 || (At(B, i) >= 0 && At(B, i) != d)) return false;
    At(B, i) = d;
    return true;
  }
  // On entry t digits are fixed at each end of A and of B. Each level picks one more pair of
  // digits for A, and the units and top columns force those of B, which cuts most branches early.
  // For 8 10 3 with two digits, x = 2 forces 4 at the units and y = 1 forces 3 at the top, leaving
  // 12*34 to Complete.
  void Step(int t) {
    int lo = t, hi = La - 1 - t;
    if (lo > hi) return Complete(t);
    // Zero is left out for the units digit, as the stripped factors don't end in 0, and below for
    // the leading digit.
    for (int x = lo == 0 ? 1 : 0; x <= 9; ++x) {
      At(A, lo) = x;
      std::vector<int> before;
      if (Put(lo, Low(lo), before)) {
        for (int y = hi == La - 1 ? 1 : 0; y <= 9; ++y) {
          // In the middle of a factor of odd length both ends are the same cell, so only the digit
          // just chosen may stand there.
          if (hi == lo && y != x) continue;
          At(A, hi) = y;
          std::vector<int> inner;
          if (Put(Lb - 1 - t, High(t), inner)) Step(t + 1);
          // Undoes the top digit of B, and all that deeper levels set, before the next y; the
          // units digit set for x stays until the inner loop is over.
          B = inner;
        }
      }
      B = before;
      At(A, hi) = -1;
    }
    At(A, lo) = -1;
  }
  // A is whole here and the lowest t digits of B are known, so Low can go on upwards from column
  // t. A cell that High filled earlier must get the same digit again.
  void Complete(int t) {
    std::vector<int> before = B;
    bool ok = true;
    for (int j = t; j < Lb && ok; ++j) {
      int d = Low(j);
      ok = d >= 0 && (At(B, j) < 0 || At(B, j) == d);
      if (ok) At(B, j) = d;
    }
    if (ok) {
      std::string x, y;
      for (int i = La - 1; i >= 0; --i) x += static_cast<char>('0' + At(A, i));
      for (int i = Lb - 1; i >= 0; --i) y += static_cast<char>('0' + At(B, i));
      // Low has used only the lowest Lb columns; this compares the La - 1 columns above them as
      // well.
      if (SumsOf(x, y) == S) Stripped.emplace(x, y);
    }
    // Step goes on with its next digit and expects B as it was.
    B = before;
  }

  SumList S;
  int N = 0, La = 0, Lb = 0;
  std::vector<int> A, B;
  std::set<std::pair<std::string, std::string>> Stripped;
};

std::set<std::pair<std::string, std::string>> FoundPairs(const SumList& sums) {
  std::set<std::pair<std::string, std::string>> found;
  // The set drops the order in which solutions come; NamedTests compares the lists and so pins it.
  for (const auto& p : FindSolutions(sums))
    found.emplace(factorjury::NumberText(p.First), factorjury::NumberText(p.Second));
  return found;
}

TEST(FindSolutions, EveryTestOfUpToFourColumnsAgreesWithTheWholeSpace) {
  for (int columns = 1; columns <= 4; ++columns) {
    auto all = AllPairs(columns);
    std::size_t i = 0;
    for (const auto& [sums, pairs] : all) {
      // Four columns have some 10^5 tests: every seventh of them.
      if (columns == 4 && i++ % 7 != 0) continue;
      ASSERT_EQ(FoundPairs(sums), pairs) << "columns " << columns << ", first sum " << sums[0];
    }
  }
}

TEST(FindSolutions, SumsThatNoPairGivesHaveNone) {
  auto all = AllPairs(3);
  std::mt19937 random(7);
  int tried = 0;
  while (tried < 300) {
    // The ranges reach a little past the largest sums of three columns, 81, 162 and 81, so both
    // impossible and merely unreachable values are tried.
    SumList sums = {static_cast<std::int16_t>(random() % 90),
                    static_cast<std::int16_t>(random() % 170),
                    static_cast<std::int16_t>(random() % 90)};
    // Sums that some pair does give are drawn again and not counted, so 300 real cases are tested.
    if (all.count(sums)) continue;
    ++tried;
    EXPECT_TRUE(FindSolutions(sums).empty()) << sums[0] << " " << sums[1] << " " << sums[2];
  }
}

TEST(FindSolutions, RandomPairsAgreeWithTryingEveryShorterFactor) {
  std::mt19937 random(2024);
  for (int round = 0; round < 150; ++round) {
    int a = 1 + static_cast<int>(random() % 5);
    int b = a + static_cast<int>(random() % (10 - 2 * a + 1));  // at most 9 columns in all
    auto digits = [&](int n) {
      // The first digit is 1 to 9; each later one is 0 in about four cases of ten, as zeros make
      // the search branch more.
      std::string s(1, static_cast<char>('1' + random() % 9));
      for (int i = 1; i < n; ++i)
        s += static_cast<char>('0' + (random() % 3 == 0 ? 0 : random() % 10));
      return s;
    };
    // The compiler may evaluate either argument first, so one seed can give different pairs under
    // another compiler.
    SumList sums = SumsOf(digits(a), digits(b));
    EXPECT_EQ(FoundPairs(sums), TriedPairs(sums)) << "round " << round;
  }
}

TEST(FindSolutions, NamedTests) {
  struct Row {
    std::string Name;
    SumList Sums;
    std::vector<std::string> Solutions;
  };
  const std::vector<Row> rows = {
      {"the sample", {8, 10, 3}, {"12*34"}},
      {"1 times 1", {1}, {"1*1"}},
      {"a one-column square", {4}, {"1*4", "2*2"}},
      {"zeros inside and 1", {1, 1, 1, 1}, {"1*1111", "11*101"}},
      {"equal factors", {1, 2, 1}, {"1*121", "11*11"}},
      {"zero columns below, shared out", {0, 0, 8, 10, 3}, {"12*3400", "34*1200", "120*340"}},
      {"a zero column only", {0}, {}},
      {"no sums", {}, {}},
      {"a top column of 0", {1, 0}, {}},
      {"a negative sum", {1, -1, 1}, {}},
      {"a middle column no digits give", {1, 10, 1}, {}},
      {"a sum above 81 in one column", {82}, {}},
  };
  // Compares lists, so the order is fixed too: by the smaller factor, rising, as in 12*3400,
  // 34*1200, 120*340.
  for (const Row& row : rows) EXPECT_EQ(Texts(row.Sums), row.Solutions) << row.Name;
}

TEST(FindSolutions, LongFactorsAgreeWithTheDigitSearch) {
  struct Row {
    std::string First, Second;
  };
  const std::vector<Row> rows = {
      {"1" + std::string(99, '0'), "10"},  // 101 columns, all 0 but the top
      {"7" + std::string(49, '0') + "3", "5" + std::string(49, '0') + "1"},  // 101, zeros inside
      {std::string(40, '1'), "12"},
      {"1234567890123456789", "98765432109876543210"},
      {"2718281828459045235360287471352662497757247093699959574966967627724076630353547594571382178"
       "525"
       "166427",
       "1"},
      {"3141592653589", "3141592653589"},  // equal factors
  };
  for (const Row& row : rows) {
    SumList sums = SumsOf(row.First, row.Second);
    auto found = FoundPairs(sums);
    EXPECT_EQ(found, DigitSearch(sums).Pairs) << row.First << "*" << row.Second;
    // Agreement alone would also hold if both searches missed a pair; the one the sums were made
    // from has to be there.
    EXPECT_EQ(
        found.count(NumberOrder(row.Second, row.First) ? std::make_pair(row.Second, row.First)
                                                       : std::make_pair(row.First, row.Second)),
        1u);
  }
}

TEST(FindSolutions, RandomLongPairsAgreeWithTheDigitSearch) {
  std::mt19937 random(31);
  for (int round = 0; round < 30; ++round) {
    // The shorter factor has at most 10 digits, so DigitSearch goes at most 5 levels deep, while
    // the other may have up to 101 - a digits.
    int a = 1 + static_cast<int>(random() % 10);
    int b = a + static_cast<int>(random() % (101 - 2 * a + 1));
    auto digits = [&](int n) {
      std::string s(1, static_cast<char>('1' + random() % 9));
      for (int i = 1; i < n; ++i) s += static_cast<char>('0' + random() % 10);
      return s;
    };
    SumList sums = SumsOf(digits(a), digits(b));
    EXPECT_EQ(FoundPairs(sums), DigitSearch(sums).Pairs) << "round " << round;
  }
}

TEST(TestFiles, Texts) {
  EXPECT_EQ(factorjury::InputText({8, 10, 3}), "8 10 3\r\n");
  // An empty list of sums still gives its line end.
  EXPECT_EQ(factorjury::InputText({}), "\r\n");
  EXPECT_EQ(factorjury::AnswerText(2, "1111"), "2\r\n1111\r\n");
  EXPECT_EQ(factorjury::OutputText(FindSolutions({1, 1, 1, 1}), "1111"),
            "1*1111=1111\r\n11*101=1111\r\n");
}

TEST(ProgressLine, ShareAndCount) {
  EXPECT_EQ(factorjury::ProgressLine(0, 0),
            "\r" + std::string(Cp866<"Поиск: 0%, найдено решений: 0">));
  // The share is cut down, not rounded: 42.99 percent shows as 42.
  EXPECT_EQ(factorjury::ProgressLine(0.4299, 17),
            "\r" + std::string(Cp866<"Поиск: 42%, найдено решений: 17">));
  EXPECT_EQ(factorjury::ProgressLine(1, 4141),
            "\r" + std::string(Cp866<"Поиск: 100%, найдено решений: 4141">));
}

TEST(ProgressDisplay, ShownOnATerminalOnlyAndClearedAtTheEnd) {
  std::string shown;
  auto write = [&shown](std::string_view bytes) { shown += bytes; };
  // An interval of 0 lets each Update through, so both lines are expected.
  factorjury::ProgressDisplay now(true, std::chrono::milliseconds(0), write);
  now.Update(0.5, 3);
  now.Update(0.75, 12);
  now.End();
  const std::string line1 = "\r" + std::string(Cp866<"Поиск: 50%, найдено решений: 3">);
  const std::string line2 = "\r" + std::string(Cp866<"Поиск: 75%, найдено решений: 12">);
  // End blanks the last line and returns to its start. The leading \r takes no place on the
  // screen, and code page 866 has one byte per character, hence size() - 1 spaces.
  EXPECT_EQ(shown, line1 + line2 + "\r" + std::string(line2.size() - 1, ' ') + "\r");

  shown.clear();
  factorjury::ProgressDisplay file(false, std::chrono::milliseconds(0), write);
  file.Update(0.5, 3);
  file.End();
  // With an interval of an hour even the first Update is held back, and End has nothing to blank,
  // so it writes nothing.
  factorjury::ProgressDisplay early(true, std::chrono::hours(1), write);
  early.Update(0.5, 3);
  early.End();
  EXPECT_EQ(shown, "");
}

}  // namespace
