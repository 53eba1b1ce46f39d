// The search for every solution of a test. Zero sums below the lowest non-zero one are zero digits
// below both factors' lowest non-zero digits, shared out in every way; the rest is searched for
// each split of the columns into the lengths of the two factors, shorter one first. Digits of the
// shorter factor are chosen from both ends inwards; each choice fixes the other factor's digit
// at the same end by exact division, since the lowest (highest) column after the ones already
// matched is the lowest (highest) digit of each factor times the other's new digit plus known
// terms. Once the shorter factor is whole, the other follows by division and the remaining
// columns are compared.
#include "search.h"

#include <algorithm>
#include <array>
#include <utility>

namespace factorjury {

namespace {

using factorcheck::MaxDigits;

constexpr int MaxDigit = 9;
constexpr int Unknown = -1;
constexpr std::uint64_t NodesBetweenReports = 1 << 14;

using Digits = std::vector<int>;  // units digit first

// The solutions, both orders, of sums whose lowest column is not 0, with the first factor of the
// given length and the second of the rest.
class SplitSearch {
 public:
  SplitSearch(const std::vector<int>& sums, int firstLength, std::vector<std::pair<Digits, Digits>>& found)
      : S(sums), N(static_cast<int>(sums.size())), La(firstLength),
        Lb(N + 1 - firstLength), Found(found) {
    A.fill(Unknown);
    B.fill(Unknown);
  }

  // Runs the search; tick is called every so many steps with the share of the first choices done.
  template <class Tick>
  void Run(Tick tick) {
    Step(0, tick);
  }

 private:
  // Digit j of the second factor from column j, the first factor's digits 0..j and the second's
  // below j being known; Unknown when no digit 0..9 fits.
  int LowDigit(int j) const {
    int r = S[j];
    for (int k = 1; k <= std::min(j, La - 1); ++k) r -= A[k] * B[j - k];
    return Quotient(r, A[0]);
  }

  // Digit Lb-1-t of the second factor from column N-1-t, likewise counted from the top.
  int TopDigit(int t) const {
    int r = S[N - 1 - t];
    for (int k = 1; k <= std::min(t, La - 1); ++k) r -= A[La - 1 - k] * B[Lb - 1 - (t - k)];
    return Quotient(r, A[La - 1]);
  }

  static int Quotient(int r, int divisor) {
    if (r < 0 || r % divisor != 0 || r / divisor > MaxDigit) return Unknown;
    return r / divisor;
  }

  // Puts the digit into the second factor at i, or checks it against the one already there.
  // Returns whether it fits; newly tells whether the cell was empty, so that it is cleared after.
  bool SetB(int i, int digit, bool& newly) {
    newly = false;
    if (digit == Unknown) return false;
    if (B[i] != Unknown) return B[i] == digit;
    B[i] = digit;
    newly = true;
    return true;
  }

  // Step t chooses the first factor's digits t and La-1-t, and fixes the second factor's digits t
  // and Lb-1-t. Its depth is at most 50: the factors have at most 100 digits.
  template <class Tick>
  void Step(int t, Tick& tick) {
    if (++Nodes % NodesBetweenReports == 0) tick(Share);
    int lo = t, hi = La - 1 - t;
    if (lo > hi) return Complete(t);
    for (int x = lo == 0 ? 1 : 0; x <= MaxDigit; ++x) {
      if (t == 0) Share = x / double(MaxDigit + 1);
      A[lo] = x;
      bool lowNew = false;
      if (SetB(lo, LowDigit(lo), lowNew)) {
        if (hi == lo) {
          bool topNew = false;
          if (SetB(Lb - 1 - t, TopDigit(t), topNew)) Step(t + 1, tick);
          if (topNew) B[Lb - 1 - t] = Unknown;
        } else {
          for (int y = hi == La - 1 ? 1 : 0; y <= MaxDigit; ++y) {
            A[hi] = y;
            bool topNew = false;
            if (SetB(Lb - 1 - t, TopDigit(t), topNew)) Step(t + 1, tick);
            if (topNew) B[Lb - 1 - t] = Unknown;
          }
          A[hi] = Unknown;
        }
      }
      if (lowNew) B[lo] = Unknown;
    }
    A[lo] = Unknown;
  }

  // The first factor is whole and the second known at both ends, steps digits deep: the middle
  // of the second follows column by column, and the columns above it are compared.
  void Complete(int steps) {
    std::array<int, MaxDigits> b = B;
    for (int j = steps; j < Lb; ++j) {
      int digit = LowDigit(j);
      if (digit == Unknown || (B[j] != Unknown && B[j] != digit)) return RestoreB(b);
      B[j] = digit;
    }
    bool match = true;
    for (int j = Lb; j < N - steps && match; ++j) {
      int sum = 0;
      for (int k = j - Lb + 1; k < La; ++k) sum += A[k] * B[j - k];
      match = sum == S[j];
    }
    if (match) Found.emplace_back(Digits(A.begin(), A.begin() + La), Digits(B.begin(), B.begin() + Lb));
    RestoreB(b);
  }

  void RestoreB(const std::array<int, MaxDigits>& b) { B = b; }

  const std::vector<int>& S;
  const int N, La, Lb;
  std::vector<std::pair<Digits, Digits>>& Found;
  std::array<int, MaxDigits> A, B;
  std::uint64_t Nodes = 0;
  double Share = 0;
};

LongNumber ToNumber(const Digits& digits, int zeros) {
  LongNumber n;
  for (std::size_t i = 0; i < digits.size(); ++i)
    n.Digits[static_cast<std::size_t>(zeros) + i] = static_cast<std::int16_t>(digits[i]);
  n.Length = static_cast<std::int16_t>(zeros + static_cast<int>(digits.size()));
  return n;
}

bool PairLess(const FactorPair& x, const FactorPair& y) {
  if (NumberLess(x.First, y.First)) return true;
  if (NumberLess(y.First, x.First)) return false;
  return NumberLess(x.Second, y.Second);
}

bool SamePair(const FactorPair& x, const FactorPair& y) {
  return factorcheck::SameNumber(x.First, y.First) && factorcheck::SameNumber(x.Second, y.Second);
}

}  // namespace

bool NumberLess(const LongNumber& x, const LongNumber& y) {
  if (x.Length != y.Length) return x.Length < y.Length;
  for (int i = x.Length - 1; i >= 0; --i)
    if (x.Digits[static_cast<std::size_t>(i)] != y.Digits[static_cast<std::size_t>(i)])
      return x.Digits[static_cast<std::size_t>(i)] < y.Digits[static_cast<std::size_t>(i)];
  return false;
}

std::vector<FactorPair> FindSolutions(const SumList& sums, const ProgressSink& progress) {
  std::size_t zeros = 0;
  while (zeros < sums.size() && sums[zeros] == 0) ++zeros;
  std::vector<FactorPair> pairs;
  if (zeros == sums.size() || sums.back() <= 0) return pairs;  // the top column is two digits' product
  std::vector<int> rest(sums.begin() + static_cast<std::ptrdiff_t>(zeros), sums.end());
  const int n = static_cast<int>(rest.size());
  const int z = static_cast<int>(zeros);

  std::vector<std::pair<Digits, Digits>> found;
  const int splits = (n + 1) / 2;
  for (int a = 1; a <= splits; ++a) {
    if (n + 1 - a > MaxDigits) continue;
    SplitSearch search(rest, a, found);
    search.Run([&](double share) {
      if (progress) progress((a - 1 + share) / splits, found.size());
    });
  }

  for (const auto& [a, b] : found)
    for (int p = 0; p <= z; ++p) {
      if (static_cast<int>(a.size()) + p > MaxDigits || static_cast<int>(b.size()) + z - p > MaxDigits)
        continue;
      for (int order = 0; order < 2; ++order) {
        FactorPair pair{ToNumber(order ? b : a, p), ToNumber(order ? a : b, z - p)};
        if (NumberLess(pair.Second, pair.First)) std::swap(pair.First, pair.Second);
        pairs.push_back(pair);
      }
    }
  std::sort(pairs.begin(), pairs.end(), PairLess);
  pairs.erase(std::unique(pairs.begin(), pairs.end(), SamePair), pairs.end());
  if (progress) progress(1.0, pairs.size());
  return pairs;
}

}  // namespace factorjury
