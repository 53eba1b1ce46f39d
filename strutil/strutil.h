// Trimming of spaces and upper-casing of Latin and CP866 Cyrillic letters.
#pragma once

#include <string_view>

#include "checklib/shortstring.h"

namespace strutil {

using checklib::ShortString;

// The bytes of text without its leading and trailing spaces (byte 32 only), left in place.
std::string_view TrimmedView(std::string_view text);

// Removes the leading and trailing spaces of the variable itself.
void TrimInPlace(ShortString& text);

// The text without its leading and trailing spaces.
ShortString Trim(ShortString text);

// The text with a..z, а..п and р..я in upper case; every other byte, ё among them, unchanged.
ShortString UpperCase(ShortString text);

// The upper-case form of one byte, by the same rule. Inline, so that loops over many bytes can
// fold them in blocks.
constexpr char UpperCaseChar(char c) {
  auto b = static_cast<unsigned char>(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
  if (b >= 0xA0 && b <= 0xAF) return static_cast<char>(b - 32);  // а..п
  if (b >= 0xE0 && b <= 0xEF) return static_cast<char>(b - 80);  // р..я
  return c;
}

}  // namespace strutil
