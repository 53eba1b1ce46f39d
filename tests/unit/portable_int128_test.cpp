// The library's portable 128-bit integer, chosen here with CHECKLIB_PORTABLE_INT128 whatever the
// compiler has: the checked product and difference at the edges of the range, and the residue.
#include <gtest/gtest.h>

#include <cstdint>

#include "checklib/portable.h"

#if !defined(CHECKLIB_PORTABLE_INT128)
#error "this test is built with CHECKLIB_PORTABLE_INT128"
#endif

namespace {

using checklib::Int128;

// The low word comes first in Int128{low, high}, so Int128{0, 1} is 2^64 and Int128{0, Ones} is
// -2^64.
constexpr std::uint64_t Ones = ~std::uint64_t{0};
// As a high word this is the sign bit alone.
constexpr std::uint64_t Top = std::uint64_t{1} << 63;
constexpr Int128 Max{Ones, Top - 1};  // 2^127 - 1
constexpr Int128 Min{0, Top};         // -2^127

// Serves both the product and the difference; rows that overflow carry a 0 in Result that is not
// compared.
struct Row {
  const char* Name;
  Int128 A, B;
  bool Overflows;
  Int128 Result;  // compared only when it fits
};

// The full product of two words, from the halves as the native integer would give it.
TEST(PortableInt128, WordProduct) {
  // Ones squared is 2^128 - 2^65 + 1, which splits into the low word 1 and the high word 2^64 - 2,
  // that is Ones - 1.
  const struct {
    std::uint64_t X, Y, Low, High;
  } rows[] = {
      {0, Ones, 0, 0},
      {Ones, Ones, 1, Ones - 1},
      {Top, 2, 0, 1},
      {0x123456789ABCDEF0, 0x0FEDCBA987654321, 0x2236D88FE5618CF0, 0x0121FA00AD77D742},
  };
  for (const auto& r : rows) {
    checklib::WordProduct p = checklib::MultiplyWords(r.X, r.Y);
    EXPECT_EQ(p.Low, r.Low) << r.X << " * " << r.Y;
    EXPECT_EQ(p.High, r.High) << r.X << " * " << r.Y;
  }
}

TEST(PortableInt128, Product) {
  // The range is not symmetric, so the sign decides at its edge: 2^64 times 2^63 is one past Max
  // and overflows, while -2^64 times 2^63 is exactly Min and fits.
  const Row rows[] = {
      {"small, signs differ", 3, -5, false, -15},
      {"by zero", Max, 0, false, 0},
      {"2^63 squared", Int128{Top, 0}, Int128{Top, 0}, false, Int128{0, Top >> 1}},
      {"2^64 times 2^63 is 2^127", Int128{0, 1}, Int128{Top, 0}, true, 0},
      {"-2^64 times 2^63 is the least value", Int128{0, Ones}, Int128{Top, 0}, false, Min},
      {"both high halves", Int128{1, 1}, Int128{1, 1}, true, 0},
      {"the largest times one", Max, 1, false, Max},
      {"the largest times two", Max, 2, true, 0},
      {"the largest times minus one", Max, -1, false, Int128{1, Top}},
      {"the least times minus one", Min, -1, true, 0},
      // -3^40 times 5^27: every 32-bit piece of the product carries.
      {"-3^40 times 5^27", Int128{0x57474badd6e017df, Ones}, Int128{0x6765c793fa10079d, 0}, false,
       Int128{0xb1b67ddb2c05bcc3, 0xbbda9b0ab1ff9636}},
  };
  for (const Row& r : rows) {
    // No row expects 12345, so a product that was never stored fails the comparison.
    Int128 product = 12345;
    EXPECT_EQ(checklib::MultiplyOverflows(r.A, r.B, product), r.Overflows) << r.Name;
    if (!r.Overflows) {
      EXPECT_EQ(product, r.Result) << r.Name;
    }
  }
}

TEST(PortableInt128, Difference) {
  // Subtracting Min can't be judged by negating it first, as 2^127 doesn't fit: 0 - Min overflows,
  // but -1 - Min is 2^127 - 1, which is Max.
  const Row rows[] = {
      {"small, below zero", 5, 7, false, -2},
      {"a borrow from the high half", Int128{0, 1}, 1, false, Int128{Ones, 0}},
      {"the least less one", Min, 1, true, 0},
      {"zero less the least", 0, Min, true, 0},
      {"the largest less minus one", Max, -1, true, 0},
      {"the least less minus one", Min, -1, false, Int128{1, Top}},
      {"minus one less the least", -1, Min, false, Max},
  };
  for (const Row& r : rows) {
    Int128 difference = 12345;
    EXPECT_EQ(checklib::SubtractOverflows(r.A, r.B, difference), r.Overflows) << r.Name;
    if (!r.Overflows) {
      EXPECT_EQ(difference, r.Result) << r.Name;
    }
  }
}

// The residue lies in 0..Modulus - 1 for negative values too: -1 modulo 7 is 6. Modulo 2^31 - 1
// the power 2^127 is 2^3 = 8, because 127 = 4 * 31 + 3, so Max gives 7 and Min gives 2147483647 -
// 8.
TEST(PortableInt128, Residue) {
  struct ResidueRow {
    Int128 Value;
    std::uint32_t Modulus;
    std::uint64_t Expected;
  } rows[] = {
      {-1, 7, 6},
      {-14, 7, 0},
      {Max, 2147483647, 7},
      {Min, 2147483647, 2147483639},
      {Int128{0, 1}, 1000000007, 582344008},
      {Int128{0x46bec9b16e398115, 0x27e41b32}, 2147483587, 1869031377},
      {Int128{0xffffffffffffcfc7, 0xffffffefffffffff}, 2147483629, 2146593332},  // -(2^100) - 12345
  };
  for (const ResidueRow& r : rows)
    EXPECT_EQ(checklib::Residue(r.Value, r.Modulus), r.Expected) << r.Value.Low << " " << r.Modulus;
}

}  // namespace
