// The names that a new file beside a target is tried under: the run's own, or those of a source
// a test installs.
#include "platform.h"

namespace checklib::platform {

namespace {

NameSuffixSource InstalledSource = nullptr;

}  // namespace

void InstallNameSuffixSource(NameSuffixSource source) { InstalledSource = source; }

std::string CandidateBeside(const std::string& path, std::uint64_t seed, unsigned attempt) {
  if (InstalledSource != nullptr) return path + "." + InstalledSource(attempt);
  return path + "." + std::to_string((seed + attempt * 7919u) % 1000000);
}

}  // namespace checklib::platform
