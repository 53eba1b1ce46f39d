// Running out of memory: one policy for every allocation of both programs. An allocation that
// cannot be met is a failure of the check, reported through Finish like any other.
#include <cstdlib>
#include <new>

#include "startup.h"
#include "verdicts.h"

namespace checklib {

namespace {

// Freed when memory runs out, so that Finish can still build its texts and write them: it needs
// a few hundred bytes of the heap, and this is many times that.
constexpr std::size_t ReserveSize = 16 << 10;
void* Reserve = nullptr;

[[noreturn]] void FailForLackOfMemory() {
  std::free(Reserve);
  Reserve = nullptr;
  // Should Finish itself find no memory even so, the allocation fails as usual instead of
  // coming back here.
  std::set_new_handler(nullptr);
  Finish(ResultFail, Cp866<"Недостаточно памяти">);
}

}  // namespace

void InstallMemoryPolicy() {
  if (Reserve == nullptr) Reserve = std::malloc(ReserveSize);
  std::set_new_handler(FailForLackOfMemory);
}

}  // namespace checklib
