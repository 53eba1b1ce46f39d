// The search for every solution of a test. Zero sums below the lowest non-zero one are zero digits
// below both factors' lowest non-zero digits, shared out in every way. The rest is a polynomial S
// with the sums as coefficients, and a solution is a pair of polynomials with digits for
// coefficients whose product is S: each factor divides S. So S is factored: over the integers
// into the cyclotomic polynomials that divide it, found by exact division, and a rest R; R modulo
// a prime into irreducibles. Each divisor made of these, times a top digit, is a candidate for
// the shorter factor; it is one when its coefficients are digits and S divided by it has digits
// too. A factor with digits for coefficients is fixed by its residues modulo a prime above 9, and
// a divisor over the integers is a product of the cyclotomic factors and a divisor of R, whose
// residue divides R modulo the prime: no solution is missed.
#include "search.h"

#include <algorithm>
#include <array>
#include <utility>

#include "modpoly.h"

namespace factorjury {

namespace {

using factorcheck::MaxDigits;

constexpr int MaxDigit = 9;
constexpr std::uint64_t NodesBetweenReports = 1 << 12;

// Primes below 2^31 to factor modulo; the one that leaves the fewest divisors to try is used.
constexpr std::array<std::uint64_t, 3> Primes = {2147483647, 2147483629, 2147483587};

using Digits = std::vector<int>;     // units digit first
using Integers = std::vector<Wide>;  // coefficients over the integers, x^0 first

int Totient(int n) {
  int result = n;
  for (int q = 2; q * q <= n; ++q)
    if (n % q == 0) {
      while (n % q == 0) n /= q;
      result -= result / q;
    }
  if (n > 1) result -= result / n;
  return result;
}

int Moebius(int n) {
  int result = 1;
  for (int q = 2; q * q <= n; ++q)
    if (n % q == 0) {
      n /= q;
      if (n % q == 0) return 0;
      result = -result;
    }
  return n > 1 ? -result : result;
}

// The d-th cyclotomic polynomial, d >= 2: the product of (1 - x^e)^mu(d/e) over the divisors e
// of d, the factors of exponent 1 multiplied first so that every division is exact.
std::vector<std::int64_t> Cyclotomic(int d) {
  std::vector<std::int64_t> f = {1};
  for (int e = 1; e <= d; ++e)
    if (d % e == 0 && Moebius(d / e) == 1) {
      f.resize(f.size() + static_cast<std::size_t>(e), 0);
      for (std::size_t i = f.size(); i-- > static_cast<std::size_t>(e);)
        f[i] -= f[i - static_cast<std::size_t>(e)];
    }
  for (int e = 1; e <= d; ++e)
    if (d % e == 0 && Moebius(d / e) == -1) {
      for (std::size_t i = static_cast<std::size_t>(e); i < f.size(); ++i)
        f[i] += f[i - static_cast<std::size_t>(e)];
      f.resize(f.size() - static_cast<std::size_t>(e));
    }
  return f;
}

// Divides s by the monic g and is true when g divides it, s then being the quotient. A divisor
// of a polynomial of degree m has coefficients below 2^m times its norm (Mignotte): below 2^118
// for the degrees and sums of a test. The cyclotomic polynomials of degree up to 100 have
// coefficients whose absolute values add up to at most 101, so every value of the division
// stays below 2^125 when g divides s: a value that overflows shows that it does not.
bool DivideExactly(Integers& s, const std::vector<std::int64_t>& g) {
  if (s.size() < g.size()) return false;
  Integers r = s;
  Integers q(s.size() - g.size() + 1, 0);
  for (std::size_t i = q.size(); i-- > 0;) {
    Wide c = r[i + g.size() - 1];
    q[i] = c;
    for (std::size_t j = 0; j < g.size(); ++j) {
      Wide product = 0;
      if (checklib::MultiplyOverflows(c, static_cast<Wide>(g[j]), product) ||
          checklib::SubtractOverflows(r[i + j], product, r[i + j]))
        return false;
    }
  }
  for (const Wide& c : r)
    if (c != 0) return false;
  s = std::move(q);
  return true;
}

// The number of the digits with the given number of zero digits below them.
LongNumber Shifted(const Digits& digits, int zeros) {
  LongNumber n;
  for (std::size_t i = 0; i < digits.size(); ++i)
    n.Digits[static_cast<std::size_t>(zeros) + i] = static_cast<std::int16_t>(digits[i]);
  n.Length = static_cast<std::int16_t>(zeros + static_cast<int>(digits.size()));
  return n;
}

// A monic factor of S modulo the prime and how often it divides S.
struct Block {
  ModPoly Poly;
  int Most;
};

// The solutions, in both orders, of sums whose lowest and highest columns are not 0.
class DivisorSearch {
 public:
  DivisorSearch(const std::vector<int>& sums, const PrimeField& field, std::vector<Block> blocks,
                std::vector<std::pair<Digits, Digits>>& found)
      : S(sums), Top(sums.back()), Field(field), Blocks(std::move(blocks)), Found(found) {}

  template <class Tick>
  void Run(Tick tick) {
    Visit(0, {1}, 0, 1, tick);
  }

 private:
  // Chooses how often block i and the later ones divide the candidate; product is the monic
  // product chosen so far. Its depth is the number of blocks, at most the degree of S.
  template <class Tick>
  void Visit(std::size_t i, const ModPoly& product, double share, double width, Tick& tick) {
    if (++Nodes % NodesBetweenReports == 0) tick(share);
    if (i == Blocks.size()) return TryProduct(product);
    const Block& block = Blocks[i];
    ModPoly power = product;
    for (int k = 0; k <= block.Most; ++k) {
      if (k > 0) power = Field.Multiply(power, block.Poly);
      if (2 * Degree(power) > static_cast<int>(S.size()) - 1) break;  // the shorter factor only
      Visit(i + 1, power, share + width * k / (block.Most + 1), width / (block.Most + 1), tick);
    }
  }

  // The candidates of the monic product: the product times each top digit that divides the top
  // column.
  void TryProduct(const ModPoly& product) {
    const int a = Degree(product) + 1;
    const int b = static_cast<int>(S.size()) + 1 - a;
    if (b > MaxDigits) return;
    for (int top = 1; top <= MaxDigit; ++top) {
      if (Top % top != 0) continue;
      Digits first(static_cast<std::size_t>(a));
      bool digits = true;
      for (int k = 0; k < a && digits; ++k) {
        std::uint64_t c =
            product[static_cast<std::size_t>(k)] * static_cast<std::uint64_t>(top) % Field.Prime();
        digits = c <= MaxDigit;
        first[static_cast<std::size_t>(k)] = static_cast<int>(c);
      }
      if (!digits || first[0] == 0) continue;
      Digits second;
      if (Cofactor(first, b, second)) Found.emplace_back(first, second);
    }
  }

  // The b digits of S divided by first, column by column from the units, when each is a digit
  // and their product with first gives every column of S.
  bool Cofactor(const Digits& first, int b, Digits& second) const {
    const int a = static_cast<int>(first.size());
    second.assign(static_cast<std::size_t>(b), 0);
    for (int j = 0; j < b; ++j) {
      int r = S[static_cast<std::size_t>(j)];
      for (int k = 1; k <= std::min(j, a - 1); ++k)
        r -= first[static_cast<std::size_t>(k)] * second[static_cast<std::size_t>(j - k)];
      if (r < 0 || r % first[0] != 0 || r / first[0] > MaxDigit) return false;
      second[static_cast<std::size_t>(j)] = r / first[0];
    }
    if (second.back() == 0) return false;
    factorcheck::Columns columns = factorcheck::ColumnSumsOf(Shifted(first, 0), Shifted(second, 0));
    return std::equal(S.begin(), S.end(), columns.begin());
  }

  const std::vector<int>& S;
  const int Top;
  const PrimeField& Field;
  const std::vector<Block> Blocks;
  std::vector<std::pair<Digits, Digits>>& Found;
  std::uint64_t Nodes = 0;
};

// S split over the integers: the cyclotomic polynomials that divide it with their multiplicities,
// and the rest.
struct IntegerSplit {
  std::vector<std::pair<std::vector<std::int64_t>, int>> Cyclotomics;
  Integers Rest;
};

IntegerSplit SplitCyclotomics(const std::vector<int>& sums) {
  IntegerSplit split{{}, Integers(sums.begin(), sums.end())};
  const int degree = static_cast<int>(sums.size()) - 1;
  // The totient of d is at least the square root of d / 2.
  for (int d = 2; d <= 2 * degree * degree + 2; ++d) {
    if (Totient(d) > degree) continue;
    std::vector<std::int64_t> phi = Cyclotomic(d);
    int most = 0;
    while (DivideExactly(split.Rest, phi)) ++most;
    if (most > 0) split.Cyclotomics.emplace_back(std::move(phi), most);
  }
  return split;
}

// The blocks of S modulo the prime: its cyclotomic factors, then the irreducible factors of the
// rest.
std::vector<Block> FactorBlocks(const IntegerSplit& split, const PrimeField& field) {
  std::vector<Block> blocks;
  for (const auto& [phi, most] : split.Cyclotomics) {
    ModPoly poly;
    for (std::int64_t c : phi) poly.push_back(field.Residue(c));
    blocks.push_back({std::move(poly), most});
  }
  ModPoly r;
  for (const Wide& c : split.Rest) r.push_back(field.Residue(c));
  for (PrimeField::Factor& f : field.Factorize(r))
    blocks.push_back({std::move(f.Poly), f.Multiplicity});
  return blocks;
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
  if (zeros == sums.size() || sums.back() <= 0)
    return pairs;  // the top column is two digits' product
  std::vector<int> rest(sums.begin() + static_cast<std::ptrdiff_t>(zeros), sums.end());
  const int z = static_cast<int>(zeros);

  std::vector<std::pair<Digits, Digits>> found;
  std::vector<Block> blocks;
  const PrimeField* chosen = nullptr;
  std::vector<PrimeField> fields(Primes.begin(), Primes.end());
  double fewest = 0;
  IntegerSplit split = SplitCyclotomics(rest);
  for (const PrimeField& field : fields) {
    std::vector<Block> b = FactorBlocks(split, field);
    double divisors = 1;
    for (const Block& block : b) divisors *= block.Most + 1;
    if (chosen == nullptr || divisors < fewest) {
      chosen = &field;
      fewest = divisors;
      blocks = std::move(b);
    }
  }
  DivisorSearch search(rest, *chosen, std::move(blocks), found);
  search.Run([&](double share) {
    if (progress) progress(share, found.size());
  });

  for (const auto& [a, b] : found)
    for (int p = 0; p <= z; ++p) {
      if (static_cast<int>(a.size()) + p > MaxDigits ||
          static_cast<int>(b.size()) + z - p > MaxDigits)
        continue;
      for (int order = 0; order < 2; ++order) {
        FactorPair pair{Shifted(order ? b : a, p), Shifted(order ? a : b, z - p)};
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
