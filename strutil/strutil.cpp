// String utilities over CP866 text.
#include "strutil.h"

namespace strutil {

void TrimInPlace(ShortString& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size()) {
    text.Clear();
    return;
  }
  std::size_t j = text.size();
  while (text[j - 1] == ' ') --j;
  text.Erase(j, text.size() - j);
  text.Erase(0, i);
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
