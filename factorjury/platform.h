// The tool's calls on the system: a step run in a process of its own, whole-file replacement,
// the standard channels, and what a path names.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace factorjury {

// What a step run apart left behind: its exit code, and what it wrote to standard output.
struct IsolatedRun {
  bool Ended = false;  // false: the step could not be run, or was killed
  int ExitCode = 0;
  std::string Shown;
};

// Runs the step in a child process whose standard output is collected, so that a library reader
// that ends the check through Finish ends only the child. The child exits with 0 when the step
// returns.
IsolatedRun RunIsolated(const std::function<void()>& step);

// Writes the text to a new file beside the target, then renames it over the target, so that the
// target is either left as it was or holds the whole text. False when any of it fails.
bool ReplaceFile(const std::string& path, std::string_view text);

// Whether the path names a file that can be opened for reading, not a folder.
bool IsReadableFile(const std::string& path);

bool StandardErrorIsTerminal();
void WriteStandardOutput(std::string_view bytes);
void WriteStandardError(std::string_view bytes);

}  // namespace factorjury
