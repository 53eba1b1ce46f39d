// The version of this build, as the top CMakeLists.txt sets it, and the text of --version.
#include "checklib.h"
#include "checkers_version.h"

namespace checklib {

const std::string_view CheckersVersion = CHECKERS_VERSION;

std::string VersionText(std::string_view program) {
  return std::string(program) + " " + std::string(CheckersVersion) + "\n";
}

}  // namespace checklib
