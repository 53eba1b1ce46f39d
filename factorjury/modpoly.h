// Polynomials over the integers modulo a prime below 2^31: the arithmetic that a factorization
// needs, and the factorization of a polynomial into monic irreducible factors with multiplicities.
#pragma once

#include <cstdint>
#include <vector>

#include "checklib/portable.h"

namespace factorjury {

// A 128-bit signed integer, for exact sums of products over the integers.
using Wide = checklib::Int128;

// The coefficient of x^i at i, each below the prime; never a zero at the top; empty is 0.
using ModPoly = std::vector<std::uint64_t>;

inline int Degree(const ModPoly& f) { return static_cast<int>(f.size()) - 1; }

class PrimeField {
 public:
  explicit PrimeField(std::uint64_t prime) : P(prime) {}

  std::uint64_t Prime() const { return P; }
  // The residue of an integer.
  std::uint64_t Residue(Wide value) const;
  ModPoly Multiply(const ModPoly& f, const ModPoly& g) const;
  // f divided by the non-zero g: the quotient, with the remainder left in f.
  ModPoly Divide(ModPoly& f, const ModPoly& g) const;
  ModPoly Remainder(ModPoly f, const ModPoly& g) const;
  // f times the inverse of its top coefficient; f non-zero.
  ModPoly Monic(const ModPoly& f) const;

  struct Factor {
    ModPoly Poly;  // monic and irreducible
    int Multiplicity;
  };
  // The monic irreducible factors of the non-zero f, of degree below the prime.
  std::vector<Factor> Factorize(const ModPoly& f) const;

 private:
  std::uint64_t MulMod(std::uint64_t a, std::uint64_t b) const { return a * b % P; }
  std::uint64_t Inverse(std::uint64_t a) const;
  ModPoly Gcd(ModPoly f, ModPoly g) const;
  ModPoly PowMod(ModPoly base, std::uint64_t exponent, const ModPoly& modulus) const;
  // The factors of f, squarefree, monic and a product of irreducibles of degree d each.
  void SplitEqualDegree(const ModPoly& f, int d, std::vector<ModPoly>& irreducibles) const;

  std::uint64_t P;
};

}  // namespace factorjury
