// The tool's calls on the system: a step run in a process of its own, whole-file replacement, a
// file of its own beside another, and the standard error channel.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace formulajury {

// What a step run apart left behind: its exit code, and what it wrote to standard output.
struct IsolatedRun {
  bool Ended = false;  // false: the step could not be run, or was killed
  int ExitCode = 0;
  std::string Shown;
};

// Runs the step in a child process whose standard output is collected, so that a library reader
// that ends the check through Finish ends only the child. The child exits with 0 when the step
// returns; its standard error is this process's.
IsolatedRun RunIsolated(const std::function<void()>& step);

// Writes the text to a new file beside the target, then renames it over the target, so that the
// target is either left as it was or holds the whole text. False when any of it fails.
bool ReplaceFile(const std::string& path, std::string_view text);

// A new file beside the path, under a name of its own, holding the text; "" when it cannot be
// made. The caller removes it with RemoveFile.
std::string MakeFileBeside(const std::string& path, std::string_view text);
void RemoveFile(const std::string& path);

void WriteStandardError(std::string_view bytes);

// Ends the process at once with the code, as a child that has done its part must.
[[noreturn]] void ExitNow(int code);

}  // namespace formulajury
