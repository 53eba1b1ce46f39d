// The formula lexer: one token per call, read straight from FormulaFile's look-ahead, with a bound
// on how much of the output the formula may take. In the header, so that the parser, which takes
// a token at every turn of its loop, sees the whole of it.
#pragma once

#include <array>
#include <cstddef>

#include "checklib/checkfile.h"
#include "statements.h"
#include "tokens.h"

namespace formulacheck {

// Takes the file's current byte when it is the expected one.
inline bool TakeFormulaChar(checklib::CheckFile& file, char expected) {
  if (file.CurChar() != expected) return false;
  file.NextChar();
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

// The token that begins at the file's current byte, which is not a blank. A byte that starts no
// token stays untaken; of a broken "<=>" or "=>" the part that matched is taken. An end token
// takes one character: of CR LF the LF stays current. Every byte is taken by NextChar, whose usual
// case runs over the file's buffer.
inline TokenCode ClassifyToken(checklib::CheckFile& file) {
  char c = file.CurChar();
  if (TokenCode alone = ByteTokens[static_cast<unsigned char>(c)]; alone != TokError) {
    file.NextChar();
    return alone;
  }
  if (c >= 'A' && c <= 'Z' && LetterDefined[static_cast<std::size_t>(c - 'A')]) {
    TokenLetter = c;
    file.NextChar();
    return TokVar;
  }
  if (c == '<') {
    file.NextChar();
    return TakeFormulaChar(file, '=') && TakeFormulaChar(file, '>') ? TokEquiv : TokError;
  }
  if (c == '=') {
    file.NextChar();
    return TakeFormulaChar(file, '>') ? TokImplies : TokError;
  }
  return TokError;
}

inline void NextToken() {
  checklib::CheckFile& file = *FormulaFile;
  if (Token != TokError) {
    SkipFormulaBlanks(file);
    Token = ClassifyToken(file);
  }
  if (file.Consumed > FormulaCharLimit) Token = TokError;
}

inline void StartLexing(checklib::CheckFile& file) {
  FormulaFile = &file;
  Token = TokAnd;  // any code but TokError
  NextToken();
}

}  // namespace formulacheck
