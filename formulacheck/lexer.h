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
    if (FormulaBlanks.Has(OutputFile.CurChar())) SkipFormulaBlanks();
    Token = ClassifyToken();
  }
  if (OutputFile.Consumed > FormulaCharLimit) Token = TokError;
}

// A small value, so that a parser loop may hold it in registers: its address is never taken.
class TokenCursor {
 public:
  // Starts at the current token, which NextToken gave.
  TokenCursor() : code_(Token), letter_(TokenLetter) {
    SetByteClasses();
    Place(Rebased());
  }

  TokenCode Code() const { return code_; }
  char Letter() const { return letter_; }

  // As NextToken: the next token, or nothing once the current one is TokError.
  void Take() {
    if (code_ != TokError) TakeAfter();
  }
  // Take, when the current token is known to be no TokError.
  void TakeAfter() {
    for (;;) {
      if (next_ >= stop_) return Place(TakenByNextToken(code_, start_, next_));
      std::uint8_t what = ByteClasses[*next_];
      if (what == ClassBlank) {
        ++next_;
        continue;
      }
      if (what >= 'A') {
        if (what < ClassBlank) {
          code_ = TokVar;
          letter_ = static_cast<char>(what);
          ++next_;
          return;
        }
        code_ = TakeLongOperator(what);
        return;
      }
      code_ = static_cast<TokenCode>(what);
      if (what != TokError) ++next_;  // a character that starts no token stays current
      return;
    }
  }
  // The parser's verdict on the current token.
  void SetError() { code_ = TokError; }

  // Takes from the output what the tokens taken consumed, and sets Token and TokenLetter.
  void Finish() const {
    checklib::OutputFile.TakeBuffered(static_cast<std::size_t>(next_ - start_));
    Token = code_;
    TokenLetter = letter_;
  }

 private:
  // Where the cursor stands and what it holds.
  struct Position {
    TokenCode Code;
    char Letter;
    const unsigned char* Start;  // the output's current character
    const unsigned char* Stop;   // the first byte at which no token can be lexed here
  };

  void Place(const Position& at) {
    code_ = at.Code;
    letter_ = at.Letter;
    start_ = next_ = at.Start;
    stop_ = at.Stop;
  }

  // At the output's position: a token is at most three bytes long, so one that begins before Stop
  // ends before the buffer's last byte, and within the length limit.
  static Position Rebased() {
    std::basic_string_view<unsigned char> bytes = checklib::OutputFile.Buffered();
    const std::int64_t room = FormulaCharLimit - checklib::OutputFile.Consumed;
    std::size_t span = bytes.size();
    if (room < static_cast<std::int64_t>(span)) span = room > 0 ? static_cast<std::size_t>(room) : 0;
    return {Token, TokenLetter, bytes.data(), bytes.data() + (span > 3 ? span - 3 : 0)};
  }

  // Takes from the output what the cursor has lexed, lets NextToken lex the next token there, and
  // stands after it.
  [[gnu::noinline]] static Position TakenByNextToken(TokenCode code, const unsigned char* start,
                                                     const unsigned char* next) {
    checklib::OutputFile.TakeBuffered(static_cast<std::size_t>(next - start));
    Token = code;
    NextToken();
    return Rebased();
  }

  // "<=>" or "=>" at the cursor; of a broken one the part that matched is taken.
  TokenCode TakeLongOperator(std::uint8_t what) {
    const unsigned char* q = next_;
    if (what == ClassLess) {
      bool equal = q[1] == '=';
      bool whole = equal && q[2] == '>';
      next_ = q + 1 + (equal ? 1 : 0) + (whole ? 1 : 0);
      return whole ? TokEquiv : TokError;
    }
    bool whole = q[1] == '>';
    next_ = q + 1 + (whole ? 1 : 0);
    return whole ? TokImplies : TokError;
  }

  TokenCode code_;
  char letter_;
  const unsigned char* start_;  // the output's current character
  const unsigned char* next_;   // the byte after the current token
  const unsigned char* stop_;
};

}  // namespace formulacheck
