// Trimming and upper-casing of CP866 text.
#include <gtest/gtest.h>

#include "strutil/strutil.h"
#include "checklib/cp866.h"

using checklib::Cp866;
using checklib::ShortString;
using strutil::Trim;
using strutil::TrimInPlace;
using strutil::UpperCase;

namespace {

// Runs rows of CP866 text through strutil and compares the results. Trim and TrimInPlace share
// their rows, and a tab is not trimmed: " \t12 " gives "\t12".
TEST(Trim, RemovesOnlySpacesAtTheEnds) {
  struct Row {
    std::string In, Out;
  } rows[] = {
      {"", ""},       {"   ", ""},           {"  12  ", "12"},      {"a b", "a b"},
      {" a  b ", "a  b"}, {"\t12\t", "\t12\t"}, {" \t12 ", "\t12"}, {"x", "x"},
  };
  for (const Row& r : rows) {
    ShortString in(r.In);
    EXPECT_EQ(Trim(in), r.Out) << "[" << r.In << "]";
    EXPECT_EQ(in, r.In);  // Trim works on a copy
    TrimInPlace(in);
    EXPECT_EQ(in, r.Out);
  }
}

// The letter ё is left as it is, in either case, as are bytes outside the letters.
TEST(UpperCase, FoldsLatinAndRussianLetters) {
  struct Row {
    std::string_view In, Out;
  } rows[] = {
      {"", ""},
      {"abz AZ 09", "ABZ AZ 09"},
      {Cp866<"если">, Cp866<"ЕСЛИ">},
      {Cp866<"ЕСЛИ">, Cp866<"ЕСЛИ">},
      {Cp866<"абвгдежзийклмноп">, Cp866<"АБВГДЕЖЗИЙКЛМНОП">},
      {Cp866<"рстуфхцчшщъыьэюя">, Cp866<"РСТУФХЦЧШЩЪЫЬЭЮЯ">},
      {Cp866<"ёЁ">, Cp866<"ёЁ">},
      {"\xB0\xDF\xF2\xFF{`", "\xB0\xDF\xF2\xFF{`"},
  };
  for (const Row& r : rows) EXPECT_EQ(UpperCase(ShortString(r.In)), r.Out) << r.In;
}

// The ranges are a to z, а to п (A0 to AF) and р to я (E0 to EF).
TEST(UpperCase, ChangesNoByteOutsideTheLetterRanges) {
  for (int c = 0; c < 256; ++c) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 0xA0 && c <= 0xAF) || (c >= 0xE0 && c <= 0xEF);
    char in = static_cast<char>(c);
    // The length is given because byte 0 would otherwise end the string.
    ShortString s(std::string_view(&in, 1));
    EXPECT_EQ(UpperCase(s)[0] != in, letter) << c;
  }
}

}  // namespace
