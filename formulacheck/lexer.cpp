// The lexer's globals and its table of byte classes; the lexer itself is inline, in lexer.h.
#include "formula.h"

namespace formulacheck {

using namespace checklib;

TokenCode Token;
char TokenLetter;

namespace {

// The classes of every byte but the letters, which are TokError here. Made by the compiler.
constexpr ByteClassTable MakeBaseClasses() {
  ByteClassTable table{};
  for (auto& what : table) what = TokError;  // a character that starts no token stays current
  for (int c = 0; c < 256; ++c)
    if (FormulaBlanks.Has(static_cast<char>(c))) table[static_cast<std::size_t>(c)] = ClassBlank;
  auto set = [&table](char c, std::uint8_t what) { table[static_cast<unsigned char>(c)] = what; };
  set('(', TokOpen);
  set(')', TokClose);
  set('&', TokAnd);
  set('|', TokOr);
  set('!', TokNot);
  set('<', ClassLess);
  set('=', ClassEqual);
  set(Lf, TokEnd);
  set(Cr, TokEnd);
  return table;
}
constexpr ByteClassTable BaseClasses = MakeBaseClasses();

}  // namespace

ByteClassTable ByteClasses;

void SetByteClasses() {
  ByteClasses = BaseClasses;
  for (std::size_t i = 0; i < LetterCount; ++i)
    if (LetterDefined[i]) ByteClasses['A' + i] = static_cast<std::uint8_t>('A' + i);
}

}  // namespace formulacheck
