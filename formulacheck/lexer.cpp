// The lexer's globals and its loop over the output's buffer; the lexer of one token is inline, in
// lexer.h.
#include <algorithm>

#include "formula.h"

namespace formulacheck {

using namespace checklib;

TokenCode Token;
char TokenLetter;

namespace {

// What a byte starts, for the scan: a token code (a letter that names a statement as itself), or
// one of these.
constexpr std::uint8_t ClassBlank = 0xF0;  // FormulaBlanks
constexpr std::uint8_t ClassLess = 0xF1;   // "<": "<=>" or an error
constexpr std::uint8_t ClassEqual = 0xF2;  // "=": "=>" or an error

using ClassTable = std::array<std::uint8_t, 256>;

// The classes of every byte but the letters, which are TokError here. Made by the compiler.
constexpr ClassTable MakeBaseClassTable() {
  ClassTable table{};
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
constexpr ClassTable BaseClassTable = MakeBaseClassTable();

ClassTable MakeClassTable() {
  ClassTable table = BaseClassTable;
  for (std::size_t i = 0; i < LetterCount; ++i)
    if (LetterDefined[i]) table['A' + i] = static_cast<std::uint8_t>('A' + i);
  return table;
}

}  // namespace

void ScanTokens(std::basic_string_view<unsigned char> bytes, std::int64_t consumed, TokenChunk& chunk,
                std::size_t most) {
  const ClassTable table = MakeClassTable();
  const unsigned char* start = bytes.data();
  // A token is at most three bytes long: one that begins before stop ends before the last byte,
  // and within the length limit. Every token but a final error takes a byte, so no more bytes
  // than the chunk holds tokens are scanned.
  const std::int64_t room = FormulaCharLimit - consumed;
  std::size_t span = std::min(bytes.size(), TokenChunk::Capacity);
  if (room < static_cast<std::int64_t>(span)) span = room > 0 ? static_cast<std::size_t>(room) : 0;
  const unsigned char* stop = start + (span > 3 ? span - 3 : 0);
  std::size_t n = 0;
  const unsigned char* q = start;
  const unsigned char* end = start;  // of the last token
  while (q < stop && n < most) {
    std::uint8_t code = table[*q];
    const unsigned char* next = q + 1;
    if (code >= ClassBlank) {
      if (code == ClassBlank) {
        ++q;
        continue;
      }
      if (code == ClassLess) {
        // Of a broken "<=>" the part that matched is taken.
        code = q[1] == '=' && q[2] == '>' ? TokEquiv : TokError;
        next = q[1] != '=' ? q + 1 : q[2] != '>' ? q + 2 : q + 3;
      } else {
        code = q[1] == '>' ? TokImplies : TokError;
        next = code == TokImplies ? q + 2 : q + 1;
      }
    } else if (code == TokError) {
      next = q;  // a character that starts no token stays current
    }
    chunk.Codes[n++] = code;
    q = end = next;
    if (code == TokEnd || code == TokError) break;
  }
  chunk.Count = n;
  chunk.End = static_cast<std::size_t>(end - start);
}

}  // namespace formulacheck
