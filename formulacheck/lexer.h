// The formula lexer: one token per call, read straight from OutputFile's look-ahead, with a bound
// on how much of the output the formula may take. Inline, for the parser takes a token at every
// turn of its loop and a call would cost as much as the rest of the step; included by formula.h.
#pragma once

#include "formula.h"

namespace formulacheck {

// Consumes the current character of the output when it is the expected one.
inline bool TakeFormulaChar(char expected) {
  if (checklib::OutputFile.CurChar() != expected) return false;
  checklib::OutputFile.NextChar();
  return true;
}

// The token that begins at the current character, which is not a blank. A character that starts
// no token stays unconsumed; of a broken "<=>" or "=>" the part that matched stays consumed.
inline TokenCode ClassifyToken() {
  using namespace checklib;
  char c = OutputFile.CurChar();
  switch (c) {
    case '(': OutputFile.NextChar(); return TokOpen;
    case ')': OutputFile.NextChar(); return TokClose;
    case '&': OutputFile.NextChar(); return TokAnd;
    case '|': OutputFile.NextChar(); return TokOr;
    case '!': OutputFile.NextChar(); return TokNot;
    case '<':
      OutputFile.NextChar();
      return TakeFormulaChar('=') && TakeFormulaChar('>') ? TokEquiv : TokError;
    case '=':
      OutputFile.NextChar();
      return TakeFormulaChar('>') ? TokImplies : TokError;
    case Lf:
    case Cr:
    case EndMarker:
      OutputFile.NextChar();  // one character: of CR LF the LF stays current
      return TokEnd;
    default:
      if (c >= 'A' && c <= 'Z' && LetterDefined[static_cast<std::size_t>(c - 'A')]) {
        TokenLetter = c;
        OutputFile.NextChar();
        return TokVar;
      }
      return TokError;
  }
}

inline void NextToken() {
  using namespace checklib;
  if (Token != TokError) {
    if (FormulaBlanks.Has(OutputFile.CurChar())) OutputFile.SkipChars(FormulaBlanks);
    Token = ClassifyToken();
  }
  if (OutputFile.Consumed > FormulaCharLimit) Token = TokError;
}

}  // namespace formulacheck
