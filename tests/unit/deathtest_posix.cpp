// Joining standard output to standard error for a death test, on POSIX.
#include <unistd.h>

#include <cstdlib>

#include "deathtest.h"

void SendStandardOutputToError() {
  if (dup2(STDERR_FILENO, STDOUT_FILENO) < 0) std::abort();
}
