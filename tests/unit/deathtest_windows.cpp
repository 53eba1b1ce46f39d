// Joining standard output to standard error for a death test, on Windows: the library writes
// both through the C library's file numbers.
#include <io.h>

#include <cstdlib>

#include "deathtest.h"

void SendStandardOutputToError() {
  if (_dup2(2, 1) != 0) std::abort();
}
