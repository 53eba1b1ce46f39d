// CP866 text from UTF-8 source literals, converted while compiling: Cp866<"ок"> is a
// std::string_view of CP866 bytes. A character outside the table stops the build.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "portable.h"

namespace checklib {

// Not constexpr on purpose: reaching it during constant evaluation is a compile-time error.
[[noreturn]] inline void NotInCp866() { Trap(); }

// The CP866 byte of a code point: ASCII as it is, the Russian letters А..я, Ё and ё mapped.
constexpr unsigned char Cp866Byte(char32_t c) {
  if (c < 0x80) return static_cast<unsigned char>(c);
  if (c >= U'А' && c <= U'п') return static_cast<unsigned char>(0x80 + (c - U'А'));
  if (c >= U'р' && c <= U'я') return static_cast<unsigned char>(0xE0 + (c - U'р'));
  if (c == U'Ё') return 0xF0;
  if (c == U'ё') return 0xF1;
  NotInCp866();
}

template <std::size_t N>
struct Cp866Text {
  std::array<char, N> Bytes{};
  std::size_t Size = 0;

  consteval Cp866Text(const char (&utf8)[N]) {
    std::size_t i = 0;
    while (i + 1 < N) {  // the last element is the terminating zero
      auto b = static_cast<unsigned char>(utf8[i]);
      char32_t c;
      if (b < 0x80) {
        c = b;
        i += 1;
      } else if ((b & 0xE0) == 0xC0 && i + 2 < N) {
        c = (char32_t(b & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
        i += 2;
      } else {
        NotInCp866();  // three- and four-byte sequences hold nothing of the table
      }
      Bytes[Size++] = static_cast<char>(Cp866Byte(c));
    }
  }
  constexpr std::string_view View() const { return {Bytes.data(), Size}; }
};

template <Cp866Text Text>
inline constexpr std::string_view Cp866 = Text.View();

static_assert(Cp866<"А">[0] == '\x80' && Cp866<"П">[0] == '\x8F');
static_assert(Cp866<"Р">[0] == '\x90' && Cp866<"Я">[0] == '\x9F');
static_assert(Cp866<"а">[0] == '\xA0' && Cp866<"п">[0] == '\xAF');
static_assert(Cp866<"р">[0] == '\xE0' && Cp866<"я">[0] == '\xEF');
static_assert(Cp866<"Ё">[0] == '\xF0' && Cp866<"ё">[0] == '\xF1');
static_assert(Cp866<"ok">.size() == 2 && Cp866<"Да">.size() == 2);

}  // namespace checklib
