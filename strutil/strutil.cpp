// String utilities over CP866 text.
#include "strutil.h"

namespace strutil {

std::string_view TrimmedView(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  // All spaces or empty: the view is empty but still points at the end of text, so TrimInPlace can
  // subtract pointers.
  if (first == std::string_view::npos) return text.substr(text.size());
  return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

void TrimInPlace(ShortString& text) {
  std::string_view all = text.View();
  std::string_view kept = TrimmedView(all);
  std::size_t from = static_cast<std::size_t>(kept.data() - all.data());
  // The tail goes first: erasing the head first would shift the text and make from + kept.size()
  // point too far.
  text.Erase(from + kept.size(), text.size() - from - kept.size());
  text.Erase(0, from);
}

ShortString Trim(ShortString text) {
  TrimInPlace(text);
  return text;
}

ShortString UpperCase(ShortString text) {
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = UpperCaseChar(text[i]);
  return text;
}

}  // namespace strutil
