// The formula lexer: one token per call, read straight from OutputFile's look-ahead, with a bound
// on how much of the output the formula may take. In the header, so that the parser, which takes
// a token at every turn of its loop, sees the whole of it; included by formula.h.
#pragma once

#include "formula.h"

namespace formulacheck {

// Takes the output's current byte when it is the expected one.
inline bool TakeFormulaChar(char expected) {
  if (checklib::OutputFile.CurChar() != expected) return false;
  checklib::OutputFile.NextChar();
  return true;
}

// The token of each byte that is a token by itself; TokError for the rest, "<", "=" and the
// letters among them. Made by the compiler.
constexpr std::array<TokenCode, 256> MakeByteTokens() {
  std::array<TokenCode, 256> tokens{};
  for (TokenCode& token : tokens) token = TokError;
  auto set = [&tokens](char c, TokenCode token) { tokens[static_cast<unsigned char>(c)] = token; };
  set('(', TokOpen);
  set(')', TokClose);
  set('&', TokAnd);
  set('|', TokOr);
  set('!', TokNot);
  set(checklib::Lf, TokEnd);
  set(checklib::Cr, TokEnd);
  set(checklib::EndMarker, TokEnd);
  return tokens;
}
inline constexpr std::array<TokenCode, 256> ByteTokens = MakeByteTokens();

// The token that begins at the output's current byte, which is not a blank. A byte that starts no
// token stays untaken; of a broken "<=>" or "=>" the part that matched is taken. An end token
// takes one character: of CR LF the LF stays current. Every byte is taken by NextChar, whose usual
// case runs over the output's buffer.
inline TokenCode ClassifyToken() {
  using checklib::OutputFile;
  char c = OutputFile.CurChar();
  if (TokenCode alone = ByteTokens[static_cast<unsigned char>(c)]; alone != TokError) {
    OutputFile.NextChar();
    return alone;
  }
  if (c >= 'A' && c <= 'Z' && LetterDefined[static_cast<std::size_t>(c - 'A')]) {
    TokenLetter = c;
    OutputFile.NextChar();
    return TokVar;
  }
  if (c == '<') {
    OutputFile.NextChar();
    return TakeFormulaChar('=') && TakeFormulaChar('>') ? TokEquiv : TokError;
  }
  if (c == '=') {
    OutputFile.NextChar();
    return TakeFormulaChar('>') ? TokImplies : TokError;
  }
  return TokError;
}

inline void NextToken() {
  using namespace checklib;
  if (Token != TokError) {
    SkipFormulaBlanks();
    Token = ClassifyToken();
  }
  if (OutputFile.Consumed > FormulaCharLimit) Token = TokError;
}

}  // namespace formulacheck
