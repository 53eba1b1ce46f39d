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

char UpperCaseChar(char c) {
  auto b = static_cast<unsigned char>(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
  if (b >= 0xA0 && b <= 0xAF) return static_cast<char>(b - 32);  // а..п
  if (b >= 0xE0 && b <= 0xEF) return static_cast<char>(b - 80);  // р..я
  return c;
}

ShortString UpperCase(ShortString text) {
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = UpperCaseChar(text[i]);
  return text;
}

}  // namespace strutil
