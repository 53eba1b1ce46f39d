// Portable names for what each compiler or its run-time library spells its own way: a function to
// be inlined at every call or at none, a stop for a program that is wrong, a 128-bit integer with
// the arithmetic that tells of an overflow, and the sanitizer build's leak check. The GCC and
// Clang spellings, and a fallback for other compilers; the rest of the library carries no
// compiler's spelling of its own.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#if defined(__GNUC__) || defined(__clang__)
#define CHECKLIB_ALWAYS_INLINE [[gnu::always_inline]] inline
#define CHECKLIB_NEVER_INLINE [[gnu::noinline]]
#else
#define CHECKLIB_ALWAYS_INLINE inline
#define CHECKLIB_NEVER_INLINE
#endif

#if defined(__SANITIZE_ADDRESS__)
#define CHECKLIB_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CHECKLIB_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(CHECKLIB_ADDRESS_SANITIZER)
#include <sanitizer/lsan_interface.h>
#endif

namespace checklib {

// Whether this build runs under AddressSanitizer, whose leak check is then available.
#if defined(CHECKLIB_ADDRESS_SANITIZER)
inline constexpr bool AddressSanitizerBuild = true;
#else
inline constexpr bool AddressSanitizerBuild = false;
#endif

// The code a run of the sanitizer build ends with when its leak check finds a heap block that
// nothing points to any more. No verdict of the library's own programs uses it.
inline constexpr int LeakExitCode = 23;

// Ends the process at once with the code, as std::_Exit does. In the sanitizer build the leak
// check that a normal exit makes, and _Exit skips, is made first: the blocks lost are reported on
// standard error and the code becomes LeakExitCode. The run's sanitizer options can turn that
// check off (detect_leaks=0).
[[noreturn]] inline void ExitAtOnce(int code) {
#if defined(CHECKLIB_ADDRESS_SANITIZER)
  if (__lsan_do_recoverable_leak_check() != 0) code = LeakExitCode;
#endif
  std::_Exit(code);
}

// Ends the process at once, with nothing cleaned up or reported. Not constexpr, so that reaching
// it while a constant is being evaluated is a compile-time error.
[[noreturn]] inline void Trap() {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_trap();
#else
  std::abort();
#endif
}

// The full product of two 64-bit words, as its low and high words (MultiplyWords below).
struct WordProduct {
  std::uint64_t Low, High;
};

// A 128-bit signed integer, its product and difference, each true when the exact result does not
// fit (the result is then of no use), and its residue modulo a modulus below 2^32, from 0 to the
// modulus less 1. The compiler's own integer where it has one; elsewhere (32-bit targets, MSVC) a
// pair of 64-bit halves in two's complement with just these operations, which
// CHECKLIB_PORTABLE_INT128 also chooses, so that its tests run everywhere.
#if defined(__SIZEOF_INT128__) && !defined(CHECKLIB_PORTABLE_INT128)
__extension__ typedef __int128 Int128;
inline bool MultiplyOverflows(Int128 a, Int128 b, Int128& product) {
  return __builtin_mul_overflow(a, b, &product);
}
inline bool SubtractOverflows(Int128 a, Int128 b, Int128& difference) {
  return __builtin_sub_overflow(a, b, &difference);
}
inline std::uint64_t Residue(Int128 value, std::uint32_t modulus) {
  Int128 r = value % modulus;
  return static_cast<std::uint64_t>(r < 0 ? r + modulus : r);
}
inline WordProduct MultiplyWords(std::uint64_t x, std::uint64_t y) {
  __extension__ typedef unsigned __int128 Wide;
  const Wide p = static_cast<Wide>(x) * y;
  return {static_cast<std::uint64_t>(p), static_cast<std::uint64_t>(p >> 64)};
}
#else
struct Int128 {
  std::uint64_t Low = 0;
  std::uint64_t High = 0;  // the sign bit on top
  constexpr Int128() = default;
  constexpr Int128(std::int64_t value)
      : Low(static_cast<std::uint64_t>(value)), High(value < 0 ? ~std::uint64_t{0} : 0) {}
  constexpr Int128(std::uint64_t low, std::uint64_t high) : Low(low), High(high) {}
  constexpr bool Negative() const { return (High >> 63) != 0; }
  friend constexpr bool operator==(const Int128&, const Int128&) = default;
};

namespace int128 {

// The two's complement negation of the halves.
constexpr Int128 Negated(Int128 v) {
  std::uint64_t low = ~v.Low + 1;
  return {low, ~v.High + (low == 0 ? 1 : 0)};
}

// The absolute value as unsigned halves; 2^127 for the most negative value.
constexpr Int128 Magnitude(Int128 v) { return v.Negative() ? Negated(v) : v; }

// The full product of two 64-bit numbers, from four 32-bit products.
constexpr Int128 WideProduct(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t Half = 0xFFFFFFFF;
  std::uint64_t p00 = (a & Half) * (b & Half), p01 = (a & Half) * (b >> 32);
  std::uint64_t p10 = (a >> 32) * (b & Half), p11 = (a >> 32) * (b >> 32);
  std::uint64_t middle = (p00 >> 32) + (p01 & Half) + (p10 & Half);
  return {(p00 & Half) | (middle << 32), p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32)};
}

}  // namespace int128

inline WordProduct MultiplyWords(std::uint64_t x, std::uint64_t y) {
  Int128 p = int128::WideProduct(x, y);
  return {p.Low, p.High};
}

inline bool MultiplyOverflows(Int128 a, Int128 b, Int128& product) {
  Int128 x = int128::Magnitude(a), y = int128::Magnitude(b);
  bool negative = a.Negative() != b.Negative();
  bool overflow = x.High != 0 && y.High != 0;
  Int128 low = int128::WideProduct(x.Low, y.Low);
  Int128 cross1 = int128::WideProduct(x.High, y.Low), cross2 = int128::WideProduct(x.Low, y.High);
  overflow = overflow || cross1.High != 0 || cross2.High != 0;
  std::uint64_t cross = cross1.Low + cross2.Low;
  overflow = overflow || cross < cross1.Low;
  std::uint64_t high = low.High + cross;
  overflow = overflow || high < cross;
  // The magnitude must be below 2^127, or be 2^127 itself for a negative product.
  if ((high >> 63) != 0) overflow = overflow || !(negative && high == std::uint64_t{1} << 63 && low.Low == 0);
  Int128 m{low.Low, high};
  product = negative ? int128::Negated(m) : m;
  return overflow;
}

inline bool SubtractOverflows(Int128 a, Int128 b, Int128& difference) {
  std::uint64_t borrow = a.Low < b.Low ? 1 : 0;
  difference = {a.Low - b.Low, a.High - b.High - borrow};
  return a.Negative() != b.Negative() && difference.Negative() != a.Negative();
}

inline std::uint64_t Residue(Int128 value, std::uint32_t modulus) {
  Int128 m = int128::Magnitude(value);
  std::uint64_t r = 0;
  for (std::uint64_t limb : {m.High >> 32, m.High & 0xFFFFFFFF, m.Low >> 32, m.Low & 0xFFFFFFFF})
    r = ((r << 32) | limb) % modulus;
  return value.Negative() && r != 0 ? modulus - r : r;
}
#endif

}  // namespace checklib
