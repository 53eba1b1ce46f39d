// Polynomials modulo a prime: schoolbook arithmetic, Euclid's gcd, and the factorization by
// distinct degrees, then by equal degrees with random splits from a fixed seed.
#include "modpoly.h"

#include <cassert>
#include <random>
#include <utility>

namespace factorjury {

namespace {

// Degree and Divide read the top coefficient from the vector's end, so every result that may have
// cancelled at the top passes through here; the zero polynomial becomes empty, of degree -1.
void Trim(ModPoly& f) {
  while (!f.empty() && f.back() == 0) f.pop_back();
}

}  // namespace

std::uint64_t PrimeField::Residue(Wide value) const {
  return checklib::Residue(value, static_cast<std::uint32_t>(P));
}

// Square-and-multiply over the bits of P - 2. For P = 7 and a = 3 the exponent is 5: result goes
// 3, 3, 5, and 3 * 5 = 15 is 1 modulo 7.
std::uint64_t PrimeField::Inverse(std::uint64_t a) const {
  // Fermat: a^(P-2).
  std::uint64_t result = 1, base = a % P;
  for (std::uint64_t e = P - 2; e != 0; e >>= 1) {
    if (e & 1) result = MulMod(result, base);
    base = MulMod(base, base);
  }
  return result;
}

ModPoly PrimeField::Multiply(const ModPoly& f, const ModPoly& g) const {
  if (f.empty() || g.empty()) return {};
  ModPoly r(f.size() + g.size() - 1, 0);
  for (std::size_t i = 0; i < f.size(); ++i)
    if (f[i] != 0)
      for (std::size_t j = 0; j < g.size(); ++j) {
        r[i + j] += MulMod(f[i], g[j]);
        // Both terms are below P, so the sum is below 2P and one subtraction reduces it.
        if (r[i + j] >= P) r[i + j] -= P;
      }
  Trim(r);
  return r;
}

ModPoly PrimeField::Divide(ModPoly& f, const ModPoly& g) const {
  assert(!g.empty());
  if (f.size() < g.size()) return {};
  ModPoly q(f.size() - g.size() + 1, 0);
  std::uint64_t inverse = Inverse(g.back());
  // Long division from the top: each step cancels f's coefficient at i + g.size() - 1. With P = 7,
  // x^2 + 1 over x + 1 gives q = {6, 1} and leaves {2} in f.
  for (std::size_t i = q.size(); i-- > 0;) {
    std::uint64_t c = MulMod(f[i + g.size() - 1], inverse);
    q[i] = c;
    if (c == 0) continue;
    // P is added before the subtraction because the values are unsigned and would wrap below zero.
    for (std::size_t j = 0; j < g.size(); ++j) f[i + j] = (f[i + j] + P - MulMod(c, g[j])) % P;
  }
  Trim(f);
  return q;
}

ModPoly PrimeField::Remainder(ModPoly f, const ModPoly& g) const {
  Divide(f, g);
  return f;
}

ModPoly PrimeField::Monic(const ModPoly& f) const {
  std::uint64_t inverse = Inverse(f.back());
  ModPoly r(f.size());
  for (std::size_t i = 0; i < f.size(); ++i) r[i] = MulMod(f[i], inverse);
  return r;
}

ModPoly PrimeField::Gcd(ModPoly f, ModPoly g) const {
  while (!g.empty()) {
    // The remainder has a lower degree than g, so after the swap g shrinks until it is empty and f
    // holds the last non-zero remainder.
    f = Remainder(std::move(f), g);
    std::swap(f, g);
  }
  return f.empty() ? f : Monic(f);
}

ModPoly PrimeField::PowMod(ModPoly base, std::uint64_t exponent, const ModPoly& modulus) const {
  // Reducing 1 as well keeps the result right for a constant modulus, where everything is 0.
  ModPoly result = Remainder({1}, modulus);
  base = Remainder(std::move(base), modulus);
  for (; exponent != 0; exponent >>= 1) {
    if (exponent & 1) result = Remainder(Multiply(result, base), modulus);
    base = Remainder(Multiply(base, base), modulus);
  }
  return result;
}

void PrimeField::SplitEqualDegree(const ModPoly& f, int d,
                                  std::vector<ModPoly>& irreducibles) const {
  std::mt19937_64 random(12345);
  std::vector<ModPoly> pending = {f};
  while (!pending.empty()) {
    ModPoly u = std::move(pending.back());
    pending.pop_back();
    // Every factor has degree d, so a product of degree d is a single one.
    if (Degree(u) == d) {
      irreducibles.push_back(std::move(u));
      continue;
    }
    // For a random a, a^((P^d - 1) / 2) is 1 modulo about half of u's factors and not modulo
    // the others; it is formed as the norm a^(1 + P + ... + P^(d-1)) raised to (P - 1) / 2.
    for (;;) {
      ModPoly a(static_cast<std::size_t>(Degree(u)));
      for (auto& c : a) c = random() % P;
      Trim(a);
      if (a.empty()) continue;
      ModPoly norm = a, power = a;
      // power runs through a^(P^k). For P = 7 and d = 2 the norm is a^8, and its cube is a^24, 24
      // being (49 - 1) / 2.
      for (int k = 1; k < d; ++k) {
        power = PowMod(power, P, u);
        norm = Remainder(Multiply(norm, power), u);
      }
      ModPoly b = PowMod(norm, (P - 1) / 2, u);
      // The zero polynomial has no constant term to take 1 from, so it is given one.
      if (b.empty()) b = {0};
      b[0] = (b[0] + P - 1) % P;
      Trim(b);
      ModPoly t = Gcd(u, b);
      // A gcd of 1 or of u itself separates nothing, and another a is drawn.
      if (Degree(t) > 0 && Degree(t) < Degree(u)) {
        ModPoly rest = u;
        ModPoly other = Divide(rest, t);
        pending.push_back(std::move(t));
        pending.push_back(std::move(other));
        break;
      }
    }
  }
}

std::vector<PrimeField::Factor> PrimeField::Factorize(const ModPoly& f) const {
  assert(!f.empty() && static_cast<std::uint64_t>(Degree(f)) < P);
  ModPoly monic = Monic(f);
  std::vector<Factor> factors;
  if (Degree(monic) == 0) return factors;

  // The product of the distinct irreducible factors: f over gcd(f, f'), the degree being below P.
  ModPoly derivative;
  for (std::size_t i = 1; i < monic.size(); ++i) derivative.push_back(MulMod(monic[i], i % P));
  Trim(derivative);
  ModPoly scratch = monic;
  const ModPoly kernel = Divide(scratch, Gcd(monic, derivative));

  // Distinct degrees: gcd(h, x^(P^i) - x) is the product of h's factors of degree i.
  std::vector<ModPoly> irreducibles;
  ModPoly h = kernel;
  ModPoly w = {0, 1};
  // Factors of degree below i are already gone, so once 2i exceeds h's degree there is no room for
  // two, and what remains is irreducible.
  for (int i = 1; 2 * i <= Degree(h); ++i) {
    w = PowMod(w, P, h);
    ModPoly diff = w;
    // w may be a constant or empty, and the x term must exist before 1 is subtracted from it.
    diff.resize(std::max<std::size_t>(diff.size(), 2), 0);
    diff[1] = (diff[1] + P - 1) % P;
    Trim(diff);
    ModPoly part = Gcd(h, diff);
    if (Degree(part) > 0) {
      SplitEqualDegree(part, i, irreducibles);
      scratch = h;
      h = Divide(scratch, part);
      // h has shrunk; w stays x^(P^i), now modulo the new h, ready for the next power.
      w = Remainder(std::move(w), h);
    }
  }
  if (Degree(h) > 0) irreducibles.push_back(h);

  for (ModPoly& q : irreducibles) {
    int multiplicity = 0;
    ModPoly m = monic;
    // Divides q out of the full polynomial until a remainder appears; at the latest that is when m
    // has come down to 1.
    for (;;) {
      ModPoly r = m;
      ModPoly quotient = Divide(r, q);
      if (!r.empty()) break;
      m = std::move(quotient);
      ++multiplicity;
    }
    factors.push_back({std::move(q), multiplicity});
  }
  return factors;
}

}  // namespace factorjury
