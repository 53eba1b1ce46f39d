// The version of this build, as the top CMakeLists.txt sets it, and the text of --version.
#include "checkers_version.h"
#include "startup.h"

namespace checklib {

const std::string_view CheckersVersion = CHECKERS_VERSION;

std::string_view ProgramNameOfFile(std::string_view program) {
  for (std::string_view suffix : {".exe", ".EXE"})
    if (program.ends_with(suffix)) program.remove_suffix(suffix.size());
  return program;
}

std::string VersionText(std::string_view program) {
  return std::string(ProgramNameOfFile(program)) + " " + std::string(CheckersVersion) + "\n";
}

}  // namespace checklib
