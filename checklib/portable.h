// Portable names for what each compiler or its run-time library spells its own way: a function to
// be inlined at every call or at none, a stop for a program that is wrong, a 128-bit integer with
// the arithmetic that tells of an overflow, and the sanitizer build's leak check. The GCC and
// Clang spellings, and a fallback for other compilers; the rest of the library carries no
// compiler's spelling of its own.
#pragma once

#include <cstdlib>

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
