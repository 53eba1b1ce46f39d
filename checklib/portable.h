// Portable names for what each compiler spells its own way: a function to be inlined at every
// call or at none, a stop for a program that is wrong, and a 128-bit integer with the arithmetic
// that tells of an overflow. The GCC and Clang spellings, and a fallback for other compilers.
#pragma once

#include <cstdlib>

#if defined(__GNUC__) || defined(__clang__)
#define CHECKLIB_ALWAYS_INLINE [[gnu::always_inline]] inline
#define CHECKLIB_NEVER_INLINE [[gnu::noinline]]
#else
#define CHECKLIB_ALWAYS_INLINE inline
#define CHECKLIB_NEVER_INLINE
#endif

namespace checklib {

// Ends the process at once, with nothing cleaned up or reported. Not constexpr, so that reaching
// it while a constant is being evaluated is a compile-time error.
[[noreturn]] inline void Trap() {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_trap();
#else
  std::abort();
#endif
}

// A 128-bit signed integer, and its product and difference, each true when the exact result does
// not fit (the result is then wrapped). A compiler without such an integer has none of the three,
// and a program that needs them does not build there.
#if defined(__SIZEOF_INT128__)
__extension__ typedef __int128 Int128;
inline bool MultiplyOverflows(Int128 a, Int128 b, Int128& product) {
  return __builtin_mul_overflow(a, b, &product);
}
inline bool SubtractOverflows(Int128 a, Int128 b, Int128& difference) {
  return __builtin_sub_overflow(a, b, &difference);
}
#endif

}  // namespace checklib
