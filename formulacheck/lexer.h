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

// A small value, so that a parser loop may hold it in registers: its address is never taken, and
// only the chunk lives in memory.
class TokenCursor {
 public:
  // Starts at the current token, which NextToken gave, with the chunk to lex ahead into.
  explicit TokenCursor(TokenChunk& chunk)
      : code_(Token), letter_(TokenLetter), next_(chunk.Codes.data()), end_(next_), chunk_(&chunk) {
    chunk.Count = chunk.End = 0;
  }

  TokenCode Code() const { return code_; }
  char Letter() const { return letter_; }

  // As NextToken: the next token, or nothing once the current one is TokError.
  void Take() {
    if (code_ != TokError) TakeAfter();
  }
  // Take, when the current token is known to be no TokError.
  void TakeAfter() {
    if (next_ == end_) {
      std::size_t count = ScanNewChunk(*chunk_);
      next_ = chunk_->Codes.data();
      end_ = next_ + count;
      if (count == 0) {
        // No token lies wholly in the buffer here: NextToken itself reads on.
        Token = code_;
        NextToken();
        code_ = Token;
        letter_ = TokenLetter;
        return;
      }
    }
    std::uint8_t code = *next_++;
    if (code >= 'A') {
      code_ = TokVar;
      letter_ = static_cast<char>(code);
    } else {
      code_ = static_cast<TokenCode>(code);
    }
  }
  // The parser's verdict on the current token.
  void SetError() { code_ = TokError; }

  // Takes from the output what the tokens taken consumed, and sets Token and TokenLetter; the
  // cursor is done.
  void Finish() const {
    TokenChunk& chunk = *chunk_;
    auto taken = static_cast<std::size_t>(next_ - chunk.Codes.data());
    if (taken < chunk.Count)  // the end of the last token taken is found by lexing up to it again
      ScanTokens(checklib::OutputFile.Buffered(), checklib::OutputFile.Consumed, chunk, taken);
    if (taken > 0) checklib::OutputFile.TakeBuffered(chunk.End);
    Token = code_;
    TokenLetter = letter_;
  }

 private:
  // Takes from the output what the chunk's tokens consumed, all of them taken, and lexes a new
  // chunk from there; the number of its tokens.
  [[gnu::noinline]] static std::size_t ScanNewChunk(TokenChunk& chunk) {
    if (chunk.Count > 0) checklib::OutputFile.TakeBuffered(chunk.End);
    ScanTokens(checklib::OutputFile.Buffered(), checklib::OutputFile.Consumed, chunk);
    return chunk.Count;
  }

  TokenCode code_;
  char letter_;
  const std::uint8_t* next_;  // the chunk's next token to take
  const std::uint8_t* end_;   // the end of the chunk's tokens
  TokenChunk* chunk_;
};

}  // namespace formulacheck
