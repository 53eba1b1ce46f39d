// The files a jury tool writes, each made whole under a name of its own beside its target, so that
// a failure leaves no half-made file, then put in the target's place; and their names as shown.
#include "checklib/platform.h"
#include "jury.h"

namespace jury {

using namespace checklib;

std::string ShownName(const std::string& path) { return platform::NameInCp866(path); }

std::string MakeFileBeside(const std::string& path, std::string_view bytes) {
  std::string name;
  int file = platform::CreateBeside(path, name);
  if (file == platform::NoFile) return "";
  bool ok = platform::WriteAll(file, bytes);
  ok = platform::CloseFile(file) && ok;
  if (ok) return name;
  platform::RemoveFile(name);
  return "";
}

bool WriteWholeFile(const std::string& path, std::string_view cp866) {
  std::string finished = MakeFileBeside(path, WrittenText(cp866));
  if (finished.empty()) return false;
  if (platform::ReplaceFile(finished, path)) return true;
  platform::RemoveFile(finished);
  return false;
}

}  // namespace jury
