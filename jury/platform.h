// The jury tools' calls on the system: whole-file replacement, a file of their own beside another,
// and the standard channels.
#pragma once

#include <string>
#include <string_view>

namespace jury {

// Writes the text to a new file beside the target, then renames it over the target, so that the
// target is either left as it was or holds the whole text. False when any of it fails.
bool ReplaceFile(const std::string& path, std::string_view text);

// A new file beside the path, under a name of its own, holding the text; "" when it cannot be
// made. The caller removes it with RemoveFile.
std::string MakeFileBeside(const std::string& path, std::string_view text);
void RemoveFile(const std::string& path);

bool StandardErrorIsTerminal();
void WriteStandardOutput(std::string_view bytes);
void WriteStandardError(std::string_view bytes);

}  // namespace jury
