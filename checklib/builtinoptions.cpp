// The built-in options of a program that has none of its own: none, unless the build defines
// CHECKLIB_DEFAULT_OPTIONS (the one-file source does, in its first lines). A program built for one
// testing system links an object defining BuiltInOptions itself, and then this one is never taken
// from the library.
#include "startup.h"

#if !defined(CHECKLIB_DEFAULT_OPTIONS)
#define CHECKLIB_DEFAULT_OPTIONS ""
#endif

namespace checklib {

extern const std::string_view BuiltInOptions = CHECKLIB_DEFAULT_OPTIONS;

}  // namespace checklib
