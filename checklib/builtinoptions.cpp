// The built-in options of a program that has none of its own. A program built for one testing
// system links an object defining BuiltInOptions itself, and then this one is never taken from
// the library.
#include "checklib.h"

namespace checklib {

extern const std::string_view BuiltInOptions = "";

}  // namespace checklib
