// Strings of at most 255 bytes: every copy, append and concatenation keeps the first 255 bytes
// and drops the rest, so no caller ever truncates by hand.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace checklib {

class ShortString {
 public:
  static constexpr std::size_t Capacity = 255;

  constexpr ShortString() = default;
  constexpr ShortString(std::string_view text) { Append(text); }
  constexpr ShortString(const char* text) : ShortString(std::string_view(text)) {}
  ShortString(const std::string& text) : ShortString(std::string_view(text)) {}

  constexpr std::size_t size() const { return Length; }
  constexpr bool empty() const { return Length == 0; }
  constexpr const char* data() const { return Bytes.data(); }
  constexpr char operator[](std::size_t i) const { return Bytes[i]; }
  constexpr char& operator[](std::size_t i) { return Bytes[i]; }
  constexpr std::string_view View() const { return {Bytes.data(), Length}; }

  // Appends as much of the text as fits.
  constexpr ShortString& Append(std::string_view text) {
    std::size_t n = std::min(text.size(), Capacity - Length);
    std::copy_n(text.data(), n, Bytes.data() + Length);
    Length = static_cast<unsigned char>(Length + n);
    return *this;
  }
  constexpr ShortString& operator+=(const ShortString& text) { return Append(text.View()); }
  constexpr ShortString& operator+=(char c) {
    if (Length < Capacity) Bytes[Length++] = c;
    return *this;
  }

  // Removes count bytes from position pos (both counted from 0), as far as they exist.
  constexpr void Erase(std::size_t pos, std::size_t count) {
    if (pos >= Length) return;
    count = std::min(count, Length - pos);
    for (std::size_t i = pos; i + count < Length; ++i) Bytes[i] = Bytes[i + count];
    Length = static_cast<unsigned char>(Length - count);
  }
  constexpr void Clear() { Length = 0; }

  friend constexpr ShortString operator+(ShortString a, const ShortString& b) {
    return a.Append(b.View());
  }
  friend constexpr ShortString operator+(ShortString a, char b) { return a += b; }
  friend constexpr bool operator==(const ShortString& a, const ShortString& b) {
    return a.View() == b.View();
  }
  friend std::ostream& operator<<(std::ostream& os, const ShortString& s) { return os << s.View(); }

 private:
  std::array<char, Capacity> Bytes{};
  unsigned char Length = 0;
};

}  // namespace checklib
