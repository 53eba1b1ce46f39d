// Portable names for what each compiler or its run-time library spells its own way. The rest of
// the library uses these names and carries no compiler's spelling of its own.
#pragma once

#include <cstdlib>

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

}  // namespace checklib
