// The factor checker's pure parts: digit arrays from text, equality, the carry-less column sums,
// the set of accepted solutions, and the repeat rule against a scan of every earlier line.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "factorcheck/longnumber.h"
#include "factorcheck/solutions.h"
#include "factorcheck/solutionstore.h"

using factorcheck::ColumnSumsOf;
using factorcheck::LongNumber;
using factorcheck::RepeatsSolution;
using factorcheck::SameNumber;
using factorcheck::SolutionStore;
using factorcheck::TextToNumber;

namespace {

// Callers pass decimal digits only, at most 100 of them, so the last of the 101 cells is never
// filled from text.
LongNumber Number(const std::string& text) {
  LongNumber n;
  TextToNumber(text, n);
  return n;
}

// Takes all the cells, not just those below Length, so that a comparison also sees digits left
// above the number.
std::vector<int> Cells(const LongNumber& n) { return {n.Digits.begin(), n.Digits.end()}; }

// 101 cells: the given ones first, zeros after.
std::vector<int> Padded(std::vector<int> cells) {
  cells.resize(101, 0);
  return cells;
}

TEST(TextToNumber, UnitsDigitFirstAndTheRestCleared) {
  struct Row {
    std::string Text;
    std::vector<int> Cells;
  } rows[] = {
      {"12", {2, 1}},
      {"408", {8, 0, 4}},
      {"7", {7}},
      {"1000000", {0, 0, 0, 0, 0, 0, 1}},
      {"9876543210" + std::string(90, '5'),
       [] {
         // Read from the units, the text gives its ninety 5s first and then 0 up to 9, the reverse
         // of how it is written.
         std::vector<int> c(90, 5);
         for (int d = 0; d <= 9; ++d) c.push_back(d);
         return c;
       }()},
  };
  for (const Row& r : rows) {
    LongNumber n = Number(r.Text);
    EXPECT_EQ(n.Length, static_cast<int>(r.Text.size())) << r.Text;
    EXPECT_EQ(Cells(n), Padded(r.Cells)) << r.Text;
  }
}

TEST(TextToNumber, ClearsEveryCellOfAReusedRecord) {
  LongNumber n = Number(std::string(100, '9'));
  // With this every cell is 9 before the second call; a parse that cleared only the cells below
  // the old Length would leave this one behind.
  n.Digits[100] = 9;  // even the cell no text fills
  TextToNumber("34", n);
  EXPECT_EQ(n.Length, 2);
  EXPECT_EQ(Cells(n), Padded({4, 3}));
}

TEST(SameNumber, LengthThenTheDigitsBelowIt) {
  LongNumber shortWithJunk = Number("5");
  shortWithJunk.Digits[7] = 3;  // above Length: not looked at
  struct Row {
    LongNumber X, Y;
    bool Same;
  } rows[] = {
      {Number("12"), Number("12"), true},
      {Number("12"), Number("21"), false},
      {Number("12"), Number("112"), false},
      {Number("12"), Number("22"), false},  // only the highest digit differs
      {Number(std::string(100, '8')), Number(std::string(100, '8')), true},
      {Number(std::string(99, '8') + "7"), Number(std::string(100, '8')), false},
      {LongNumber{}, LongNumber{}, true},
      {LongNumber{}, Number("1"), false},
      {shortWithJunk, Number("5"), true},
  };
  for (const Row& r : rows) EXPECT_EQ(SameNumber(r.X, r.Y), r.Same);
}

// The a + b - 1 column sums of the two numbers, checking that every cell after them is 0.
std::vector<int> Columns(const std::string& a, const std::string& b) {
  // The highest column pairs the two leading digits, at (la - 1) + (lb - 1), hence la + lb - 1
  // columns in use. Neither text may be empty.
  factorcheck::Columns all = ColumnSumsOf(Number(a), Number(b));
  std::size_t used = a.size() + b.size() - 1;
  for (std::size_t j = used; j < all.size(); ++j)
    EXPECT_EQ(all[j], 0) << a << "*" << b << " cell " << j;
  return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(used)};
}

// Column j adds the products of digits whose places sum to j, with nothing carried. For 12 and 34:
// 2*4 = 8, then 2*3 + 1*4 = 10, then 1*3 = 3.
TEST(ColumnSumsOf, CarryLessProductColumns) {
  struct Row {
    std::string A, B;
    std::vector<int> Sums;
  } rows[] = {
      {"12", "34", {8, 10, 3}},
      {"34", "12", {8, 10, 3}},
      {"21", "43", {3, 10, 8}},
      {"24", "17", {28, 18, 2}},
      {"408", "1", {8, 0, 4}},
      {"1", "408", {8, 0, 4}},
      {"9", "9", {81}},
      {"11", "11", {1, 2, 1}},
      {"999", "99", {81, 162, 162, 81}},
      {"101", "11", {1, 1, 1, 1}},
  };
  for (const Row& r : rows) EXPECT_EQ(Columns(r.A, r.B), r.Sums) << r.A << "*" << r.B;
}

TEST(ColumnSumsOf, HundredDigitsByTwoInBothOrders) {
  // Each middle column gets 1*2 + 1*1 = 3; the units column has only 1*2 and the top one only 1*1.
  std::vector<int> expected(101, 3);
  expected.front() = 2;
  expected.back() = 1;
  EXPECT_EQ(Columns(std::string(100, '1'), "12"), expected);
  EXPECT_EQ(Columns("12", std::string(100, '1')), expected);
  std::vector<int> nines(101, 162);
  nines.front() = nines.back() = 81;
  EXPECT_EQ(Columns(std::string(100, '9'), "99"), nines);
}

TEST(ColumnSumsOf, TwoHundredDigitsOfNinesFitTheCells) {
  std::vector<int> sums = Columns(std::string(100, '9'), std::string(100, '9'));
  ASSERT_EQ(sums.size(), 199u);
  EXPECT_EQ(sums[0], 81);
  // Column 99 is the one where all 100 digits of both numbers meet: 100 * 81 = 8100, the largest
  // sum that two 100-digit numbers can give. The end columns hold a single product.
  EXPECT_EQ(sums[99], 8100);
  EXPECT_EQ(sums[198], 81);
}

TEST(SumsValueText, CarriesAndSigns) {
  struct Row {
    std::vector<std::int16_t> Sums;
    std::string Text;
  };
  // The value is the sum of Sums[i] * 10^i, so cells may be above 9 or negative: 8 + 100 + 300 =
  // 408, 32767 + 327670 = 360437, 5 - 10 = -5. Zero cells at the top must not show as leading
  // zeros.
  const std::vector<Row> rows = {
      {{8, 10, 3}, "408"},
      {{}, "0"},
      {{0, 0}, "0"},
      {{10, 0}, "10"},
      {{0, 0, 8, 10, 3}, "40800"},
      {{81, 162, 81}, "9801"},
      {{32767, 32767}, "360437"},
      {{-1}, "-1"},
      {{5, -1}, "-5"},
      {{0, -50}, "-500"},
      {{-32768, 1}, "-32758"},
  };
  for (const Row& row : rows) EXPECT_EQ(factorcheck::SumsValueText(row.Sums), row.Text);
}

// The orders in which the pair had been added before, as Add returns them: "same", "swapped".
std::string Before(SolutionStore& s, const std::string& a, const std::string& b) {
  // Add answers for the time before the call, so an empty text means that neither order had been
  // stored.
  factorcheck::PairOrders before = s.Add(Number(a), Number(b));
  return std::string(before.Same ? "same" : "") + (before.Swapped ? "swapped" : "");
}

TEST(SolutionStore, KeepsOrderedPairs) {
  SolutionStore s;
  EXPECT_FALSE(s.Contains(Number("12"), Number("34")));
  EXPECT_EQ(Before(s, "12", "34"), "");
  EXPECT_TRUE(s.Contains(Number("12"), Number("34")));
  EXPECT_FALSE(s.Contains(Number("34"), Number("12")));
  EXPECT_EQ(Before(s, "12", "34"), "same");
  EXPECT_EQ(s.Count(), 1u);
  // The swapped pair is reported and still stored as an entry of its own, which is why the count
  // ends at 2, while the repeated adds leave it unchanged.
  EXPECT_EQ(Before(s, "34", "12"), "swapped");
  EXPECT_TRUE(s.Contains(Number("34"), Number("12")));
  EXPECT_EQ(Before(s, "34", "12"), "sameswapped");
  EXPECT_EQ(Before(s, "12", "34"), "sameswapped");
  EXPECT_EQ(s.Count(), 2u);
}

TEST(SolutionStore, EqualFactorsHaveOneOrder) {
  SolutionStore s;
  EXPECT_EQ(Before(s, "77", "77"), "");
  // Swapping equal factors gives the same pair, and it must be reported as "same" alone, not as
  // both.
  EXPECT_EQ(Before(s, "77", "77"), "same");
  EXPECT_EQ(s.Count(), 1u);
  // Of the same length and digits differing only high up: still two different numbers.
  EXPECT_EQ(Before(s, "17", "27"), "");
  EXPECT_EQ(Before(s, "27", "17"), "swapped");
}

// Written one after the other, the digits of 12 and 3, 1 and 23, and 123 and nothing are alike;
// the store has to tell the pairs apart by where the first factor ends.
TEST(SolutionStore, SameDigitsSplitElsewhereIsAnotherPair) {
  SolutionStore s;
  s.Add(Number("12"), Number("3"));
  EXPECT_FALSE(s.Contains(Number("1"), Number("23")));
  EXPECT_FALSE(s.Contains(Number("123"), LongNumber{}));
  s.Add(Number("1"), Number("23"));
  EXPECT_EQ(s.Count(), 2u);
  EXPECT_TRUE(s.Contains(Number("12"), Number("3")));
}

TEST(SolutionStore, GrowsToManyPairs) {
  SolutionStore s;
  constexpr int N = 200000;
  // The factors of each stored pair add up to N + 1, and no ordered pair comes twice, so the count
  // must be exactly N.
  for (int i = 1; i <= N; ++i) s.Add(Number(std::to_string(i)), Number(std::to_string(N + 1 - i)));
  EXPECT_EQ(s.Count(), static_cast<std::uint64_t>(N));
  int found = 0, wrong = 0;
  for (int i = 1; i <= N; ++i) {
    found += s.Contains(Number(std::to_string(i)), Number(std::to_string(N + 1 - i)));
    // These factors add up to N + 2, so none of the pairs was stored, though each number but N + 1
    // occurs in the store.
    wrong += s.Contains(Number(std::to_string(i)), Number(std::to_string(N + 2 - i)));
  }
  EXPECT_EQ(found, N);
  EXPECT_EQ(wrong, 0);
  const std::string hundred(100, '7');
  s.Add(Number(hundred), Number(hundred));
  EXPECT_TRUE(s.Contains(Number(hundred), Number(hundred)));
}

// The repeat rule as a scan over every earlier line, in line order.
struct ScanModel {
  // Holds accepted lines only: a line found to be a repeat is not appended.
  std::vector<std::pair<LongNumber, LongNumber>> Earlier;
  // Kept across calls: it counts swapped pairs over the whole run, not for one line.
  std::int16_t SwapCount = 0;

  bool Repeats(const LongNumber& a, const LongNumber& b, std::int16_t juryCount) {
    for (const auto& [first, second] : Earlier) {
      if (SameNumber(first, a) && SameNumber(second, b)) return true;
      if (SameNumber(first, b) && SameNumber(second, a)) {
        if (juryCount > 1) return true;
        if (++SwapCount > 1) return true;
      }
    }
    Earlier.emplace_back(a, b);
    return false;
  }
};

TEST(RepeatsSolution, AgreesWithAScanOfEveryEarlierLine) {
  // Seven texts make only 49 ordered pairs, so 30 lines often bring repeats and swaps.
  const std::vector<std::string> pool = {"1", "12", "34", "21", "111", "12345", "7"};
  std::mt19937 random(20240601);
  std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
  int repeated = 0, partial = 0;
  // The values -1, 0 and 1 all take the branch that lets one swap through; 2 takes the strict one.
  for (std::int16_t jury : {std::int16_t{-1}, std::int16_t{0}, std::int16_t{1}, std::int16_t{2}}) {
    for (int run = 0; run < 500; ++run) {
      ScanModel model;
      SolutionStore store;
      std::int16_t swaps = 0;
      for (int line = 0; line < 30; ++line) {
        LongNumber a = Number(pool[pick(random)]), b = Number(pool[pick(random)]);
        bool expected = model.Repeats(a, b, jury);
        bool actual = RepeatsSolution(store, a, b, jury, swaps);
        ASSERT_EQ(actual, expected) << "jury " << jury << ", run " << run << ", line " << line;
        if (actual) {
          ++repeated;
          break;
        }
        // Compared after accepted lines only: on a repeat the scan may count a swap before it
        // reaches the same pair. After 12*34 and 34*12, another 34*12 meets the swapped line
        // first.
        ASSERT_EQ(swaps, model.SwapCount);
      }
      partial += model.SwapCount == 1;
    }
  }
  // Guards the test itself: the random lines must have produced both repeats and runs that ended
  // with a single swap counted.
  EXPECT_GT(repeated, 0);
  EXPECT_GT(partial, 0);
}

}  // namespace
