// The formula lexer: one token per call, read straight from OutputFile's look-ahead, with a bound
// on how much of the output the formula may take.
#include "formula.h"

namespace formulacheck {

using namespace checklib;

TokenCode Token;
char TokenLetter;

namespace {

// Consumes the current character when it is the expected one.
bool Take(char expected) {
  if (OutputFile.CurChar() != expected) return false;
  OutputFile.NextChar();
  return true;
}

// The token that begins at the current character, which is not a blank. A character that starts
// no token stays unconsumed; of a broken "<=>" or "=>" the part that matched stays consumed.
TokenCode ClassifyToken() {
  char c = OutputFile.CurChar();
  switch (c) {
    case '(': OutputFile.NextChar(); return TokOpen;
    case ')': OutputFile.NextChar(); return TokClose;
    case '&': OutputFile.NextChar(); return TokAnd;
    case '|': OutputFile.NextChar(); return TokOr;
    case '!': OutputFile.NextChar(); return TokNot;
    case '<':
      OutputFile.NextChar();
      return Take('=') && Take('>') ? TokEquiv : TokError;
    case '=':
      OutputFile.NextChar();
      return Take('>') ? TokImplies : TokError;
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

}  // namespace

void NextToken() {
  if (Token != TokError) {
    if (FormulaBlanks.Has(OutputFile.CurChar())) OutputFile.SkipChars(FormulaBlanks);
    Token = ClassifyToken();
  }
  if (OutputFile.Consumed > FormulaCharLimit) Token = TokError;
}

}  // namespace formulacheck
